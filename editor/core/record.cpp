#include "editor/core/record.h"

#include <vector>

#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/layout.h"
#include "editor/core/messages.h"
#include "editor/settings/ini_file.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/dir.h"
#include "table/dbf.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr const char* kDirectoriesSection = "Directories";
constexpr const char* kInstallSection = "Install";

// A directory value from a settings file that may have been written on DOS.
std::string HostSeparators(std::string text) {
    for (char& c : text) {
        if (c == '\\') {
            c = '/';
        }
    }
    return text;
}

bool HasDrive(const std::string& path) {
    return path.size() >= 2 && path[1] == ':';
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

// Text of field i as shown: its first field-length characters, padded to the field length.
std::string ShownFieldText(int i) {
    const int length = FieldLength(i);
    std::string text = Editor().FieldText[i].substr(0, static_cast<std::size_t>(length));
    text.resize(static_cast<std::size_t>(length), ' ');
    return text;
}

// Whether field i is one of the number fields the editor formats: 3, 4 and the last.
bool IsNumberField(int i) {
    return i == 3 || i == 4 || i == FieldCount();
}

// A stored number text without a single digit (blank, or the asterisks of a value left
// empty) holds no number.
bool HoldsNoNumber(const std::string& text) {
    return text.find_first_of("0123456789") == std::string::npos;
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// A number field that held no number and is still empty: the file keeps its bytes.
bool KeepsStoredBytes(int i) {
    const EditorState& e = Editor();
    return IsNumberField(i) && e.HeldNoNumber[i] && IsBlank(e.FieldText[i]);
}

// The SPEC text shown for value: empty for 0 when the field held no number.
std::string SpecShownText(std::uint8_t value) {
    const int fc = FieldCount();
    if (value == 0 && Editor().HeldNoNumber[fc]) {
        return std::string(static_cast<std::size_t>(FieldLength(fc)), ' ');
    }
    return NumberForm(NumberToText(value), FieldLength(fc), kSpecNumber);
}

// The SPEC text as the flag byte it reads as, 0 to 255: a typed 300 is stored and shown as
// 44, as the record shows it when loaded again.
void NormaliseSpecText() {
    EditorState& e = Editor();
    const int fc = FieldCount();
    std::string& text = e.FieldText[fc];
    const std::string stored = NumberForm(text, FieldLength(fc), kSpecNumber);
    const std::string shown = SpecShownText(SpecFromText(stored));
    if (stored != shown) {
        text = shown;
        PutText(kValueColumn, LastFieldRow(fc), ShownFieldText(fc), FieldAttr());
        platform::ConSetTextAttr(kNormalAttr);
    }
}

// The settings file open for reading, if it exists.
void EnsureSettingsOpen() {
    EditorState& e = Editor();
    if (!IniIsOpen(e.Ini)) {
        IniOpen(e.Ini, e.SettingsPath, false);
        (void)IniLastError(e.Ini);
    }
}

// A path value with "\" read as "/" and without a final separator.
std::string PathMeaning(std::string value) {
    for (char& c : value) {
        if (c == '\\') c = '/';
    }
    if (!value.empty() && value.back() == '/') value.pop_back();
    return value;
}

// Whether the settings file already holds key in section with a value that means value
// (written on DOS with "\", or without the final separator): then it is left as it is, so
// that leaving an unchanged record rewrites nothing.
bool EntryAlreadyHolds(const char* section, const std::string& key, const std::string& value) {
    IniFile& ini = Editor().Ini;
    if (IniFindLine(ini, section, key) == 0) return false;
    const bool same = PathMeaning(IniReadValue(ini, section, key)) == PathMeaning(value);
    (void)IniLastError(ini);
    return same;
}

// One settings entry of the record: written when wanted, else deleted.
void StoreEntry(const char* section, const std::string& key, bool wanted,
                const std::string& value) {
    EditorState& e = Editor();
    EnsureSettingsOpen();
    if (wanted) {
        if (!IniIsOpen(e.Ini) && !platform::PathExists(e.SettingsPath)) {
            IniOpen(e.Ini, e.SettingsPath, true);
            (void)IniLastError(e.Ini);
        }
        if (IniIsOpen(e.Ini) && !EntryAlreadyHolds(section, key, value)) {
            IniWriteValue(e.Ini, section, key, value);
        }
    } else if (IniIsOpen(e.Ini)) {
        IniDeleteEntry(e.Ini, section, key);
    }
    (void)IniLastError(e.Ini);
}

}  // namespace

std::uint8_t SpecFromText(const std::string& text) {
    const std::string t = TrimText(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        negative = t[i] == '-';
        ++i;
    }
    if (i == t.size()) {
        return 0;
    }
    unsigned value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') {
            return 0;
        }
        value = (value * 10 + static_cast<unsigned>(t[i] - '0')) & 0xFFu;
    }
    return static_cast<std::uint8_t>(negative ? (0x100u - value) & 0xFFu : value);
}

std::string NumberForm(const std::string& text, int n, int kind) {
    std::string t = RemoveSpaces(text);
    const std::size_t width = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (kind != kSpecNumber) {
        if (!t.empty() && t[0] == '.') {
            t = "0" + t;
        }
        if (t.find('.') == std::string::npos) {
            t += '.';
        }
        while (!t.empty() && t[0] == '0' && !(t.size() > 1 && t[1] == '.')) {
            t.erase(0, 1);
        }
        if (!t.empty() && t.back() == '.') {
            t += "00";
        }
        while (t.size() > width) {
            t.erase(0, 1);
        }
        // Two decimals (a field too short to hold the point keeps what is left).
        std::size_t dot = t.find('.');
        while (dot != std::string::npos && dot + 3 < t.size()) {
            t.pop_back();
        }
        while (dot != std::string::npos && dot + 3 > t.size()) {
            t += '0';
        }
    }
    if (t.size() < width) {
        t.insert(0, width - t.size(), ' ');
    }
    return t;
}

void FormatNumberText(int kind) {
    const int fc = FieldCount();
    int field = 0;
    switch (kind) {
        case kPackedNumber:
            field = 3;
            break;
        case kRealNumber:
            field = 4;
            break;
        case kSpecNumber:
            field = fc;
            break;
        default:
            return;
    }
    if (field < 1 || field > fc) {
        return;
    }
    std::string& text = Editor().FieldText[field];
    if (Editor().HeldNoNumber[field] && IsBlank(text)) {
        text.clear();  // still no number: stays empty
        return;
    }
    text = NumberForm(text, FieldLength(field), kind);
}

std::string SettingsKey() {
    std::string key = TrimText(Editor().FieldText[1]);
    if (key.find('=') != std::string::npos || (!key.empty() && (key[0] == ';' || key[0] == '['))) {
        return {};
    }
    return key;
}

std::string FileDir() {
    const EditorState& e = Editor();
    const std::string name = TrimText(e.FieldText[1]);
    std::string found = platform::Cp437ToName(name);
    if (!name.empty() && !platform::PathExists(e.SourceDir + found)) {
        std::vector<platform::DirEntry> entries;
        if (platform::ListDirectory(e.SourceDir, entries)) {
            // The FILE text is code page 437; a host name matches as that text would read it.
            const std::string wanted = UpperCase(name);
            for (const platform::DirEntry& entry : entries) {
                if (UpperCase(platform::NameToCp437(entry.Name)) == wanted) {
                    found = entry.Name;
                    break;
                }
            }
        }
    }
    return WithSlash(e.SourceDir + found);
}

void LoadRecord() {
    EditorState& e = Editor();
    const int fc = FieldCount();
    e.RecordDir = e.SourceDir;
    e.InstallFile.clear();
    for (int i = 1; i <= kMaxFields; ++i) {
        e.FieldText[i].clear();
    }
    e.HeldNoNumber.fill(false);
    for (int i = 1; i <= fc; ++i) {
        e.FieldText[i] = DbfGetField(*e.Table, FieldName(i)).substr(0, kFieldTextMax);
        if (IsNumberField(i) && HoldsNoNumber(e.FieldText[i])) {
            e.HeldNoNumber[i] = true;
            e.FieldText[i].clear();
        }
    }
    e.RecordDeleted = e.Table->DeletionFlag == '*';
    e.SpecValue = fc > 0 ? SpecFromText(e.FieldText[fc]) : 0;
    const std::string key = SettingsKey();
    const bool split = (e.SpecValue & kSpecSplit) != 0;
    const bool install = (e.SpecValue & kSpecInstall) != 0;
    if (install && !key.empty() && IniIsOpen(e.Ini)) {
        e.InstallFile = IniReadValue(e.Ini, kInstallSection, key);
        (void)IniLastError(e.Ini);
    }
    if (IniIsOpen(e.Ini)) {
        if ((e.SpecValue & kSpecDirectory) != 0) {
            std::string v;
            if (!key.empty()) {
                v = HostSeparators(IniReadValue(e.Ini, kDirectoriesSection, key));
                (void)IniLastError(e.Ini);
            }
            if (v.empty()) {
                e.RecordDir = e.SourceDir;
            } else if (HasDrive(v) || v[0] == '/') {
                e.RecordDir = v;
            } else {
                e.RecordDir = e.SourceDir + v;
            }
        } else if (split || install) {
            e.RecordDir = FileDir();
        }
        e.RecordDir = WithSlash(e.RecordDir);
    } else if (split || install) {
        e.RecordDir = FileDir();
    }
    e.SpecBeforeInstall = e.SpecValue;
}

void DrawRecordFields() {
    EditorState& e = Editor();
    const int fc = FieldCount();
    const std::uint8_t field = FieldAttr();
    for (int i = 1; i <= fc; ++i) {
        PutText(kValueColumn, FieldRow(i), ShownFieldText(i), field);
    }
    const int directoryRow = DirectoryRow(fc);
    PutRun(kLineFirstColumn, directoryRow, kLineWidth, ' ', field);
    PutText(kLineFirstColumn, directoryRow,
            e.RecordDir.substr(0, static_cast<std::size_t>(kLineWidth)), field);
    const int installRow = InstallRow(fc);
    if ((e.SpecValue & kSpecInstall) != 0) {
        PutText(kLabelColumn, installRow, GetMessage(Message::kInstallationFile), kNormalAttr);
        PutRun(kLineFirstColumn, installRow, kLineWidth, ' ', field);
        PutText(kLineFirstColumn, installRow,
                e.InstallFile.substr(0, static_cast<std::size_t>(kLineWidth)), field);
    } else {
        PutRun(kLabelColumn, installRow, kLineLastColumn - kLabelColumn + 1, ' ', kNormalAttr);
    }
    platform::ConSetTextAttr(kNormalAttr);
}

void DrawSpecialRow() {
    EditorState& e = Editor();
    const int fc = FieldCount();
    if (fc < 1) {
        return;
    }
    for (std::size_t bit = 0; bit < kMarkColumns.size(); ++bit) {
        const bool set = (e.SpecValue >> bit & 1) != 0;
        const char mark = set ? (bit < 4 ? '*' : 'X') : ' ';
        PutText(kMarkColumns[bit], SpecialRow(fc), std::string(1, mark), kNormalAttr);
    }
    e.FieldText[fc] = SpecShownText(e.SpecValue);
    PutText(kValueColumn, LastFieldRow(fc), ShownFieldText(fc), FieldAttr());
    platform::ConSetTextAttr(kNormalAttr);
}

void StoreRecord() {
    EditorState& e = Editor();
    const int fc = FieldCount();
    if (!e.Table || fc < 1) {
        return;
    }
    NormaliseSpecText();
    FormatNumberText(kPackedNumber);
    FormatNumberText(kRealNumber);
    FormatNumberText(kSpecNumber);
    // A failed write (a full disk) must not pass for a stored record.
    bool written = true;
    for (int i = 1; i <= fc; ++i) {
        if (KeepsStoredBytes(i)) {
            continue;
        }
        DbfPutField(*e.Table, FieldName(i), e.FieldText[i]);
        written = written && DbfState().DbfStatus == 0;
    }
    if (!written) {
        MessageBox(GetMessage(Message::kRecordNotWritten));
    }
    const std::string key = SettingsKey();
    if (key.empty()) {
        return;
    }
    // The directory relative to SourceDir when it lies inside it; empty for SourceDir itself.
    std::string dir = e.RecordDir;
    if (dir.compare(0, e.SourceDir.size(), e.SourceDir) == 0) {
        dir.erase(0, e.SourceDir.size());
        if (!dir.empty() && dir[0] == '/') {
            dir.erase(0, 1);
        }
        if (!dir.empty()) {
            dir = WithSlash(dir);
        }
    }
    StoreEntry(kDirectoriesSection, key, (e.SpecValue & kSpecDirectory) != 0, dir);
    StoreEntry(kInstallSection, key, (e.SpecValue & kSpecInstall) != 0, e.InstallFile);
}

}  // namespace editor
