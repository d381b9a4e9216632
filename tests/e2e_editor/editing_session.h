// A catalog GAMES.DBF of five INFO fields in a private directory, with its settings file,
// edited by the real editzot in a pseudo-terminal. Rows and columns are counted from 1 as
// on the editor's screen: fields on rows 4..15 (SPEC on 15), special values on row 17,
// directory line 18, installation file line 19.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "tests/e2e/harness.h"

namespace e2eediting {

inline constexpr int kSpecRow = 15;
inline constexpr int kSpecialRow = 17;
inline constexpr int kDirectoryRow = 18;
inline constexpr int kInstallRow = 19;

// Keys as an xterm sends them.
inline constexpr const char* kUp = "\x1b[A";
inline constexpr const char* kDown = "\x1b[B";
inline constexpr const char* kRight = "\x1b[C";
inline constexpr const char* kLeft = "\x1b[D";
inline constexpr const char* kHome = "\x1b[H";
inline constexpr const char* kEnd = "\x1b[F";
inline constexpr const char* kIns = "\x1b[2~";
inline constexpr const char* kDel = "\x1b[3~";
inline constexpr const char* kCtrlDel = "\x1b[3;5~";
inline constexpr const char* kPgUp = "\x1b[5~";
inline constexpr const char* kPgDn = "\x1b[6~";
inline constexpr const char* kCtrlPgUp = "\x1b[5;5~";
inline constexpr const char* kCtrlPgDn = "\x1b[6;5~";
inline constexpr const char* kTab = "\t";
inline constexpr const char* kEnter = "\r";
// Backspace is the terminal's erase character.
inline std::string kBackspace() {
    return "\x7f";
}

// Field values of one record, by field number (1 FILE, 2 NAME, 3 PACKED_LNG, ..., 12 SPEC).
struct RecordValues {
    std::vector<std::pair<int, std::string>> fields;
};

class EditingSession : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("e2e_editing");
        ASSERT_FALSE(dir_.empty());
        if (dir_.back() != '/') {
            dir_ += '/';
        }
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes the catalog (record n: FILE "F<n>", NAME "Name <n>", SPEC 0, then the values
    // given for it) and the settings file ([General] SrcDir=dir_/SRC, then extra), starts
    // the editor on it and waits for record 1.
    void Start(int records, const std::vector<RecordValues>& values = {},
               const std::string& extra = {}) {
        {
            DbfTable table;
            FillCatalogTable(table, 5);
            DbfCreate(table, Catalog());
            ASSERT_EQ(DbfState().DbfStatus, 0);
            for (int n = 1; n <= records; ++n) {
                DbfAppendBlank(table);
                DbfPutField(table, "FILE", "F" + std::to_string(n));
                DbfPutField(table, "NAME", "Name " + std::to_string(n));
                DbfPutField(table, "SPEC", "0");
                if (static_cast<std::size_t>(n) <= values.size()) {
                    for (const auto& [field, text] :
                         values[static_cast<std::size_t>(n - 1)].fields) {
                        DbfPutField(table, table.fields[static_cast<std::size_t>(field - 1)].name,
                                    text);
                    }
                }
            }
            DbfClose(table);
        }
        WriteFile(dir_ + "GAMES.ini", SettingsHead() + extra);
        e2e::StartOptions options;
        options.directory = dir_;
        ASSERT_TRUE(term_.Start({ZOT_BINARY_DIR "/editzot", Catalog()}, options));
        ASSERT_TRUE(WaitForText(2, 68, "    1/" + std::to_string(records)));
        ASSERT_TRUE(WaitCursor(14, 5));
    }

    std::string Catalog() const { return dir_ + "GAMES.DBF"; }
    std::string SettingsHead() const { return "[General]\r\nSrcDir=" + dir_ + "SRC\r\n"; }
    std::string Settings() const { return ReadFile(dir_ + "GAMES.ini"); }

    void Send(const std::string& keys) { term_.Send(keys); }
    void Send(const char* key, int times) {
        for (int i = 0; i < times; ++i) {
            term_.Send(key);
        }
    }

    // The characters from (column, row) on, CP437 glyphs outside ASCII shown as "?".
    std::string Text(int column, int row, int length) const {
        std::string text;
        for (int c = column; c < column + length; ++c) {
            const char32_t ch = term_.Cell(c - 1, row - 1).character;
            text += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?';
        }
        return text;
    }
    bool WaitForText(int row, int column, const std::string& text) {
        return term_.WaitFor(
            [&] { return Text(column, row, static_cast<int>(text.size())) == text; });
    }
    bool WaitCursor(int column, int row) {
        return term_.WaitFor(
            [&] { return term_.CursorColumn() == column - 1 && term_.CursorRow() == row - 1; });
    }
    // Waits until the screen shows text at (column, row) and the cursor at (cx, cy).
    void Expect(int row, int column, const std::string& text, int cx, int cy) {
        EXPECT_TRUE(WaitForText(row, column, text) && WaitCursor(cx, cy))
            << "row " << row << " column " << column << " shows '"
            << Text(column, row, static_cast<int>(text.size())) << "', wanted '" << text
            << "'; cursor at " << term_.CursorColumn() + 1 << "," << term_.CursorRow() + 1
            << ", wanted " << cx << "," << cy;
    }
    // Background of a cell as a palette index (7 light grey: the field colour).
    int Background(int column, int row) const { return term_.Cell(column - 1, row - 1).bg; }

    // Field i of record n as the catalog file holds it now.
    std::string Stored(int n, int i) const {
        const std::string bytes = ReadFile(Catalog());
        const std::vector<DbfField> fields = CatalogFields(5);
        const std::size_t headerSize = static_cast<std::size_t>(CatalogHeaderSize(5));
        const std::size_t recordSize = static_cast<std::size_t>(CatalogRecordSize(5));
        const DbfField& f = fields[static_cast<std::size_t>(i - 1)];
        const std::size_t at =
            headerSize + static_cast<std::size_t>(n - 1) * recordSize + 1 + f.offset;
        return at + f.length <= bytes.size() ? bytes.substr(at, f.length) : "<short file>";
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    std::string dir_;
    e2e::Terminal term_;
};

}  // namespace e2eediting
