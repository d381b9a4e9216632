// The in-process editor fixture: the key script, the video memory readers, the catalog set-up.
#include <filesystem>

#include "editor/core/screens.h"
#include "editor/core/startup.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "tests/support/catalog_writer.h"
#include "tests/support/in_process_editor.h"

namespace inprocess {

// One script for the whole process, built on first use. The key source is a plain function without
// a context argument, so it finds its keys here.
KeyScript& Script() {
    static KeyScript script;
    return script;
}

namespace {
// OnKey runs before the key is taken and gets the number of keys already handed out, 0 at the
// first call. Keys that it adds to the script can therefore be returned by the same call. An empty
// script gives kEsc each time, and those count as handed out too.
platform::BiosKey NextKey() {
    KeyScript& s = Script();
    if (s.OnKey) {
        s.OnKey(s.HandedOut);
    }
    ++s.HandedOut;
    if (s.Keys.empty()) {
        return kEsc;
    }
    const platform::BiosKey key = s.Keys.front();
    s.Keys.pop_front();
    return key;
}
}  // namespace

// Replaces the whole script, so keys left over from an earlier one are dropped.
void UseKeys(std::vector<platform::BiosKey> keys, std::function<void(int)> onKey) {
    KeyScript& s = Script();
    s.Keys.assign(keys.begin(), keys.end());
    s.OnKey = std::move(onKey);
    s.HandedOut = 0;
    platform::SetKeySourceForTesting(NextKey);
}

// Both ends are included, counted from 1. Row 2, column 68 is cell 147, so its character is at
// byte 294. The bytes are returned as stored, not as UTF-8.
std::string ScreenText(int row, int first, int last) {
    std::string text;
    const std::uint8_t* video = platform::VideoMemory();
    for (int column = first; column <= last; ++column) {
        text += static_cast<char>(video[((row - 1) * 80 + column - 1) * 2]);
    }
    return text;
}

std::uint8_t AttrAt(int column, int row) {
    return platform::VideoMemory()[((row - 1) * 80 + column - 1) * 2 + 1];
}

char CharAt(int column, int row) {
    return static_cast<char>(platform::VideoMemory()[((row - 1) * 80 + column - 1) * 2]);
}

void InProcessEditor::SetUp() {
    dir_ = platform::CreatePrivateTempDirectory("editor");
    ASSERT_FALSE(dir_.empty());
    if (dir_.back() != '/') {
        dir_ += '/';
    }
    // The editor state outlives a test, so what an earlier one changed is set back here.
    editor::EditorState& e = editor::Editor();
    e.UiLanguage = 1;
    e.Monochrome = false;
    e.EditMode = true;
    e.InsertMode = false;
    e.BackupMade = e.SettingsCopyMade = false;
    UseKeys({});
    keys::ClearAllKeys();
}

void InProcessEditor::TearDown() {
    editor::EditorState& e = editor::Editor();
    // The table and settings are closed before their directory is removed.
    if (e.Table) {
        DbfClose(*e.Table);
        e.Table.reset();
    }
    IniClose(e.Ini);
    (void)IniLastError(e.Ini);
    platform::SetKeySourceForTesting(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void InProcessEditor::OpenOnEditScreen(int records, std::uint32_t current,
                                       const std::string& settings) {
    if (!settings.empty()) {
        WriteSettings(settings);
    }
    OpenCatalog(5, records);
    editor::MakeStartupCopies();
    // Must follow OpenCatalog, which sets the current record itself.
    editor::Editor().CurrentRecord = current;
    editor::DrawMainScreen();
    editor::EnterEditMode();
}

void InProcessEditor::OpenCatalog(int infoCount, int records, const std::string& name) {
    editor::EditorState& e = editor::Editor();
    const std::string path = dir_ + name;
    // A fatal assertion leaves only the function it is in, so a failure in the writer has to be
    // passed on here.
    ASSERT_NO_FATAL_FAILURE(
        testfiles::WriteCatalog(path, infoCount, records, [](DbfTable& table, int n) {
            DbfPutField(table, "FILE", "F" + std::to_string(n));
            DbfPutField(table, "NAME", "Name " + std::to_string(n));
            DbfPutField(table, "SPEC", "  0");
        }));
    e.CatalogPath = path;
    e.Table = std::make_unique<DbfTable>();
    DbfOpen(*e.Table, path);
    ASSERT_EQ(DbfState().DbfStatus, 0);
    editor::FormCompanionPaths();
    editor::ReadSourceDir();
    // Records count from 1; 0 stands for an empty catalog.
    e.CurrentRecord = records > 0 ? 1 : 0;
}

void InProcessEditor::WriteSettings(const std::string& text) {
    WriteFile(dir_ + "GAMES.ini", text);
}

// Fields count from 1, so i = 1 is Fields[0]. The record is the table's own current one, not the
// editor's CurrentRecord.
void InProcessEditor::PutField(int i, const std::string& value) {
    editor::EditorState& e = editor::Editor();
    DbfPutField(*e.Table, e.Table->Fields[i - 1].Name, value);
    DbfGoTo(*e.Table, e.Table->CurrentRecord);
}

}  // namespace inprocess
