/*
 * Looks for a text in the catalog and shows the next record that holds it. FindRecord takes the
 * text and, in edit mode, stores the record on screen before the search starts. SearchForward
 * splits the catalog into the part after the current record and the part before it, and
 * SearchRange reads a part in blocks and tests the raw field bytes with HoldsText. The table is
 * moved only onto a match or back to the current record.
 */
#include <algorithm>
#include <string>
#include <string_view>

#include "editor/commands/commands.h"
#include "editor/commands/find/find.h"
#include "editor/core/dialogs.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/core/screens.h"
#include "table/dbf.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr int kSearchTextMax = 15;
// Records are read in blocks of about this size while searching.
constexpr std::size_t kBlockBytes = 1 << 20;

// The bytes of field number (from 1) within a record image that starts with its deletion flag.
std::string_view FieldBytes(const DbfTable& table, const std::string& record, int number) {
    const DbfField& field = table.Fields[number - 1];
    // Offset leaves out the deletion flag, hence the + 1: a field with Offset 0 starts at byte 1
    // of the record.
    const std::size_t from = static_cast<std::size_t>(field.Offset) + 1;
    if (from >= record.size()) return {};
    return std::string_view(record).substr(from, field.Length);
}

// Examines records first..last in order, reading them in blocks straight from the file; the
// number of the first one holding search in its first or second field, else 0. The table is
// put on a record found.
std::uint32_t SearchRange(std::uint32_t first, std::uint32_t last, const std::string& search) {
    if (first > last) return 0;
    DbfTable& table = *Editor().Table;
    const std::size_t recordSize = table.RecordSize;
    if (recordSize == 0 || table.FieldCount < 1) return 0;
    const std::uint32_t perBlock =
        static_cast<std::uint32_t>(std::max<std::size_t>(1, kBlockBytes / recordSize));
    const std::int64_t records = static_cast<std::int64_t>(table.DataStart) - 1;
    std::string block;
    std::string record;
    for (std::uint32_t from = first; from <= last; from += perBlock) {
        const std::uint32_t n = std::min(perBlock, last - from + 1);
        block.resize(static_cast<std::size_t>(n) * recordSize);
        // Record 1 lies at DataStart - 1; with records of 100 bytes, record 11 starts 1000 bytes
        // further on.
        const std::int64_t at =
            records + static_cast<std::int64_t>(from - 1) * static_cast<std::int64_t>(recordSize);
        const std::int64_t got = table.File.ReadAt(at, block.data(), block.size());
        // After a short read the whole records are still searched and a partial one at the end is
        // dropped; a failed read gives 0.
        const std::uint32_t whole = got > 0 ? static_cast<std::uint32_t>(got / recordSize) : 0;
        for (std::uint32_t k = 0; k < whole; ++k) {
            record.assign(block, static_cast<std::size_t>(k) * recordSize, recordSize);
            if (HoldsText(FieldBytes(table, record, 1), search) ||
                (table.FieldCount >= 2 && HoldsText(FieldBytes(table, record, 2), search))) {
                DbfGoTo(table, static_cast<std::int32_t>(from + k));
                return from + k;
            }
        }
        if (whole < n) return 0;  // the file ends early
    }
    return 0;
}

}  // namespace

// Only a to z are folded here; other bytes must equal those in search as they are. An empty search
// would match at once, but FindRecord turns an empty answer away.
bool HoldsText(std::string_view text, std::string_view search) {
    if (search.size() > text.size()) return false;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    for (std::size_t at = 0; at + search.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < search.size() && upper(text[at + k]) == search[k])
            ++k;
        if (k == search.size()) return true;
    }
    return false;
}

std::uint32_t SearchForward() {
    EditorState& e = Editor();
    const std::uint32_t count = RecordCount();
    const std::uint32_t current = e.CurrentRecord;
    if (!e.Table || count == 0) return 0;
    const std::string search = UpperCase(e.SearchText);
    std::uint32_t found = 0;
    // With record 4 of 10 current, 5 to 10 are searched and then 1 to 3. With record 10 current, 1
    // to 10 are searched in one go.
    if (current < count) {
        found = SearchRange(current + 1, count, search);
        if (found == 0 && current > 1) found = SearchRange(1, current - 1, search);
    } else {
        found = SearchRange(1, count, search);
    }
    if (found == 0 && current >= 1 && current <= count) {
        DbfGoTo(*e.Table, static_cast<std::int32_t>(current));
    }
    return found;
}

void FindRecord() {
    EditorState& e = Editor();
    const std::string answer =
        InputBox(kSearchTextMax, GetMessage(Message::kTextToFind), e.SearchText);
    // SearchText keeps its old value, which is passed to the box again next time.
    if (answer.empty()) {
        RestoreCursor();
        return;
    }
    e.SearchText = answer;
    RestoreCursor();
    if (e.EditMode) {
        StoreRecord();
    }
    const std::uint32_t found = SearchForward();
    if (found == 0) {
        DbfState().DbfEof = false;
        MessageBox(GetMessage(Message::kNoMatchFound));
        RestoreCursor();
        return;
    }
    // CurrentRecord and the table are both moved before anything is drawn, so the number and the
    // record shown agree.
    e.CurrentRecord = found;
    DbfGoTo(*e.Table, static_cast<std::int32_t>(found));
    ShowCurrentNumber();
    RedrawCurrentMode();
}

}  // namespace editor
