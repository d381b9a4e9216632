/*
 * Takes the program from its arguments to an open, locked catalog with start-up copies, and holds
 * the two ways of ending it. ParseCommandLine fills the shared editor state and hands the last
 * argument to OpenCatalog, which creates, checks, opens and locks the file before it forms the
 * companion paths, offers recovery and makes new copies. That order matters, because the new
 * copies replace the old ones. EndProgram leaves the files as they are, while DiscardAndExit
 * renames the copies back over them.
 */
#include "editor/core/startup.h"

#include <cstdlib>

#include "editor/core/catalog_file.h"
#include "editor/core/catalog_lock.h"
#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/session_recovery.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/files.h"
#include "editor/screen/screen.h"
#include "editor/settings/ini_file.h"
#include "platform/console.h"
#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr const char* kBanner = "-= EditZOT v1.0b=-";
constexpr const char* kNameAndVersion = "editzot 1.0b";
constexpr const char* kUsage1 = " USAGE:  editzot.exe [-sk] filename[.dbf]";
constexpr const char* kUsage2 = "                       ^-slovenska verzia ";

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() &&
           UpperCase(text.substr(text.size() - suffix.size())) == UpperCase(suffix);
}

// Base name of path: the name part cut before its last dot.
std::string BaseName(const std::string& path) {
    std::string name = platform::NamePart(path);
    // Only the last dot counts: "a.b.dbf" gives "a.b", and a name without a dot stays whole.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

// The first steps of every ending: the catalog closed, break handling and text mode restored.
void CloseCatalogAndRestoreTerminal() {
    EditorState& e = Editor();
    // The table may be missing, since start-up can fail before one is open.
    if (e.Table) {
        DbfClose(*e.Table);
        e.Table.reset();
    }
    screen::RestoreBreak();
    platform::ConTextMode();
}

// The error line, then reason on a line of its own when there is one.
[[noreturn]] void FailOpen(Message verb, const std::string& reason = {}) {
    const EditorState& e = Editor();
    platform::ConWriteLn(GetMessage(Message::kError) + " " + GetMessage(verb) + " " +
                         e.CatalogPath + " !");
    if (!reason.empty()) {
        platform::ConWriteLn(reason);
    }
    EndProgram(1);
}

// The create question of a missing catalog: true for Y, false for N (or the end of input).
bool AskCreate() {
    const EditorState& e = Editor();
    platform::ConWrite(GetMessage(Message::kError) + " " + GetMessage(Message::kOpening) + " " +
                       e.CatalogPath + " !  " + GetMessage(Message::kCreate) + "? [Y|N]");
    while (true) {
        const int key = platform::ReadAnswerKey();
        // The end of input counts as N; without this test the loop would wait forever for a
        // letter. Other keys are ignored.
        if (key < 0) {
            platform::ConWriteLn();
            return false;
        }
        const char c = static_cast<char>(key);
        if (c == 'Y' || c == 'y' || c == 'N' || c == 'n') {
            platform::ConWriteLn(std::string(1, c));
            return c == 'Y' || c == 'y';
        }
    }
}

void CreateCatalog() {
    EditorState& e = Editor();
    DbfTable table;
    FillCatalogTable(table, kCatalogDefaultInfo);
    DbfCreate(table, e.CatalogPath);
    if (DbfState().DbfStatus != 0) {
        FailOpen(Message::kCreating);
    }
    DbfClose(table);
    // The status is tested again after closing, so that a failure reported only then does not pass
    // for a created catalog.
    if (DbfState().DbfStatus != 0) {
        FailOpen(Message::kCreating);
    }
}

}  // namespace

int WriteBannerAndCheckUsage(const std::vector<std::string>& args) {
    // Every argument is looked at before the banner is written, so "-sk --version" answers with
    // the version alone.
    for (const std::string& arg : args) {
        // Answers to a request end their lines as this host's text does.
        if (arg == "--help" || arg == "-h") {
            platform::ConWrite(std::string(kBanner) + "\n" + kUsage1 + "\n" + kUsage2 + "\n");
            return 0;
        }
        if (arg == "--version") {
            platform::ConWrite(std::string(kNameAndVersion) + "\n");
            return 0;
        }
    }
    platform::ConWriteLn(kBanner);
    // A lone "-sk" is a switch without a catalog, so it gets the usage lines just as an empty
    // command line does.
    if (args.empty() || (args.size() == 1 && args[0] == "-sk")) {
        platform::ConWriteLn(kUsage1);
        platform::ConWriteLn(kUsage2);
        return 1;
    }
    return kOpenTheCatalog;
}

void ParseCommandLine(const std::vector<std::string>& args) {
    EditorState& e = Editor();
    e.UiLanguage = 1;
    e.InsertMode = false;
    e.SearchText.clear();
    // The switch is recognised only as the first argument. The value 2 selects the language it
    // stands for, and 1 is the default.
    if (!args.empty() && args[0] == "-sk") {
        e.UiLanguage = 2;
    }
    e.Monochrome = screen::DetectMonochrome();
    platform::SetMonochromeOutput(e.Monochrome);
    // The last argument wins: "-sk a b" opens b. Returning here means that the catalog is open, so
    // the state above has to be set first.
    OpenCatalog(args.empty() ? std::string() : args.back());
}

std::string CatalogPathFor(const std::string& name) {
    std::string path = platform::AbsolutePath(name);
    // The comparison ignores case, so "ZOT.DBF" is kept as typed, while "zot" becomes "zot.dbf".
    if (EndsWithNoCase(platform::NamePart(path), ".dbf")) {
        return path;
    }
    return platform::WithExtension(path, ".dbf");
}

void FormCompanionPaths() {
    EditorState& e = Editor();
    const std::string stem = platform::DirectoryPart(e.CatalogPath) + BaseName(e.CatalogPath);
    e.SettingsPath = platform::WithExtension(stem, ".ini");
    e.BackupPath = platform::WithExtension(stem, ".bak");
    e.SettingsBackupPath = e.SettingsPath;
    // The last letter of the extension is replaced, so "zot.ini" has its copy in "zot.in$".
    e.SettingsBackupPath.back() = '$';
}

void MakeStartupCopies() {
    EditorState& e = Editor();
    const std::string& s = GetMessage(Message::kCreatingBackup);
    const int length = static_cast<int>(s.size());
    const int h = length / 2;
    // The box follows the length of the message, with one blank column on each side. For 18
    // characters h is 9: the box spans columns 29 to 50 and the text 31 to 48.
    screen::DrawBox(38 - h, 12, length - h + 41, 14, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    PutText(40 - h, 13, s, platform::ConTextAttr());
    screen::HideCursor();
    // The flag is set only by a completed copy. DiscardAndExit relies on it, so that a partial
    // backup is not renamed over the catalog.
    e.BackupMade =
        screen::CopyFile(false, 0, 0, 0, 0, 0, e.CatalogPath, e.BackupPath) == screen::kCopyDone;
    e.SettingsCopyMade = false;
    if (platform::PathExists(e.SettingsPath)) {
        e.SettingsCopyMade = screen::CopyFile(false, 0, 0, 0, 0, 0, e.SettingsPath,
                                              e.SettingsBackupPath) == screen::kCopyDone;
    }
    // A failed backup is reported but does not stop the session; DiscardAndExit then leaves the
    // catalog as it is.
    if (!e.BackupMade) {
        MessageBox(GetMessage(Message::kBackupFailed));
    }
}

void OpenCatalog(const std::string& name) {
    EditorState& e = Editor();
    e.CatalogPath = CatalogPathFor(name);
    // Only a missing file is offered for creation: creating over an existing file would
    // destroy it.
    if (!platform::PathExists(e.CatalogPath)) {
        if (!AskCreate()) {
            EndProgram(0);
        }
        CreateCatalog();
    }
    // A catalog that was just created passes through the same check as an existing one.
    if (const CatalogCheck check = CheckCatalogFile(e.CatalogPath);
        check.Problem != CatalogProblem::kNone) {
        FailOpen(Message::kOpening, CatalogProblemText(check));
    }
    e.Table = std::make_unique<DbfTable>();
    DbfOpen(*e.Table, e.CatalogPath);
    if (DbfState().DbfStatus != 0) {
        // Dropped before FailOpen, whose ending would otherwise close a table that never opened.
        e.Table.reset();
        FailOpen(Message::kOpening);
    }
    // A second editor on the same catalog would overwrite the first one's start-up copies.
    if (!LockCatalog(e.CatalogPath)) {
        e.Table.reset();
        platform::ConWriteLn(GetMessage(Message::kError) + " " + GetMessage(Message::kOpening) +
                             " " + e.CatalogPath + " !");
        platform::ConWriteLn(GetMessage(Message::kCatalogInUse));
        EndProgram(1);
    }
    // The paths are needed by the recovery question and by the copies. Both come after the lock,
    // because the copies of a running editor would look like those of a dead session.
    FormCompanionPaths();
    screen::DisableBreak();
    // Copies left by a session that did not end hold its saved state: the user decides
    // before the start-up copies replace them.
    if (!OfferSessionRecovery()) {
        EndProgram(1);
    }
    MakeStartupCopies();
}

void ReadSourceDir() {
    // Cleared first, because a settings file that does not open leaves the value alone; the
    // default below then applies instead of an earlier directory.
    Editor().SourceDir.clear();
    OpenSettingsAndReadSourceDir();
}

void OpenSettingsAndReadSourceDir() {
    EditorState& e = Editor();
    IniOpen(e.Ini, e.SettingsPath, false);
    if (!IniLastError(e.Ini)) {
        e.SourceDir = IniReadValue(e.Ini, "General", "SrcDir");
        (void)IniLastError(e.Ini);
        // Backslashes become slashes before the last character is tested, so "C:\ARC\" ends as
        // "C:/ARC/" without a second slash.
        for (char& c : e.SourceDir) {
            if (c == '\\') {
                c = '/';
            }
        }
    }
    if (e.SourceDir.empty()) {
        // The default is a relative directory: for "/d/zot.ini" it is "zot/".
        e.SourceDir = BaseName(e.SettingsPath) + "/";
    } else if (e.SourceDir.back() != '/') {
        e.SourceDir += '/';
    }
}

void DiscardAndExit() {
    EditorState& e = Editor();
    // The catalog and then the settings file are closed before the copies are renamed over them.
    CloseCatalogAndRestoreTerminal();
    IniClose(e.Ini);
    // A file put in the catalog's place by someone else is not overwritten by the copy.
    if (e.BackupMade && !CatalogReplaced(e.CatalogPath)) {
        (void)platform::RenameFile(e.BackupPath, e.CatalogPath);
    }
    // The settings copy goes back even when the catalog was replaced by someone else, as the two
    // are judged separately.
    if (e.SettingsCopyMade) {
        (void)platform::RenameFile(e.SettingsBackupPath, e.SettingsPath);
    }
    std::exit(0);
}

void EndProgram(int code) {
    // std::exit does not destroy the callers' local objects, so the table and the terminal are
    // dealt with explicitly first.
    CloseCatalogAndRestoreTerminal();
    std::exit(code);
}

}  // namespace editor
