// A catalog shown in edit mode for the command tests, with helpers that run a command on
// scripted keys and keep what the screen showed while the command waited for each key.
#pragma once

#include <string>
#include <vector>

#include "editor/core/editor_state.h"
#include "editor/core/screens.h"
#include "table/dbf.h"
#include "tests/support/in_process_editor.h"

namespace commandstest {

using inprocess::Char;

inline std::vector<platform::BiosKey> Typed(const std::string& text, bool enter = true) {
    std::vector<platform::BiosKey> keys;
    for (char c : text)
        keys.push_back(Char(c));
    if (enter) keys.push_back(inprocess::kEnter);
    return keys;
}

class CommandsTest : public inprocess::InProcessEditor {
  protected:
    // records records F1..Fn named "Name <n>", shown in edit mode on record current.
    void Show(int records, std::uint32_t current = 1) {
        OpenCatalog(5, records);
        editor::DrawMainScreen();
        editor::Editor().CurrentRecord = current;
        editor::EnterEditMode();
    }
    void SetName(int n, const std::string& name) {
        DbfGoTo(*editor::Editor().Table, n);
        PutField(2, name);
    }
    // Runs command with keys; screens_[k] is row 13 (the dialogs' text row) as it stood
    // when key k was read.
    template <typename Command>
    void Run(Command command, std::vector<platform::BiosKey> keys) {
        rows13_.clear();
        inprocess::UseKeys(std::move(keys),
                           [this](int) { rows13_.push_back(inprocess::ScreenText(13, 2, 79)); });
        command();
    }
    // Whether some dialog row shown during the last Run held text.
    bool Showed(const std::string& text) const {
        for (const std::string& row : rows13_) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }
    static std::uint32_t Current() { return editor::Editor().CurrentRecord; }
    static std::string Counter() { return inprocess::ScreenText(2, 68, 72); }

    std::vector<std::string> rows13_;
};

}  // namespace commandstest
