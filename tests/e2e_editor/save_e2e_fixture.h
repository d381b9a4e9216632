// Fixture of the save, delete and undo end-to-end tests: a catalog in a private directory
// (or on a small file system), editzot started on it in a pseudo-terminal.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dir.h"
#include "platform/file.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "tests/e2e/harness.h"

namespace savee2e {

inline constexpr const char* kF2 = "\x1bOQ";
inline constexpr const char* kF4 = "\x1bOS";
inline constexpr const char* kF10 = "\x1b[21~";
inline constexpr const char* kPgDn = "\x1b[6~";
inline constexpr const char* kDown = "\x1b[B";
inline constexpr const char* kCtrlD = "\x04";
inline constexpr const char* kCtrlU = "\x15";
inline constexpr const char* kEnter = "\r";
inline constexpr const char* kEsc = "\x1b";
inline constexpr const char* kBackspace = "\x7f";

inline std::string ReadFile(const std::string& path) {
    platform::File file;
    if (file.Open(path, platform::OpenMode::kRead) != 0) {
        return "<missing>";
    }
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    if (file.ReadAt(0, bytes.data(), bytes.size()) != static_cast<std::int64_t>(bytes.size())) {
        return "<unreadable>";
    }
    return bytes;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    platform::File file;
    ASSERT_EQ(file.Open(path, platform::OpenMode::kCreate), 0);
    ASSERT_EQ(file.WriteAt(0, bytes.data(), bytes.size()), static_cast<std::int64_t>(bytes.size()));
}

// The trimmed NAME texts of a catalog file, in record order.
inline std::vector<std::string> StoredNames(const std::string& path) {
    DbfTable table;
    DbfOpen(table, path);
    std::vector<std::string> names;
    for (std::int32_t n = 1; DbfState().DbfStatus == 0 && n <= table.recordCount; ++n) {
        DbfGoTo(table, n);
        std::string name = DbfGetField(table, "NAME");
        names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
    }
    DbfClose(table);
    return names;
}

class SaveE2E : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("editzot_save_e2e");
        ASSERT_FALSE(dir_.empty());
        dir_ += '/';
    }
    void TearDown() override {
        term_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A catalog of records records: FILE "F<n>", NAME "Name <n>", SPEC 2 (Zip).
    void MakeCatalog(int records, const std::string& name = "GAMES.DBF") {
        DbfTable table;
        FillCatalogTable(table, 5);
        DbfCreate(table, dir_ + name);
        ASSERT_EQ(DbfState().DbfStatus, 0);
        for (int n = 1; n <= records; ++n) {
            DbfAppendBlank(table);
            DbfPutField(table, "FILE", "F" + std::to_string(n));
            DbfPutField(table, "NAME", "Name " + std::to_string(n));
            DbfPutField(table, "SPEC", "  2");
        }
        DbfClose(table);
    }

    // Starts editzot in dir_ and waits for the edit screen (cursor on the NAME line).
    void Start(std::vector<std::string> args = {"GAMES"}) {
        args.insert(args.begin(), EDITZOT);
        e2e::StartOptions options;
        options.directory = dir_;
        options.environment = {"NO_COLOR"};
        ASSERT_TRUE(T().Start(args, options));
        ASSERT_TRUE(T().WaitForText("\u2514")) << T().ScreenText();
        ASSERT_TRUE(T().WaitFor([&] { return T().CursorRow() == 4; })) << T().ScreenText();
    }

    // Text of row (1-based) from column (1-based) on, length cells.
    std::string At(int column, int row, std::size_t length) const {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += e2e::Utf8(T().Cell(column - 1 + static_cast<int>(i), row - 1).character);
        }
        return text;
    }
    bool WaitAt(int column, int row, const std::string& text) {
        return T().WaitFor([&] { return At(column, row, text.size()) == text; });
    }
    bool WaitGone(int column, int row, const std::string& text) {
        return T().WaitFor([&] { return At(column, row, text.size()) != text; });
    }
    // Waits for the counter "    n/count" of the header line.
    bool WaitCounter(int record, int count) {
        std::string number = std::to_string(record);
        number.insert(0, 5 - number.size(), ' ');
        const std::string counter = number + "/" + std::to_string(count);
        return WaitAt(68, 2, counter);
    }
    // Answers a box's question and waits for the box to go.
    void Answer(const std::string& key, int column, const std::string& question) {
        ASSERT_TRUE(WaitAt(column, 13, question)) << T().ScreenText();
        T().Send(key);
        ASSERT_TRUE(WaitGone(column, 13, question)) << T().ScreenText();
    }
    // F10 and yes: the editor ends with code 0.
    void Quit(bool slovak = false) {
        T().Send(kF10);
        ASSERT_TRUE(T().WaitForText(slovak ? "Koniec?" : "Exit?")) << T().ScreenText();
        T().Send(slovak ? "a" : "y");
        ASSERT_EQ(T().WaitForExit(), 0);
    }
    // F2, the name box emptied and name typed, Enter.
    void SaveAs(const std::string& name) {
        T().Send(kF2);
        ASSERT_TRUE(T().WaitForText("Save file")) << T().ScreenText();
        for (int i = 0; i < 12; ++i) {
            T().Send(kBackspace);
        }
        T().Send(name);
        ASSERT_TRUE(T().WaitForText(name));
        T().Send(kEnter);
    }

    e2e::Terminal& T() const { return *term_; }

    std::string dir_;
    std::unique_ptr<e2e::Terminal> term_ = std::make_unique<e2e::Terminal>();
};

}  // namespace savee2e
