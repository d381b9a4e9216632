// The editor's shared state: the open catalog, its files, the mode and cursor, and the edit
// state of the record on screen. One instance for the whole editor, reached through Editor().
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "editor/core/layout.h"
#include "editor/settings/ini_file.h"
#include "table/catalog.h"

struct DbfTable;

namespace editor {

// Attributes of the two screens.
inline constexpr std::uint8_t kNormalAttr = 0x1E;       // yellow on blue, on every screen
inline constexpr std::uint8_t kFieldAttrColour = 0x71;  // blue on light grey
inline constexpr std::uint8_t kFieldAttrMono = 0x09;

// Most fields a catalog table may have (seven fixed and up to eight INFO fields).
inline constexpr int kMaxFields = 15;
// Longest edit text of a field.
inline constexpr std::size_t kFieldTextMax = 65;
// Largest catalog the editor opens (the header counter and the go-to box hold five digits).
inline constexpr std::int64_t kMaxRecords = 99999;

// Edit zones.
enum Zone : int {
    kZoneFields = 1,
    kZoneSpecial = 2,
    kZoneDirectory = 3,
    kZoneInstall = 4,
};

// SPEC bits, by the names the editor uses.
inline constexpr std::uint8_t kSpecRar = SpecFlags::kRar;
inline constexpr std::uint8_t kSpecZip = SpecFlags::kZip;
inline constexpr std::uint8_t kSpecArj = SpecFlags::kArj;
inline constexpr std::uint8_t kSpecExe = SpecFlags::kExe;
inline constexpr std::uint8_t kSpecDirectory = SpecFlags::kDirectory;
inline constexpr std::uint8_t kSpecCopy = SpecFlags::kCopy;
inline constexpr std::uint8_t kSpecSplit = SpecFlags::kSplit;
inline constexpr std::uint8_t kSpecInstall = SpecFlags::kInstall;

// One instance; its members keep the documented order rather than the tightest packing.
struct EditorState {  // NOLINT(clang-analyzer-optin.performance.Padding)
    EditorState();
    ~EditorState();
    EditorState(const EditorState&) = delete;
    EditorState& operator=(const EditorState&) = delete;

    // --- editor state ---
    std::uint8_t UiLanguage = 1;      // 1 English, 2 Slovak
    std::string CatalogPath;          // absolute path of the open catalog, with extension
    std::string BackupPath;           // beside the catalog: base name + ".bak"
    std::string SettingsPath;         // beside the catalog: base name + ".ini"
    std::string SettingsBackupPath;   // SettingsPath with its last character replaced by "$"
    std::string SourceDir;            // never empty after start-up; ends with "/"
    bool EditMode = true;             // true: one record on screen; false: list mode
    int EditZone = kZoneFields;       // edit mode only, a Zone value
    std::uint32_t CurrentRecord = 0;  // 1-based; 0 while the catalog has no records
    int CursorColumn = kValueColumn;  // 1..80
    int CursorRow = 5;                // 1..25; in list mode the highlighted row
    bool InsertMode = false;
    std::string SearchText;
    bool Monochrome = false;
    std::string LastKeyText;  // LastKeyCode as a one-character text, set every turn
    bool BackupMade = false;
    bool SettingsCopyMade = false;
    std::unique_ptr<DbfTable> Table;  // the open catalog; null only before start-up
    IniFile Ini;                      // the catalog's settings file, open for reading

    // --- edit state of the record on screen ---
    // FieldText[i] is the text of field i, i = 1 .. FieldCount(); FieldText[0] is unused.
    std::array<std::string, kMaxFields + 1> FieldText;
    std::uint8_t SpecValue = 0;
    std::uint8_t SpecBeforeInstall = 0;
    std::string RecordDir;    // the record's directory, full form, ending in "/"
    std::string InstallFile;  // empty when the record has no Install bit
    // The record is marked deleted in the file (by another program; the editor never sets
    // or clears the mark).
    bool RecordDeleted = false;
    // HeldNoNumber[i]: number field i (3, 4 or the last) held no number when the record was
    // loaded (blank, or asterisks). It is shown empty, and kept as it is in the file while it
    // stays empty.
    std::array<bool, kMaxFields + 1> HeldNoNumber{};
};

EditorState& Editor();

// Field colour: 71h, or 09h on a monochrome screen.
std::uint8_t FieldAttr();
// Field count of the open catalog (0 when none is open).
int FieldCount();
// Record count of the open catalog (0 when none is open).
std::uint32_t RecordCount();
// Name and length of field i (1-based) of the open catalog.
std::string FieldName(int i);
int FieldLength(int i);

// Cuts CurrentRecord to the record count and positions the table on it (when there is one).
void ClampAndGoToCurrentRecord();

// Puts the cursor back after a command: at (CursorColumn, CursorRow) in edit mode, hidden in
// list mode.
void RestoreCursor();

}  // namespace editor
