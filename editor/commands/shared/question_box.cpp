/*
 * Draws the yes/no question box over a saved screen, and refreshes the record counter.
 */
#include "editor/commands/shared/question_box.h"

#include "editor/core/dialogs.h"
#include "editor/core/draw.h"
#include "editor/core/editor_state.h"
#include "editor/core/messages.h"
#include "editor/core/screens.h"
#include "editor/screen/screen.h"
#include "platform/console.h"
#include "text/text.h"

namespace editor {

bool AskInQuestionBox(const std::string& question) {
    const int length = static_cast<int>(question.size());
    const int h = HalfLength(question);
    const int yes = static_cast<int>(GetMessage(Message::kYes).size());
    const int no = static_cast<int>(GetMessage(Message::kNo).size());
    screen::ScreenBuffer saved;
    screen::SaveScreen(saved);
    // The buttons need yes + no + 10 columns. With sizes 3 and 2, questions under 11 characters
    // get this fixed 15-column box; longer ones get length + 4, which is also 15 at length 11.
    if (length < yes + no + 6) {
        screen::DrawBox(36 - no, 12, yes + 45, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    } else {
        screen::DrawBox(39 - h, 12, length - h + 42, 15, kBoxFg, kBoxBg, kBoxMonoFg, kBoxMonoBg);
    }
    PutText(41 - h, 13, question, platform::ConTextAttr());
    const bool answer = AskYesNo();
    screen::RestoreScreen(saved);
    return answer;
}

void ShowChangedRecordCounter() {
    // The blanks erase old digits, which a shorter number would otherwise leave standing.
    PutText(68, 2, "     /     ", kNormalAttr);
    ShowRecordCount();
}

}  // namespace editor
