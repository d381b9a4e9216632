/*
 * Draws the 80 by 25 editor screen and switches it between the edit view of one record and the
 * list of records. The drawing routines take what they show from the shared edit state and the
 * open table, so mode, current record and table position must be set before they run. Entering the
 * edit view moves the table to the current record, loads it into the edit state and then draws it;
 * entering the list stores the edited record first, then walks the table to draw the visible rows.
 * A catalog without records leads from either view to the offer of a new one.
 */
#include "editor/core/screens.h"

#include <algorithm>

#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/layout.h"
#include "editor/core/list_mode.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/core/startup.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "table/dbf.h"
#include "text/text.h"

namespace editor {

namespace {

// Code page 437 bytes of the single-line box characters.
constexpr std::uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9,
                       kHorizontal = 0xC4, kVertical = 0xB3, kLeftTee = 0xC3, kRightTee = 0xB4;

// DrawSpecialRow puts its marks at the fixed kMarkColumns of this same row, so a change of spacing
// or wording here must keep the gaps between the brackets under those columns.
constexpr const char* kSpecialLabels =
    "Rar( ) Zip( ) Arj( ) Exe( )   Directory[ ]   Copy[ ]   Split[ ]   Install[ ]";

void DrawSeparator(int row) {
    PutRun(1, row, 1, kLeftTee, kNormalAttr);
    PutRun(2, row, 78, kHorizontal, kNormalAttr);
    PutRun(80, row, 1, kRightTee, kNormalAttr);
}

// F4 names the mode it leads to, not the present one. The key names and blanks around the labels
// come to 30 characters, the number FKeyBarColumn subtracts; change both together.
std::string FKeyBarText() {
    const Message label = Editor().EditMode ? Message::kList : Message::kEdit;
    return "F1 " + GetMessage(Message::kHelp) + "  F2 " + GetMessage(Message::kSave) + "  F3 " +
           GetMessage(Message::kLoad) + "  F4 " + GetMessage(label) + "  F5 " +
           GetMessage(Message::kOsShell) + "   F10 " + GetMessage(Message::kExit);
}

constexpr int kDeletedColumn = 71;

void DrawInsertIndicator() {
    if (Editor().InsertMode) {
        PutText(76, 3, "Ins", kNormalAttr);
    } else {
        // The indicator lies on the separator in row 3, so switching it off puts the line back
        // instead of blanks.
        PutRun(76, 3, 3, kHorizontal, kNormalAttr);
    }
}

// "Del" on the frame line under the header, beside "Ins", while the record on the edit
// screen is marked deleted in the file.
void DrawDeletedIndicator() {
    const EditorState& e = Editor();
    if (e.EditMode && e.RecordDeleted) {
        PutText(kDeletedColumn, 3, "Del", kNormalAttr);
    } else {
        PutRun(kDeletedColumn, 3, 3, kHorizontal, kNormalAttr);
    }
}

}  // namespace

void DrawFrame() {
    platform::ConWindow(1, 1, platform::kScreenColumns, platform::kScreenRows);
    platform::ConSetTextAttr(kNormalAttr);
    platform::ConClrScr();
    PutRun(1, 1, 1, kTopLeft, kNormalAttr);
    PutRun(2, 1, 78, kHorizontal, kNormalAttr);
    PutRun(80, 1, 1, kTopRight, kNormalAttr);
    for (int row = 2; row <= 24; ++row) {
        PutRun(1, row, 1, kVertical, kNormalAttr);
        PutRun(80, row, 1, kVertical, kNormalAttr);
    }
    PutRun(1, 25, 1, kBottomLeft, kNormalAttr);
    PutRun(2, 25, 78, kHorizontal, kNormalAttr);
    PutRun(80, 25, 1, kBottomRight, kNormalAttr);
    // Drawn after the side bars, because the tees replace the bars already standing in rows 3 and
    // 23.
    DrawSeparator(3);
    DrawSeparator(23);
}

void DrawHeaderLine() {
    const EditorState& e = Editor();
    const std::string& m1 = GetMessage(Message::kDatabaseFile);
    const std::string& m2 = GetMessage(Message::kRecordLabel);
    const int l1 = static_cast<int>(m1.size());
    const std::string& path = e.CatalogPath;
    PutRun(2, 2, 78, ' ', kNormalAttr);
    PutText(3, 2, m1 + " ", kNormalAttr);
    std::string shown = path;
    // A path that would run past column 59 keeps only its end, behind "...". With the 14
    // characters of "Database file:", 42 characters still fit whole, while 43 or more show as
    // "..." and the last 38.
    if (static_cast<int>(path.size()) >= 57 - l1) {
        const std::size_t keep = static_cast<std::size_t>(std::max(0, 52 - l1));
        shown = "..." + path.substr(path.size() - std::min(keep, path.size()));
    }
    PutText(3 + l1 + 1, 2, shown, kNormalAttr);
    PutText(68 - static_cast<int>(m2.size()), 2, m2, kNormalAttr);
    ShowRecordCount();
}

void DrawMainScreen() {
    DrawFrame();
    DrawHeaderLine();
    DrawInsertIndicator();
    DrawDeletedIndicator();
    screen::HideCursor();
}

int FKeyBarColumn() {
    const Message label = Editor().EditMode ? Message::kList : Message::kEdit;
    const std::size_t sum = GetMessage(Message::kHelp).size() + GetMessage(Message::kSave).size() +
                            GetMessage(label).size() + GetMessage(Message::kOsShell).size() +
                            GetMessage(Message::kLoad).size();
    // In English the five labels add up to 24, so the bar starts at (80 - 24 - 30) / 2 = 13. The
    // Exit label is outside the sum, so its length does not move the bar.
    return (80 - static_cast<int>(sum) - 30) / 2;
}

void DrawFKeyBar() {
    PutRun(2, 24, 78, ' ', kNormalAttr);
    PutText(FKeyBarColumn(), 24, FKeyBarText(), kNormalAttr);
}

void ShowCurrentNumber() {
    // Columns 68 to 72 are blanked first, since a shorter number would leave old digits standing.
    // The number is right-aligned against the "/" in column 73.
    PutRun(68, 2, 5, ' ', kNormalAttr);
    const std::string number = NumberToText(static_cast<std::int32_t>(Editor().CurrentRecord));
    PutText(73 - static_cast<int>(number.size()), 2, number, kNormalAttr);
}

void ShowRecordCount() {
    PutRun(73, 2, 7, ' ', kNormalAttr);
    PutText(73, 2, "/" + NumberToText(static_cast<std::int32_t>(RecordCount())), kNormalAttr);
    ShowCurrentNumber();
}

void EnterEditMode() {
    EditorState& e = Editor();
    const int fc = FieldCount();
    // Set before the drawing below, as DrawFKeyBar and DrawDeletedIndicator read it.
    e.EditMode = true;
    ClearRows(kWorkFirstRow, kWorkLastRow);
    const std::uint8_t field = FieldAttr();
    for (int i = 1; i <= fc; ++i) {
        PutText(kLabelColumn, FieldRow(i), FieldName(i), kNormalAttr);
        PutRun(kValueColumn, FieldRow(i), FieldLength(i), ' ', field);
    }
    PutText(kLabelColumn, SpecialRow(fc), kSpecialLabels, kNormalAttr);
    DrawFKeyBar();
    PutText(kLabelColumn, DirectoryRow(fc), GetMessage(Message::kSourceDirectory), kNormalAttr);
    PutRun(kLineFirstColumn, DirectoryRow(fc), kLineWidth, ' ', field);

    // The clamp below needs at least one record, as its upper bound may not be less than 1;
    // refusing the new record, or a failed append, therefore ends in DiscardAndExit.
    if (RecordCount() == 0) {
        OfferNewRecord();
        if (RecordCount() == 0) {
            DiscardAndExit();
        }
    }
    e.CurrentRecord = std::clamp<std::uint32_t>(e.CurrentRecord, 1, RecordCount());
    DbfGoTo(*e.Table, static_cast<std::int32_t>(e.CurrentRecord));
    LoadAndDrawRecord();
    ShowRecordCount();
    PlaceCursorInFields(kNameRow);
}

void EnterListMode() {
    EditorState& e = Editor();
    if (e.EditMode) {
        // Must come before the loop below moves the table, because StoreRecord writes to the
        // table's current record.
        StoreRecord();
    }
    const std::uint32_t c = RecordCount();
    if (c == 0) {
        EnterEditMode();
        return;
    }
    e.EditMode = false;
    DrawDeletedIndicator();
    ClearRows(kWorkFirstRow, kWorkLastRow);
    DrawFKeyBar();
    screen::HideCursor();

    std::uint32_t r = std::clamp<std::uint32_t>(e.CurrentRecord, 1, c);
    e.CurrentRecord = r;
    std::uint32_t first = 0;
    // Chooses the 19 rows to show. With 100 records, record 15 gives rows 1 to 19, record 50 gives
    // 41 to 59 with the cursor in the middle, and record 95 gives 82 to 100 with the cursor five
    // rows above the last. Past the first case c is at least 20, so the unsigned subtractions
    // cannot wrap.
    if (r < 20) {
        first = 1;
        e.CursorRow = kWorkFirstRow - 1 + static_cast<int>(r);
    } else if (r > c - 10) {
        first = c - 18;
        e.CursorRow = kWorkLastRow - static_cast<int>(c - r);
    } else {
        first = r - 9;
        e.CursorRow = (kWorkFirstRow + kWorkLastRow) / 2;
    }
    const std::uint32_t last = std::min(c, first + 18);
    for (std::uint32_t n = first; n <= last; ++n) {
        DbfGoTo(*e.Table, static_cast<std::int32_t>(n));
        DrawListRow(kWorkFirstRow + static_cast<int>(n - first));
    }
    // The loop left the table on the last row drawn; this brings it back in step with
    // CurrentRecord.
    DbfGoTo(*e.Table, static_cast<std::int32_t>(r));
    ShowRecordCount();
    const std::uint8_t field = FieldAttr();
    screen::PaintRowAttr(e.CursorRow, kWorkFirstColumn, kWorkLastColumn, field & 0x0F, field >> 4);
    screen::HideCursor();
}

// In edit mode this reloads the record from the table, replacing field texts not yet stored; a
// caller that wants to keep them calls StoreRecord first.
void RedrawCurrentMode() {
    if (Editor().EditMode) {
        EnterEditMode();
    } else {
        EnterListMode();
    }
}

void OfferNewRecord() {
    EditorState& e = Editor();
    const bool yesAnswer = AskYesNoQuestion(GetMessage(Message::kAddNewRecord));
    keys::ClearAllKeys();
    if (!yesAnswer) {
        RestoreCursor();
        return;
    }
    if (RecordCount() > 0 && e.CurrentRecord >= 1) {
        // The old record is stored while the table still stands on it; after the append its texts
        // would go into the new one.
        StoreRecord();
    }
    DbfAppendBlank(*e.Table);
    // On a failed append CurrentRecord and the edit state stay as they were.
    if (DbfState().DbfStatus != 0) {
        RestoreCursor();
        return;
    }
    e.CurrentRecord = RecordCount();
    LoadAndDrawRecord();
    ShowRecordCount();
    PlaceCursorInFields(kFileRow);
}

// LoadRecord comes first because the others draw what it fills in. DrawSpecialRow follows
// DrawRecordFields and redraws the SPEC text from SpecValue, so a stored 300 ends up shown as 44.
void LoadAndDrawRecord() {
    LoadRecord();
    DrawRecordFields();
    DrawSpecialRow();
    DrawDeletedIndicator();
}

void PlaceCursorInFields(int row) {
    EditorState& e = Editor();
    e.EditZone = kZoneFields;
    e.CursorColumn = kValueColumn;
    e.CursorRow = row;
    PlaceCursor(e.CursorColumn, e.CursorRow);
}

// The caller has already moved the table and set CurrentRecord. The total is unchanged by a move,
// so only the number before the "/" is redrawn.
void ShowRecordMovedTo() {
    LoadAndDrawRecord();
    ShowCurrentNumber();
    PlaceCursorInFields(kNameRow);
}

}  // namespace editor
