#include "editor/commands/load/load_program_question.h"

#include <string>

#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr int kChoiceRow = 14;
// These columns follow from the text "Sfx  Install" drawn at column 35: Sfx fills 35 to 37, two
// spaces follow, and Install fills 40 to 46. A change of that text has to change them too.
constexpr int kSfxFirst = 35, kSfxLast = 37;
constexpr int kInstallFirst = 40, kInstallLast = 46;
constexpr int kSelectedFg = 8, kSelectedBg = 7;

void DrawQuestionBox() {
    const std::string& t = GetMessage(Message::kSaveAs);
    const int length = static_cast<int>(t.size());
    const int h = HalfLength(t);
    // A short question gets a fixed box, 33 to 48, so that the choices in columns 35 to 46 still
    // fit inside.
    if (length <= 12) {
        screen::DrawBox(33, 12, 48, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    } else {
        screen::DrawBox(38 - h, 12, 42 + h + length % 2, 15, kBoxFg, kBoxBg, kBoxMonoFg,
                        kBoxMonoBg);
    }
    const std::uint8_t attr = platform::ConTextAttr();
    PutText(41 - h, 13, t, attr);
    PutText(kSfxFirst, kChoiceRow, "Sfx  Install", attr);
    screen::HideCursor();
}

// Repaints both choices in the box colours first, which removes the earlier highlight, then marks
// the new one. Only attributes change, not the text.
void Select(bool install) {
    const bool mono = Editor().Monochrome;
    screen::PaintRowAttr(kChoiceRow, kSfxFirst, kInstallLast, mono ? kBoxMonoFg : kBoxFg,
                         mono ? kBoxMonoBg : kBoxBg);
    if (install) {
        screen::PaintRowAttr(kChoiceRow, kInstallFirst, kInstallLast, kSelectedFg, kSelectedBg);
    } else {
        screen::PaintRowAttr(kChoiceRow, kSfxFirst, kSfxLast, kSelectedFg, kSelectedBg);
    }
}

// With two choices, each arrow simply means the other one.
bool ArrowKey() {
    return keys::KeySet(keys::KeyLeft) || keys::KeySet(keys::KeyRight) ||
           keys::KeySet(keys::KeyUp) || keys::KeySet(keys::KeyDown);
}

}  // namespace

ProgramAnswer AskProgramKind() {
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    DrawQuestionBox();
    bool install = false;
    Select(install);
    ProgramAnswer answer = ProgramAnswer::kCancelled;
    for (;;) {
        // Flags left from the previous turn would otherwise be taken as a new key press.
        keys::ClearTurnKeys();
        keys::ReadKeyFlags();
        if (keys::KeySet(keys::KeyEsc)) {
            break;
        }
        if (ArrowKey()) {
            install = !install;
            Select(install);
            continue;
        }
        if (keys::KeySet(keys::KeyEnter) || keys::KeySet(keys::KeySpace)) {
            answer = install ? ProgramAnswer::kInstall : ProgramAnswer::kSfx;
            break;
        }
        // Only a typed letter answers: the scan code of an extended key (Delete is 53h, "S")
        // is no letter.
        if (keys::KeySet(keys::KeyPrintable)) {
            // Upper case lets s and i answer as well.
            const char letter =
                UpperCase(std::string(1, static_cast<char>(keys::LastKeyCode())))[0];
            if (letter == 'S') {
                answer = ProgramAnswer::kSfx;
                break;
            }
            if (letter == 'I') {
                answer = ProgramAnswer::kInstall;
                break;
            }
        }
    }
    screen::RestoreScreen(saved);
    return answer;
}

}  // namespace editor
