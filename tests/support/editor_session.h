// Base fixture of the editor's end-to-end tests (tests/e2e_editor, tests/faults,
// tests/clients): the keys as an xterm sends them, a private directory for catalogs, the real
// editzot started there in a pseudo-terminal (the harness of tests/e2e), and readers of its
// screen. Header-only (the binary links zot_e2e_harness). Rows and columns are counted from
// 1, as on the editor's screen.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "tests/e2e/harness.h"
#include "tests/support/catalog_writer.h"
#include "tests/support/test_files.h"

namespace e2eeditor {

using testfiles::ReadFile;
using testfiles::WriteCatalog;
using testfiles::WriteFile;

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
inline constexpr const char* kEsc = "\x1b";
inline constexpr const char* kBackspace = "\x7f";  // the terminal's erase character
inline constexpr const char* kF1 = "\x1bOP";
inline constexpr const char* kF2 = "\x1bOQ";
inline constexpr const char* kF3 = "\x1bOR";
inline constexpr const char* kF4 = "\x1bOS";
inline constexpr const char* kF5 = "\x1b[15~";
inline constexpr const char* kF7 = "\x1b[18~";
inline constexpr const char* kF10 = "\x1b[21~";
inline constexpr const char* kAltX = "\x1bx";
inline constexpr const char* kAltF7 = "\x1b[18;3~";
inline constexpr const char* kCtrlD = "\x04";
inline constexpr const char* kCtrlF = "\x06";
inline constexpr const char* kCtrlG = "\x07";
inline constexpr const char* kCtrlI = "\x1b[105;5u";
inline constexpr const char* kCtrlL = "\x0c";
inline constexpr const char* kCtrlS = "\x13";
inline constexpr const char* kCtrlU = "\x15";

// The texts of field in a catalog file with trailing blanks removed, in record order.
inline std::vector<std::string> StoredTexts(const std::string& path, const std::string& field) {
    DbfTable table;
    DbfOpen(table, path);
    std::vector<std::string> texts;
    for (std::int32_t n = 1; DbfState().DbfStatus == 0 && n <= table.RecordCount; ++n) {
        DbfGoTo(table, n);
        std::string text = DbfGetField(table, field);
        texts.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    DbfClose(table);
    return texts;
}
inline std::vector<std::string> StoredNames(const std::string& path) {
    return StoredTexts(path, "NAME");
}
inline std::vector<std::string> StoredFiles(const std::string& path) {
    return StoredTexts(path, "FILE");
}

class EditorSession : public ::testing::Test {
  protected:
    // stem names the private directory (stem.XXXXXX in the temporary directory).
    explicit EditorSession(std::string stem = "editzot_e2e") : stem_(std::move(stem)) {}

    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory(stem_);
        ASSERT_FALSE(dir_.empty());
        dir_ += '/';
    }
    void TearDown() override {
        term_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Starts editzot with args in dir_, the environment entries as e2e::StartOptions takes
    // them (by default NO_COLOR removed).
    void Launch(std::vector<std::string> args,
                std::vector<std::string> environment = {"NO_COLOR"}) {
        args.insert(args.begin(), EDITZOT);
        e2e::StartOptions options;
        options.Directory = dir_;
        options.Environment = std::move(environment);
        ASSERT_TRUE(T().Start(args, options));
    }

    // Text of row from column on, length cells (UTF-8).
    std::string At(int column, int row, std::size_t length) const {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += e2e::Utf8(T().Cell(column - 1 + static_cast<int>(i), row - 1).Character);
        }
        return text;
    }
    bool WaitAt(int column, int row, const std::string& text) {
        return T().WaitFor([&] { return At(column, row, text.size()) == text; });
    }
    bool WaitGone(int column, int row, const std::string& text) {
        return T().WaitFor([&] { return At(column, row, text.size()) != text; });
    }
    // Row text from column to the end of the row (UTF-8), by cells.
    std::string RowFrom(int row, int column) const {
        std::string text;
        for (int c = column; c <= 80; ++c) {
            text += e2e::Utf8(T().Cell(c - 1, row - 1).Character);
        }
        return text;
    }
    // Waits until row holds text, starting at column (anywhere in the row for column 0).
    bool WaitRow(int row, int column, const std::string& text) {
        return T().WaitFor([&] {
            return T().RowText(row - 1).find(text) != std::string::npos &&
                   (column == 0 || RowFrom(row, column).rfind(text, 0) == 0);
        });
    }
    // Waits for the counter "    n/count" of the header line.
    bool WaitCounter(int record, int count) {
        std::string number = std::to_string(record);
        number.insert(0, 5 - number.size(), ' ');
        return WaitAt(68, 2, number + "/" + std::to_string(count));
    }
    // Colours of a cell as palette indexes (ANSI order: 4 blue, 7 light grey).
    int Fg(int column, int row) const { return T().Cell(column - 1, row - 1).Fg; }
    int Bg(int column, int row) const { return T().Cell(column - 1, row - 1).Bg; }

    e2e::Terminal& T() const { return *term_; }

    std::string dir_;
    // Replaced by a new one to start the editor again in the same test.
    std::unique_ptr<e2e::Terminal> term_ = std::make_unique<e2e::Terminal>();

  private:
    std::string stem_;
};

}  // namespace e2eeditor
