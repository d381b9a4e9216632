/*
 * Checks the editor's message texts in language 1, English, and language 2, Slovak. One lookup is
 * given the language, the other takes it from UiLanguage in the shared editor state. A walk over
 * the numbered entries bounds their length, a sample table pins exact wording, and two long
 * questions get a wider limit of their own.
 */
#include <gtest/gtest.h>

#include "editor/core/editor_state.h"
#include "editor/core/messages.h"

namespace {

using editor::GetMessageIn;
using editor::Message;

// The message numbered n in the message table.
Message Numbered(int n) {
    return static_cast<Message>(n);
}

TEST(Messages, EveryTextFitsItsSlot) {
    for (int language = 1; language <= 2; ++language) {
        for (int n = 1; n <= editor::kMessageCount; ++n) {
            EXPECT_FALSE(GetMessageIn(language, Numbered(n)).empty()) << language << " " << n;
            EXPECT_LE(GetMessageIn(language, Numbered(n)).size(), 23u) << language << " " << n;
        }
    }
    // This entry has exactly 23 characters, so the limit above cannot be lowered without failing
    // here.
    EXPECT_EQ(GetMessageIn(2, Numbered(23)), "Stlac lubovolnu klavesu");
    EXPECT_EQ(GetMessageIn(2, Numbered(23)).size(), 23u);
}

TEST(Messages, SampleEntriesInBothLanguages) {
    struct Case {
        int N;
        const char* English;
        const char* Slovak;
    };
    const Case cases[] = {
        {1, "Database file:", "Databazovy subor:"},
        {6, "Error", "Chyba pri"},
        {16, "Yes", "Ano"},
        {17, "No", "Nie"},
        {24, "Add new record", "Pridat novy zaznam"},
        {26, "Instalation file", "Instalacny subor"},
        {30, "OS Shell", "OS Shell"},
        {37, "Creating backup...", "Vytvaram zalohu..."},
        {41, "Invalid record number", "Chybne cislo zaznamu"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetMessageIn(1, Numbered(c.N)), c.English);
        EXPECT_EQ(GetMessageIn(2, Numbered(c.N)), c.Slovak);
    }
}

TEST(Messages, GetMessageFollowsTheLanguage) {
    editor::Editor().UiLanguage = 2;
    EXPECT_EQ(editor::GetMessage(Message::kExit), "Koniec");
    editor::Editor().UiLanguage = 1;
    EXPECT_EQ(editor::GetMessage(Message::kExit), "Exit");
    // Number 0 and kEnd hold no text and yield an empty string.
    EXPECT_EQ(editor::GetMessage(Numbered(0)), "");
    EXPECT_EQ(editor::GetMessage(Message::kEnd), "");
}

TEST(Messages, LongTextsInBothLanguagesFitAQuestionBox) {
    for (const Message which : {Message::kKeepLastSession, Message::kPutBackFailed}) {
        for (int language = 1; language <= 2; ++language) {
            const std::string& text = GetMessageIn(language, which);
            EXPECT_FALSE(text.empty()) << language;
            // The text itself may have at most 75 characters, as the question mark takes the 76th.
            EXPECT_LE(text.size() + 1, 76u) << text;  // with its "?", inside columns 2 to 79
        }
        // An entry filled with the other language's text would still pass the length check, so the
        // two must differ.
        EXPECT_NE(GetMessageIn(1, which), GetMessageIn(2, which));
    }
}

}  // namespace
