// The two full screens: frame, header line, edit screen, list screen, F-key bars, the record
// counter and the add-record question.
#pragma once

namespace editor {

// Clears the whole screen (1Eh) and draws the frame with its two separators.
void DrawFrame();
// DrawFrame, the header line, HideCursor.
void DrawMainScreen();
// Writes the header's file name and record count (row 2), as DrawMainScreen does.
void DrawHeaderLine();
// Switches to edit mode and draws CurrentRecord; on an empty catalog asks to add a record
// and ends the program through DiscardAndExit when declined.
void EnterEditMode();
// Switches to list mode (storing the record when coming from edit mode) and draws the list
// around CurrentRecord. An empty catalog goes to EnterEditMode instead.
void EnterListMode();
// Draws the screen of the current mode again: EnterEditMode in edit mode, else EnterListMode.
void RedrawCurrentMode();
// Writes the F-key bar of the current mode on row 24.
void DrawFKeyBar();
// Rewrites CurrentRecord in the header line (columns 68..72).
void ShowCurrentNumber();
// Writes "/" and the record count from column 73 of row 2, then ShowCurrentNumber.
void ShowRecordCount();
// Loads the table's current record into the edit state and draws its fields and special row.
void LoadAndDrawRecord();
// Puts the cursor at the start of row's value (kValueColumn) in the fields zone.
void PlaceCursorInFields(int row);
// Edit mode after a move to CurrentRecord, the table positioned on it: draws the record and
// its number, and puts the cursor on the NAME row.
void ShowRecordMovedTo();
// Asks whether to add a record; on yes appends a blank record and shows it.
void OfferNewRecord();
// Column where the F-key bar of the current mode starts.
int FKeyBarColumn();

}  // namespace editor
