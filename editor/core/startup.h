// Start-up of the editor: command line, opening or creating the catalog with its start-up
// copies, the source directory, and the one way the program ends afterwards.
#pragma once

#include <string>
#include <vector>

namespace editor {

// WriteBannerAndCheckUsage's answer when the arguments name a catalog to open.
constexpr int kOpenTheCatalog = -1;

// The requests answered without a catalog, then the banner line and the usage test. An
// argument "--help" or "-h" writes the banner and the usage lines, "--version" the name and
// version; either returns exit code 0 (a catalog of such a name is given as "./--help").
// Without a catalog name the usage lines are written and 1 is returned; otherwise
// kOpenTheCatalog.
int WriteBannerAndCheckUsage(const std::vector<std::string>& args);

// Language switch, Monochrome, InsertMode, SearchText, then OpenCatalog with the last
// argument. Returns only when a catalog is open (the other endings end the program).
void ParseCommandLine(const std::vector<std::string>& args);

// Opens the catalog name (offering to create it when no file of that name exists), sets
// CatalogPath, BackupPath, SettingsPath, SettingsBackupPath and makes the start-up copies.
// Returns only when a catalog is open.
void OpenCatalog(const std::string& name);

// The catalog path for a name as typed: absolute, ".dbf" appended when the name has no
// ".dbf" extension (an existing file whose extension differs in case is found).
std::string CatalogPathFor(const std::string& name);
// Sets BackupPath, SettingsPath and SettingsBackupPath beside CatalogPath.
void FormCompanionPaths();
// Shows the "Creating backup..." box and makes both start-up copies (BackupMade,
// SettingsCopyMade).
void MakeStartupCopies();

// SourceDir from the settings file ([General] SrcDir), else the catalog's base name + "/".
void ReadSourceDir();
// Opens SettingsPath for reading. When it opens, SourceDir becomes its [General] SrcDir
// value; otherwise SourceDir keeps its value. An empty SourceDir becomes the settings file's
// base name + "/"; a "/" is appended when missing.
void OpenSettingsAndReadSourceDir();

// Closes the catalog, puts back the start-up copies, resets the screen and ends the program
// with exit code 0.
[[noreturn]] void DiscardAndExit();

// Ends the program with code after restoring the terminal (the start-up failures).
[[noreturn]] void EndProgram(int code);

}  // namespace editor
