#include "editor/app/main_loop.h"

#include "editor/commands/commands.h"
#include "editor/commands/quit.h"
#include "editor/core/editor_state.h"
#include "editor/core/list_mode.h"
#include "editor/core/screens.h"
#include "editor/editing/editing.h"
#include "editor/keys/key_flags.h"

namespace editor {

namespace {

using keys::KeySet;

void FieldZoneKeys() {
    if (KeySet(keys::KeyPrintable)) TypeFieldChar();
    if (KeySet(keys::KeyEnter)) NextField();
    if (KeySet(keys::KeyUp)) MoveUp();
    if (KeySet(keys::KeyDown)) MoveDown();
    if (KeySet(keys::KeyLeft)) MoveLeft();
    if (KeySet(keys::KeyRight)) MoveRight();
    if (KeySet(keys::KeyEnd)) FieldEnd();
    if (KeySet(keys::KeyHome)) FieldHome();
    if (KeySet(keys::KeyBackspace)) FieldBackspace();
    if (KeySet(keys::KeyDel)) FieldDelete();
    if (KeySet(keys::KeyIns)) ToggleInsertMode();
    if (KeySet(keys::KeyCtrlDel)) ClearField();
}

void SpecialZoneKeys() {
    if (KeySet(keys::KeyLeft) || KeySet(keys::KeyUp)) PreviousMark();
    if (KeySet(keys::KeyRight) || KeySet(keys::KeyDown)) NextMark();
    if (KeySet(keys::KeySpace) || KeySet(keys::KeyEnter)) ToggleSpecial();
}

void LineZoneKeys() {
    if (KeySet(keys::KeyPrintable)) LineType();
    if (KeySet(keys::KeyBackspace)) LineBackspace();
    if (KeySet(keys::KeyDel)) LineDelete();
    if (KeySet(keys::KeyCtrlDel)) LineClear();
    if (KeySet(keys::KeyLeft)) LineLeft();
    if (KeySet(keys::KeyRight)) LineRight();
    if (KeySet(keys::KeyHome)) LineHome();
    if (KeySet(keys::KeyEnd)) LineEnd();
}

void EditModeKeys() {
    switch (Editor().EditZone) {
        case kZoneFields:
            FieldZoneKeys();
            break;
        case kZoneSpecial:
            SpecialZoneKeys();
            break;
        case kZoneDirectory:
        case kZoneInstall:
            LineZoneKeys();
            break;
        default:
            break;
    }
    if (KeySet(keys::KeyPgDn)) NextRecord();
    if (KeySet(keys::KeyPgUp)) PreviousRecord();
    if (KeySet(keys::KeyCtrlPgDn)) LastRecord();
    if (KeySet(keys::KeyCtrlPgUp)) FirstRecord();
    if (KeySet(keys::KeyTab)) NextZone();
    if (KeySet(keys::KeyCtrlL)) {
        LoadFromArchive();
        keys::ClearKey(keys::KeyCtrlL);
    }
}

void CommandKeys() {
    if (KeySet(keys::KeyCtrlI)) {
        EditSettings();
        keys::ClearAllKeys();
    }
    if (KeySet(keys::KeyCtrlD)) {
        DeleteRecord();
        keys::ClearKey(keys::KeyCtrlD);
    }
    if (KeySet(keys::KeyCtrlU)) {
        UndoAllChanges();
        keys::ClearKey(keys::KeyCtrlU);
    }
    if (KeySet(keys::KeyCtrlS)) {
        SortCatalog();
        keys::ClearKey(keys::KeyCtrlS);
    }
    if (KeySet(keys::KeyCtrlG)) {
        GoToRecord();
        keys::ClearKey(keys::KeyCtrlG);
    }
    if (KeySet(keys::KeyAltF7) || KeySet(keys::KeyCtrlF)) {
        FindRecord();
        keys::ClearKey(keys::KeyAltF7);
        keys::ClearKey(keys::KeyCtrlF);
    }
    if (KeySet(keys::KeyF1)) ShowHelp();
    if (KeySet(keys::KeyF2)) SaveCatalog();
    if (KeySet(keys::KeyF3)) LoadCatalog();
    if (KeySet(keys::KeyF4)) {
        if (Editor().EditMode) {
            EnterListMode();
        } else {
            EnterEditMode();
        }
    }
    if (KeySet(keys::KeyF5)) RunShell();
    if (KeySet(keys::KeyF10) || KeySet(keys::KeyAltX)) {
        ConfirmQuit();
        keys::ClearKey(keys::KeyAltX);
    }
}

}  // namespace

void MainLoopTurn() {
    keys::ClearTurnKeys();
    keys::ReadKeyFlags();
    Editor().LastKeyText = std::string(1, static_cast<char>(keys::LastKeyCode()));
    if (Editor().EditMode) {
        EditModeKeys();
    } else {
        HandleListKeys();
    }
    CommandKeys();
}

void RunMainLoop() {
    while (true) {
        MainLoopTurn();
    }
}

}  // namespace editor
