#include "editor/app/main_loop.h"

#include <span>

#include "editor/commands/commands.h"
#include "editor/commands/quit/quit.h"
#include "editor/core/editor_state.h"
#include "editor/core/list_mode.h"
#include "editor/core/screens.h"
#include "editor/editing/editing.h"
#include "editor/keys/key_flags.h"
#include "editor/keys/key_table.h"

namespace editor {

namespace {

using keys::After;
using keys::KeyRow;
using keys::RunKeyTable;

void SwitchMode() {
    if (Editor().EditMode) {
        EnterListMode();
    } else {
        EnterEditMode();
    }
}

// The key tables of edit mode's zones, edit mode and the commands of both modes, in their
// fixed order (list mode's moves are in list_mode.cpp).

// Edit mode, the fields.
constexpr KeyRow kFieldZoneKeys[] = {
    {keys::KeyPrintable, TypeFieldChar},
    {keys::KeyEnter, NextField},
    {keys::KeyUp, MoveUp},
    {keys::KeyDown, MoveDown},
    {keys::KeyLeft, MoveLeft},
    {keys::KeyRight, MoveRight},
    {keys::KeyEnd, FieldEnd},
    {keys::KeyHome, FieldHome},
    {keys::KeyBackspace, FieldBackspace},
    {keys::KeyDel, FieldDelete},
    {keys::KeyIns, ToggleInsertMode},
    {keys::KeyCtrlDel, ClearField},
};

// Edit mode, the special values.
constexpr KeyRow kSpecialZoneKeys[] = {
    {keys::KeyLeft, keys::KeyUp, PreviousMark},
    {keys::KeyRight, keys::KeyDown, NextMark},
    {keys::KeySpace, keys::KeyEnter, ToggleSpecial},
};

// Edit mode, the directory and installation lines.
constexpr KeyRow kLineZoneKeys[] = {
    {keys::KeyPrintable, LineType}, {keys::KeyBackspace, LineBackspace},
    {keys::KeyDel, LineDelete},     {keys::KeyCtrlDel, LineClear},
    {keys::KeyLeft, LineLeft},      {keys::KeyRight, LineRight},
    {keys::KeyHome, LineHome},      {keys::KeyEnd, LineEnd},
};

// Edit mode, every zone (after the zone's own keys).
constexpr KeyRow kEditModeKeys[] = {
    {keys::KeyPgDn, NextRecord},     {keys::KeyPgUp, PreviousRecord},
    {keys::KeyCtrlPgDn, LastRecord}, {keys::KeyCtrlPgUp, FirstRecord},
    {keys::KeyTab, NextZone},        {keys::KeyCtrlL, LoadFromArchive, After::kClearFlags},
};

// Both modes, after the mode's keys. (F10 is a turn key and needs no clearing; clearing it
// with Alt+X changes nothing.)
constexpr KeyRow kCommandKeys[] = {
    {keys::KeyCtrlI, EditSettings, After::kClearAllKeys},
    {keys::KeyCtrlD, DeleteRecord, After::kClearFlags},
    {keys::KeyCtrlU, UndoAllChanges, After::kClearFlags},
    {keys::KeyCtrlS, SortCatalog, After::kClearFlags},
    {keys::KeyCtrlG, GoToRecord, After::kClearFlags},
    {keys::KeyAltF7, keys::KeyCtrlF, FindRecord, After::kClearFlags},
    {keys::KeyF1, ShowHelp},
    {keys::KeyF2, SaveCatalog},
    {keys::KeyF3, LoadCatalog},
    {keys::KeyF4, SwitchMode},
    {keys::KeyF5, RunShell},
    {keys::KeyF10, keys::KeyAltX, ConfirmQuit, After::kClearFlags},
};

std::span<const KeyRow> ZoneKeys(int zone) {
    switch (zone) {
        case kZoneFields:
            return kFieldZoneKeys;
        case kZoneSpecial:
            return kSpecialZoneKeys;
        case kZoneDirectory:
        case kZoneInstall:
            return kLineZoneKeys;
        default:
            return {};
    }
}

}  // namespace

void MainLoopTurn() {
    keys::ClearTurnKeys();
    keys::ReadKeyFlags();
    Editor().LastKeyText = std::string(1, static_cast<char>(keys::LastKeyCode()));
    if (Editor().EditMode) {
        RunKeyTable(ZoneKeys(Editor().EditZone));
        RunKeyTable(kEditModeKeys);
    } else {
        HandleListKeys();
    }
    RunKeyTable(kCommandKeys);
}

void RunMainLoop() {
    while (true) {
        MainLoopTurn();
    }
}

}  // namespace editor
