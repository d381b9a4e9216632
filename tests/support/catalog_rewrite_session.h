// editzot in a pseudo-terminal on a catalog of numbered records, for the commands that
// rewrite the catalog (save, save as, delete, undo, sort) and the tests that read the result
// back: the catalog in a private directory (or on a small file system), the edit screen
// waited for, box answers, save as and quit. Used by tests/e2e_editor, tests/faults and
// tests/clients.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/editor_session.h"

namespace rewritee2e {

using namespace e2eeditor;

class CatalogRewriteSession : public EditorSession {
  protected:
    CatalogRewriteSession() : EditorSession("editzot_rewrite_e2e") {}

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

}  // namespace rewritee2e
