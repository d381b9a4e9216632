/*
 * Shows the two help pages in turn over the saved screen, waiting for a key after each, then puts
 * the old screen and cursor back. The frame, title and key prompt are drawn once.
 */
#include "editor/commands/commands.h"
#include "editor/commands/help/help_pages.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/layout.h"
#include "editor/core/messages.h"
#include "editor/core/screens.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/dir.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr const char* kTitle = "EditZOT v";
constexpr const char* kVersion = "1.0b";
constexpr int kFreeMemoryRow = 7;

void DrawPage(int page) {
    for (const HelpLine& line : HelpPage(Editor().UiLanguage, page)) {
        std::string text = line.Text;
        // The page is tested too, because row 7 of page 2 is an ordinary key line.
        if (page == 1 && line.Row == kFreeMemoryRow) {
            text += std::to_string(platform::AvailableMemoryKb()) + " KB";
        }
        const int column = line.Centred ? 40 - HalfLength(text) : 3;
        PutText(column, line.Row, text, kNormalAttr);
    }
}

void WaitForKey() {
    screen::HideCursor();
    keys::ReadKeyFlags();
}

}  // namespace

void ShowHelp() {
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    DrawFrame();
    PutText(34, 2, std::string(kTitle) + kVersion, kNormalAttr);
    PutText(75, 23, "1/2", kNormalAttr);
    const std::string& pressKey = GetMessage(Message::kPressAnyKey);
    PutText(40 - HalfLength(pressKey), 24, pressKey + "...", kNormalAttr);
    DrawPage(1);
    WaitForKey();

    // Page 1 reaches row 22 but page 2 ends at row 21, so without clearing, old text would remain.
    ClearRows(kWorkFirstRow, kWorkLastRow);
    PutText(75, 23, "2/2", kNormalAttr);
    DrawPage(2);
    WaitForKey();

    // The key that closed the help must not stay set for the caller.
    keys::ClearAllKeys();
    screen::RestoreScreen(saved);
    RestoreCursor();
}

}  // namespace editor
