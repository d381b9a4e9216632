// The editor run inside the test process (the core, editing and command tests): a catalog in
// a private directory opened as the editor opens it, scripted keys, and readers of the video
// memory. Its definitions are built once into the zot_test_support library.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/core/editor_state.h"
#include "platform/bios_keys.h"
#include "platform/console.h"
#include "platform/file.h"
#include "tests/support/test_files.h"

namespace inprocess {

namespace bios = platform::bios;

// Keys as the BIOS read gives them.
inline platform::BiosKey Char(char c) {
    return {static_cast<std::uint8_t>(c), 0, false};
}
inline platform::BiosKey Extended(std::uint8_t scan) {
    return {bios::kCharGreyExtended, scan, false};
}
inline const platform::BiosKey kEsc{bios::kCharEsc, bios::kScanEsc, false};
inline const platform::BiosKey kEnter{bios::kCharEnter, bios::kScanEnter, false};
inline const platform::BiosKey kBackspace{bios::kCharBackspace, bios::kScanBackspace, false};
inline const platform::BiosKey kSpace{bios::kCharSpace, bios::kScanSpace, false};
inline const platform::BiosKey kUp = Extended(bios::kScanUp);
inline const platform::BiosKey kDown = Extended(bios::kScanDown);
inline const platform::BiosKey kLeft = Extended(bios::kScanLeft);
inline const platform::BiosKey kRight = Extended(bios::kScanRight);
inline const platform::BiosKey kPgUp = Extended(bios::kScanPgUp);
inline const platform::BiosKey kPgDn = Extended(bios::kScanPgDn);
inline const platform::BiosKey kHome = Extended(bios::kScanHome);
inline const platform::BiosKey kEnd = Extended(bios::kScanEnd);
inline const platform::BiosKey kDel = Extended(bios::kScanDel);
inline const platform::BiosKey kCtrlDel = Extended(bios::kScanCtrlDel);
inline const platform::BiosKey kCtrlPgUp = Extended(bios::kScanCtrlPgUp);
inline const platform::BiosKey kCtrlPgDn = Extended(bios::kScanCtrlPgDn);
inline const platform::BiosKey kF7 = {bios::kCharExtended, bios::kScanF7, false};

// Keys handed to ReadKey in order; Esc once the script is used up. OnKey runs before each
// key is handed out (with the number of keys handed out so far), so a test can look at
// the screen while a dialog waits.
struct KeyScript {
    std::deque<platform::BiosKey> Keys;
    std::function<void(int)> OnKey;
    int HandedOut = 0;
};
KeyScript& Script();
void UseKeys(std::vector<platform::BiosKey> keys, std::function<void(int)> onKey = {});

// Video memory readers (columns and rows from 1).
std::string ScreenText(int row, int first, int last);
std::uint8_t AttrAt(int column, int row);
char CharAt(int column, int row);

// Whole-file reads and writes.
using testfiles::ReadFile;
using testfiles::WriteFile;

// A catalog with records in a private directory, opened into the editor state as start-up
// does (paths, SourceDir from the settings file when present), English, colour.
class InProcessEditor : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates dir/name with infoCount INFO fields and records records whose FILE is
    // "F<n>" and NAME "Name <n>"; then opens it as the editor does.
    void OpenCatalog(int infoCount, int records, const std::string& name = "GAMES.DBF");
    // Writes the settings file beside the catalog (before OpenCatalog).
    void WriteSettings(const std::string& text);
    // Sets field i of the table's current record.
    void PutField(int i, const std::string& value);
    // Opens a catalog of records records (with settings beside it when not empty), makes the
    // start-up copies and draws the edit screen on record current.
    void OpenOnEditScreen(int records, std::uint32_t current, const std::string& settings);

    std::string dir_;
};

}  // namespace inprocess
