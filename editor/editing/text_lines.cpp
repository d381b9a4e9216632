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
    std::string* text = nullptr;
    int row = 0;
    std::size_t position = 0;
};

bool CurrentLine(Line& line) {
    EditorState& e = Editor();
    const int fc = FieldCount();
    if (e.EditZone == kZoneDirectory) {
        line.text = &e.RecordDir;
        line.row = DirectoryRow(fc);
    } else if (e.EditZone == kZoneInstall) {
        line.text = &e.InstallFile;
        line.row = InstallRow(fc);
    } else {
        return false;
    }
    std::size_t& offset = Editing().LineOffset;
    offset = std::min(offset, line.text->size());
    const int column = std::clamp(e.CursorColumn, kLineFirstColumn, kLineLastColumn);
    line.position =
        std::min(offset + static_cast<std::size_t>(column - kLineFirstColumn), line.text->size());
    return true;
}

// Scrolls so that the cursor shows, with no more blank after the text than the cursor
// needs (so a text that fits shows from its start), draws the line and puts the cursor on it.
void Show(const Line& line) {
    EditorState& e = Editor();
    std::size_t& offset = Editing().LineOffset;
    const auto lastShown = static_cast<std::size_t>(kLineWidth - 1);
    if (line.position < offset) {
        offset = line.position;
    } else if (line.position - offset > lastShown) {
        offset = line.position - lastShown;
    }
    const std::size_t size = line.text->size();
    offset = std::min(offset, size > lastShown ? size - lastShown : 0);
    DrawTextLine(line.row, *line.text, offset);
    e.CursorRow = line.row;
    e.CursorColumn = kLineFirstColumn + static_cast<int>(line.position - offset);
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
    if (code >= 0x20 && code <= 0x7E && line.text->size() < kLineTextMax) {
        line.text->insert(line.position, 1, key[0]);
        ++line.position;
    }
    Show(line);
}

void LineBackspace() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    if (line.position > 0) {
        --line.position;
        line.text->erase(line.position, 1);
    }
    Show(line);
}

void LineDelete() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    if (line.position < line.text->size()) {
        line.text->erase(line.position, 1);
    }
    Show(line);
}

void LineClear() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    line.text->clear();
    line.position = 0;
    Editing().LineOffset = 0;
    Show(line);
}

void LineLeft() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    if (line.position > 0) {
        --line.position;
    }
    Show(line);
}

void LineRight() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    if (line.position < line.text->size()) {
        ++line.position;
    }
    Show(line);
}

void LineHome() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    line.position = 0;
    Show(line);
}

void LineEnd() {
    Line line;
    if (!CurrentLine(line)) {
        return;
    }
    line.position = line.text->size();
    Show(line);
}

}  // namespace editor
