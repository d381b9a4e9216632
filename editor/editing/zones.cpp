// Zone changes (Tab) and the marks of the special-values row (zone 2).
#include <algorithm>

#include "editor/core/editor_state.h"
#include "editor/core/record.h"
#include "editor/editing/editing.h"
#include "editor/editing/editing_internal.h"

namespace editor {

using namespace editing;

namespace {

// The marks of the special-values row form a ring in column order.
constexpr int kMarkCount = static_cast<int>(kMarkColumns.size());

// A column without a mark counts as index 0, so StepMark goes on from the first mark.
int MarkIndex(int column) {
    const auto found = std::find(kMarkColumns.begin(), kMarkColumns.end(), column);
    return found == kMarkColumns.end() ? 0 : static_cast<int>(found - kMarkColumns.begin());
}

void StepMark(int step) {
    EditorState& e = Editor();
    // Adding kMarkCount keeps the sum from going negative, since % keeps the sign in C++: stepping
    // -1 from index 0 gives kMarkCount - 1, the last mark.
    const int index = (MarkIndex(e.CursorColumn) + step + kMarkCount) % kMarkCount;
    e.CursorColumn = kMarkColumns[static_cast<std::size_t>(index)];
    e.CursorRow = SpecialRow(FieldCount());
    PlaceEditCursor();
}

// Enters a text line with the cursor just after its text, scrolled so that the cursor shows.
void EnterLine(int zone, int row, const std::string& text) {
    EditorState& e = Editor();
    const std::size_t length = text.size();
    const std::size_t lastShown = static_cast<std::size_t>(kLineWidth - 1);
    // With 59 columns lastShown is 58: a text of 70 characters starts at offset 12, which leaves
    // the last column blank for the cursor.
    Editing().LineOffset = length > lastShown ? length - lastShown : 0;
    DrawTextLine(row, text, Editing().LineOffset);
    e.EditZone = zone;
    e.CursorRow = row;
    e.CursorColumn = std::min(kLineFirstColumn + static_cast<int>(length - Editing().LineOffset),
                              kLineLastColumn);
}

}  // namespace

void PreviousMark() {
    StepMark(-1);
}

void NextMark() {
    StepMark(1);
}

void NextZone() {
    EditorState& e = Editor();
    const int fc = FieldCount();
    switch (e.EditZone) {
        case kZoneFields: {
            const int row = e.CursorRow;
            if (row == kPackedRow || row == kRealRow || row == LastFieldRow(fc)) {
                // A reference, so the assignment below changes the stored field text and not a
                // copy.
                std::string& text = RowText(row);
                text = NumberForm(text, RowLength(row), kSpecNumber);
                WriteFieldRow(row);
                if (row == LastFieldRow(fc)) {
                    // Runs after the text has been normalized, because it derives SpecValue from
                    // the field text.
                    CommitSpecText();
                }
            }
            e.EditZone = kZoneSpecial;
            e.CursorColumn = kMarkColumns[0];
            e.CursorRow = SpecialRow(fc);
            break;
        }
        case kZoneSpecial:
            EnterLine(kZoneDirectory, DirectoryRow(fc), e.RecordDir);
            break;
        case kZoneDirectory:
            // The line may have been scrolled; on leaving it is drawn from its start again.
            DrawTextLine(DirectoryRow(fc), e.RecordDir, 0);
            if ((e.SpecValue & kSpecInstall) != 0) {
                EnterLine(kZoneInstall, InstallRow(fc), e.InstallFile);
                break;
            }
            // Without Install there is no zone 4, so Tab goes back to the fields.
            [[fallthrough]];
        default:
            // EditZone is still kZoneDirectory after the fall-through, so this redraw happens just
            // when the installation line itself is left.
            if (e.EditZone == kZoneInstall && (e.SpecValue & kSpecInstall) != 0) {
                DrawTextLine(InstallRow(fc), e.InstallFile, 0);
            }
            e.EditZone = kZoneFields;
            e.CursorColumn = kValueColumn;
            e.CursorRow = kNameRow;
            // Both text lines share this offset; a leftover value must not scroll the next one.
            Editing().LineOffset = 0;
            break;
    }
    PlaceEditCursor();
}

}  // namespace editor
