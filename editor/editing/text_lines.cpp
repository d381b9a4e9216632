// Editing of the directory line (zone 3) and the installation file line (zone 4). The lines
// always insert; a text longer than the 59 columns scrolls sideways.
#include <algorithm>

#include "editor/core/editor_state.h"
#include "editor/editing/editing.h"
#include "editor/editing/editing_internal.h"

namespace editor {

using namespace editing;

namespace {

// The line of the current zone: its text, its row and the cursor's index in the text.
struct Line {
    std::string* Text = nullptr;
    int Row = 0;
    std::size_t Position = 0;
};

bool CurrentLine(Line& line) {
    EditorState& e = Editor();
    const int fc = FieldCount();
    if (e.EditZone == kZoneDirectory) {
        line.Text = &e.RecordDir;
        line.Row = DirectoryRow(fc);
    } else if (e.EditZone == kZoneInstall) {
        line.Text = &e.InstallFile;
        line.Row = InstallRow(fc);
    } else {
        return false;
    }
    std::size_t& offset = Editing().LineOffset;
    offset = std::min(offset, line.Text->size());
    const int column = std::clamp(e.CursorColumn, kLineFirstColumn, kLineLastColumn);
    line.Position =
        std::min(offset + static_cast<std::size_t>(column - kLineFirstColumn), line.Text->size());
    return true;
}

// Scrolls so that the cursor shows, with no more blank after the text than the cursor
// needs (so a text that fits shows from its start), draws the line and puts the cursor on it.
void Show(const Line& line) {
    EditorState& e = Editor();
    std::size_t& offset = Editing().LineOffset;
    const auto lastShown = static_cast<std::size_t>(kLineWidth - 1);
    if (line.Position < offset) {
        offset = line.Position;
    } else if (line.Position - offset > lastShown) {
        offset = line.Position - lastShown;
    }
    const std::size_t size = line.Text->size();
    offset = std::min(offset, size > lastShown ? size - lastShown : 0);
    DrawTextLine(line.Row, *line.Text, offset);
    e.CursorRow = line.Row;
    e.CursorColumn = kLineFirstColumn + static_cast<int>(line.Position - offset);
    PlaceEditCursor();
}

}  // namespace

void LineType() {
    Line line;
    const std::string& key = Editor().LastKeyText;
    if (!CurrentLine(line) || key.empty()) {
        return;
    }
    const auto code = static_cast<unsigned char>(key[0]);
    if (code >= 0x20 && code <= 0x7E && line.Text->size() < kLineTextMax) {
        line.Text->insert(line.Position, 1, key[0]);
        ++line.Position;
    }
    Show(line);
}

void LineBackspace() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    if (line.Position > 0) {
        --line.Position;
        line.Text->erase(line.Position, 1);
    }
    Show(line);
}

void LineDelete() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    if (line.Position < line.Text->size()) {
        line.Text->erase(line.Position, 1);
    }
    Show(line);
}

void LineClear() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    line.Text->clear();
    line.Position = 0;
    Editing().LineOffset = 0;
    Show(line);
}

void LineLeft() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    if (line.Position > 0) {
        --line.Position;
    }
    Show(line);
}

void LineRight() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    if (line.Position < line.Text->size()) {
        ++line.Position;
    }
    Show(line);
}

void LineHome() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    line.Position = 0;
    Show(line);
}

void LineEnd() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    line.Position = line.Text->size();
    Show(line);
}

}  // namespace editor
