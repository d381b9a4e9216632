// A catalog GAMES.DBF of five INFO fields in a private directory, with its settings file,
// edited by the real editzot in a pseudo-terminal. Rows and columns are counted from 1 as
// on the editor's screen: fields on rows 4..15 (SPEC on 15), special values on row 17,
// directory line 18, installation file line 19.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/editor_session.h"

namespace e2eediting {

using namespace e2eeditor;

inline constexpr int kSpecRow = 15;
inline constexpr int kSpecialRow = 17;
inline constexpr int kDirectoryRow = 18;
inline constexpr int kInstallRow = 19;

// Field values of one record, by field number (1 FILE, 2 NAME, 3 PACKED_LNG, ..., 12 SPEC).
struct RecordValues {
    std::vector<std::pair<int, std::string>> Fields;
};

class EditingSession : public EditorSession {
  protected:
    EditingSession() : EditorSession("e2e_editing") {}

    // Writes the catalog (record n: FILE "F<n>", NAME "Name <n>", SPEC 0, then the values
    // given for it) and the settings file ([General] SrcDir=dir_/SRC, then extra), starts
    // the editor on it and waits for record 1.
    void Start(int records, const std::vector<RecordValues>& values = {},
               const std::string& extra = {}) {
        ASSERT_NO_FATAL_FAILURE(WriteCatalog(Catalog(), 5, records, [&](DbfTable& table, int n) {
            DbfPutField(table, "FILE", "F" + std::to_string(n));
            DbfPutField(table, "NAME", "Name " + std::to_string(n));
            DbfPutField(table, "SPEC", "0");
            if (static_cast<std::size_t>(n) <= values.size()) {
                for (const auto& [field, text] : values[static_cast<std::size_t>(n - 1)].Fields) {
                    DbfPutField(table, table.Fields[static_cast<std::size_t>(field - 1)].Name,
                                text);
                }
            }
        }));
        WriteFile(dir_ + "GAMES.ini", SettingsHead() + extra);
        ASSERT_NO_FATAL_FAILURE(Launch({Catalog()}, {}));
        ASSERT_TRUE(WaitForText(2, 68, "    1/" + std::to_string(records)));
        ASSERT_TRUE(WaitCursor(14, 5));
    }

    std::string Catalog() const { return dir_ + "GAMES.DBF"; }
    std::string SettingsHead() const { return "[General]\r\nSrcDir=" + dir_ + "SRC\r\n"; }
    std::string Settings() const { return ReadFile(dir_ + "GAMES.ini"); }

    void Send(const std::string& keys) { T().Send(keys); }
    void Send(const char* key, int times) {
        for (int i = 0; i < times; ++i) {
            T().Send(key);
        }
    }

    // The characters from (column, row) on, CP437 glyphs outside ASCII shown as "?".
    std::string Text(int column, int row, int length) const {
        std::string text;
        for (int c = column; c < column + length; ++c) {
            const char32_t ch = T().Cell(c - 1, row - 1).Character;
            text += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?';
        }
        return text;
    }
    bool WaitForText(int row, int column, const std::string& text) {
        return T().WaitFor(
            [&] { return Text(column, row, static_cast<int>(text.size())) == text; });
    }
    bool WaitCursor(int column, int row) {
        return T().WaitFor(
            [&] { return T().CursorColumn() == column - 1 && T().CursorRow() == row - 1; });
    }
    // Waits until the screen shows text at (column, row) and the cursor at (cx, cy).
    void Expect(int row, int column, const std::string& text, int cx, int cy) {
        EXPECT_TRUE(WaitForText(row, column, text) && WaitCursor(cx, cy))
            << "row " << row << " column " << column << " shows '"
            << Text(column, row, static_cast<int>(text.size())) << "', wanted '" << text
            << "'; cursor at " << T().CursorColumn() + 1 << "," << T().CursorRow() + 1
            << ", wanted " << cx << "," << cy;
    }

    // Field i of record n as the catalog file holds it now.
    std::string Stored(int n, int i) const {
        const std::string bytes = ReadFile(Catalog());
        const std::vector<DbfField> fields = CatalogFields(5);
        const std::size_t headerSize = static_cast<std::size_t>(CatalogHeaderSize(5));
        const std::size_t recordSize = static_cast<std::size_t>(CatalogRecordSize(5));
        const DbfField& f = fields[static_cast<std::size_t>(i - 1)];
        const std::size_t at =
            headerSize + static_cast<std::size_t>(n - 1) * recordSize + 1 + f.Offset;
        return at + f.Length <= bytes.size() ? bytes.substr(at, f.Length) : "<short file>";
    }
};

}  // namespace e2eediting
