// The catalog commands of the main loop. Each runs to completion inside its turn, with its
// own dialogs, and ends with the cursor put back and all key flags cleared.
#pragma once

namespace editor {

// Ctrl+D: asks, then removes the current record by rewriting the catalog without it.
void DeleteRecord();
// Ctrl+U: asks, then puts back the start-up copies of the catalog and settings file.
void UndoAllChanges();
// Ctrl+F or Alt+F7: asks for a text and shows the next record holding it.
void FindRecord();
// Ctrl+G: asks for a record number and shows that record.
void GoToRecord();
// Ctrl+L (edit mode): fills the record from an archive chosen in the file picker.
void LoadFromArchive();
// F3: gives up the open catalog and opens another chosen in the file picker.
void LoadCatalog();
// F2: saves under the same or another name and renews the start-up copies.
void SaveCatalog();
// Ctrl+S: sorts the catalog by a chosen field.
void SortCatalog();
// F1: the two help pages.
void ShowHelp();
// F5: runs the command interpreter until the user leaves it.
void RunShell();
// Ctrl+I: runs the system text editor on the settings file.
void EditSettings();

}  // namespace editor
