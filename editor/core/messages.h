// The editor's interface texts in English and Slovak, reached by name.
#pragma once

#include <cstdint>
#include <string>

#include "editor/core/catalog_file.h"

namespace editor {

// Every text the editor shows. The first kMessageCount carry the numbers of the editor's
// message table (1..41), each at most 23 characters; the ones after them are longer.
enum class Message : std::uint8_t {
    kDatabaseFile = 1,     // "Database file:"
    kRecordLabel,          // "Record:"
    kHelp,                 // "Help"
    kSave,                 // "Save"
    kExit,                 // "Exit"
    kError,                // "Error"
    kOpening,              // "opening"
    kCreating,             // "creating"
    kCreate,               // "Create"
    kSort,                 // "Sort"
    kBy,                   // "by"
    kSorting,              // "Sorting..."
    kAllChanges,           // "all changes"
    kOverwrite,            // "Overwrite"
    kUndo,                 // "Undo"
    kYes,                  // "Yes"
    kNo,                   // "No"
    kCancel,               // "Cancel"
    kList,                 // "List"
    kEdit,                 // "Edit"
    kSearch,               // "Search"
    kGoTo,                 // "Go to"
    kPressAnyKey,          // "Press any key"
    kAddNewRecord,         // "Add new record"
    kSourceDirectory,      // "Source directory"
    kInstallationFile,     // "Instalation file"
    kDelete,               // "Delete"
    kLoad,                 // "Load"
    kFile,                 // "file"
    kOsShell,              // "OS Shell"
    kTypeExitToReturn,     // "Type Exit to return"
    kRecord,               // "record"
    kTextToFind,           // "Text to find"
    kNoMatchFound,         // "No match found"
    kDeleting,             // "Deleting"
    kNotEnoughMemory,      // "Not enough memory!"
    kCreatingBackup,       // "Creating backup..."
    kSaving,               // "Saving..."
    kProcess,              // "Process"
    kSaveAs,               // "Save as:"
    kInvalidRecordNumber,  // "Invalid record number"

    // Questions and failures.
    kKeepLastSession,   // the recovery question at start-up (a "?" follows)
    kPutBackFailed,     // the saved state could not be put back
    kCatalogInUse,      // another editor holds the catalog
    kBackupFailed,      // the start-up copies could not be made or renewed
    kRecordNotWritten,  // a record write failed (a full disk)
    kSortFailed,        // the sort failed; the catalog is unchanged
    kSaveFailed,        // the copy under the chosen name failed; nothing is saved
    kReopenFailed,      // the catalog cannot be opened again; the editor ends
    kDeleteFailed,      // the rewrite failed; the catalog is unchanged
    kUndoFailed,        // a start-up copy could not be put back
    kCompanionName,     // the chosen name is one of the open catalog's own files

    // Why a file is no catalog; "%s" stands for a field name, "%d" for a number.
    kProblemMissing,
    kProblemCannotOpen,
    kProblemNotATable,
    kProblemFieldMissing,
    kProblemFieldOutOfPlace,
    kProblemSpecNotLast,
    kProblemTooManyFields,
    kProblemTooManyRecords,

    kEnd  // one past the last text; names none
};

// The messages numbered 1..kMessageCount in the message table.
inline constexpr int kMessageCount = static_cast<int>(Message::kInvalidRecordNumber);

// The text of which in the language chosen by UiLanguage; empty for a value that names none.
const std::string& GetMessage(Message which);
// The text of which in language (1 English, 2 Slovak).
const std::string& GetMessageIn(int language, Message which);

// The line under an open error that says why the file is no catalog, in the language chosen
// by UiLanguage ("The field SPEC is missing."); empty when there is no problem.
std::string CatalogProblemText(const CatalogCheck& check);
// The same in language (1 English, 2 Slovak).
std::string CatalogProblemTextIn(int language, const CatalogCheck& check);

}  // namespace editor
