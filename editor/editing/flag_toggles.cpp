// The special values of the record (zone 2): one archive kind at a time, the four flags, and
// Install remembering and restoring the kind and Split.
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/record.h"
#include "editor/editing/editing.h"
#include "editor/editing/editing_internal.h"
#include "editor/settings/ini_file.h"

namespace editor {

using namespace editing;

namespace {

constexpr std::uint8_t kKindBits = 0x0F;

// The bit of the mark at column of the special-values row, or -1 when no mark stands there.
int MarkBitAt(int column) {
    for (std::size_t bit = 0; bit < kMarkColumns.size(); ++bit) {
        if (kMarkColumns[bit] == column) {
            return static_cast<int>(bit);
        }
    }
    return -1;
}

bool Has(std::uint8_t bits) {
    return (Editor().SpecValue & bits) != 0;
}

// The directory a record without the Directory flag shows.
std::string DefaultRecordDir() {
    return Has(kSpecSplit | kSpecInstall) ? FileDir() : Editor().SourceDir;
}

// The record's own directory from the settings file, for a record with the Directory flag.
std::string StoredRecordDir() {
    EditorState& e = Editor();
    std::string value;
    const std::string key = SettingsKey();
    if (!key.empty() && IniIsOpen(e.Ini)) {
        value = IniReadValue(e.Ini, "Directories", key);
        (void)IniLastError(e.Ini);
    }
    return ResolveDirectoryValue(value);
}

void ChooseKind(std::uint8_t bit) {
    EditorState& e = Editor();
    e.SpecValue = static_cast<std::uint8_t>((e.SpecValue & ~kKindBits) | bit);
}

void SwitchDirectory() {
    EditorState& e = Editor();
    e.SpecValue ^= kSpecDirectory;
    e.RecordDir = Has(kSpecDirectory) ? std::string() : DefaultRecordDir();
    DrawDirectoryLine();
}

void SwitchSplit() {
    EditorState& e = Editor();
    if (Has(kSpecInstall)) {
        return;
    }
    e.SpecValue ^= kSpecSplit;
    if (!Has(kSpecDirectory)) {
        e.RecordDir = DefaultRecordDir();
    }
    DrawDirectoryLine();
}

void SwitchInstallOn() {
    EditorState& e = Editor();
    const int row = InstallRow(FieldCount());
    e.SpecBeforeInstall = e.SpecValue;
    e.SpecValue =
        static_cast<std::uint8_t>((e.SpecValue & (kSpecDirectory | kSpecCopy)) | kSpecInstall);
    if (!Has(kSpecDirectory)) {
        e.RecordDir = FileDir();
        DrawDirectoryLine();
    }
    PutText(kLabelColumn, row, GetMessage(Message::kInstallationFile), kNormalAttr);
    DrawTextLine(row, e.InstallFile, 0);
}

void SwitchInstallOff() {
    EditorState& e = Editor();
    const std::uint8_t keptFlags = e.SpecValue & (kSpecDirectory | kSpecCopy);
    e.SpecValue =
        static_cast<std::uint8_t>((e.SpecBeforeInstall & (kKindBits | kSpecSplit)) | keptFlags);
    e.InstallFile.clear();
    PutRun(kWorkFirstColumn, InstallRow(FieldCount()), kWorkLastColumn - kWorkFirstColumn + 1, ' ',
           kNormalAttr);
    e.RecordDir = Has(kSpecDirectory) ? StoredRecordDir() : DefaultRecordDir();
    DrawDirectoryLine();
}

}  // namespace

void ToggleSpecial() {
    EditorState& e = Editor();
    const int bit = MarkBitAt(e.CursorColumn);
    if (bit < 0) {
        return;
    }
    const auto mark = static_cast<std::uint8_t>(1u << bit);
    switch (mark) {
        case kSpecDirectory:
            SwitchDirectory();
            break;
        case kSpecCopy:
            e.SpecValue ^= kSpecCopy;
            break;
        case kSpecSplit:
            SwitchSplit();
            break;
        case kSpecInstall:
            if (Has(kSpecInstall)) {
                SwitchInstallOff();
            } else {
                SwitchInstallOn();
            }
            break;
        default:  // one of the archive kinds
            if (Has(kSpecInstall)) {
                return;
            }
            ChooseKind(mark);
            break;
    }
    DrawSpecialRow();
    PlaceEditCursor();
}

}  // namespace editor
