// Fixture of the save, delete and undo end-to-end tests: a catalog in a private directory
// (or on a small file system), editzot started on it in a pseudo-terminal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e_editor/editor_session.h"

namespace savee2e {

using namespace e2eeditor;

class SaveE2E : public EditorSession {
  protected:
    SaveE2E() : EditorSession("editzot_save_e2e") {}

    // A catalog of records records: FILE "F<n>", NAME "Name <n>", SPEC 2 (Zip).
    void MakeCatalog(int records, const std::string& name = "GAMES.DBF") {
        WriteCatalog(dir_ + name, 5, records, [](DbfTable& table, int n) {
            DbfPutField(table, "FILE", "F" + std::to_string(n));
            DbfPutField(table, "NAME", "Name " + std::to_string(n));
            DbfPutField(table, "SPEC", "  2");
        });
    }

    // Starts editzot in dir_ and waits for the edit screen (cursor on the NAME line).
    void Start(std::vector<std::string> args = {"GAMES"}) {
        ASSERT_NO_FATAL_FAILURE(Launch(std::move(args)));
        ASSERT_TRUE(T().WaitForText("\u2514")) << T().ScreenText();
        ASSERT_TRUE(T().WaitFor([&] { return T().CursorRow() == 4; })) << T().ScreenText();
    }

    // Answers a box's question and waits for the box to go.
    void Answer(const std::string& key, int column, const std::string& question) {
        ASSERT_TRUE(WaitAt(column, 13, question)) << T().ScreenText();
        T().Send(key);
        ASSERT_TRUE(WaitGone(column, 13, question)) << T().ScreenText();
    }
    // F10 and yes: the editor ends with code 0.
    void Quit(bool slovak = false) {
        T().Send(kF10);
        ASSERT_TRUE(T().WaitForText(slovak ? "Koniec?" : "Exit?")) << T().ScreenText();
        T().Send(slovak ? "a" : "y");
        ASSERT_EQ(T().WaitForExit(), 0);
    }
    // F2, the name box emptied and name typed, Enter.
    void SaveAs(const std::string& name) {
        T().Send(kF2);
        ASSERT_TRUE(T().WaitForText("Save file")) << T().ScreenText();
        for (int i = 0; i < 12; ++i) {
            T().Send(kBackspace);
        }
        T().Send(name);
        ASSERT_TRUE(T().WaitForText(name));
        T().Send(kEnter);
    }
};

}  // namespace savee2e
