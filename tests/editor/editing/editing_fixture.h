// A catalog of five INFO fields (fc = 12: fields on rows 4..15, special values on row 17,
// directory line 18, installation file line 19) shown in edit mode, with helpers that run
// the handlers as the main loop does.
#pragma once

#include <string>

#include "editor/core/editor_state.h"
#include "editor/core/screens.h"
#include "editor/editing/editing.h"
#include "table/dbf.h"
#include "tests/support/in_process_editor.h"

namespace editingtest {

inline constexpr int kSpecRow = 15;
inline constexpr int kSpecialRow = 17;
inline constexpr int kDirectoryRow = 18;
inline constexpr int kInstallRow = 19;

class EditingTest : public inprocess::InProcessEditor {
  protected:
    // records records F1..Fn; SourceDir is dir_ + "SRC/" through the settings file, which
    // holds extra after its [General] section.
    void Show(int records, const std::string& extra = {}) {
        WriteSettings("[General]\r\nSrcDir=" + dir_ + "SRC\r\n" + extra);
        OpenCatalog(5, records);
        editor::DrawMainScreen();
        editor::EnterEditMode();
    }
    // Sets field i of record n in the file (before Show's drawing, or reload afterwards).
    void SetField(int n, int i, const std::string& value) {
        DbfGoTo(*editor::Editor().Table, n);
        PutField(i, value);
    }
    // Shows record n again from the file.
    void Reload(int n) {
        editor::Editor().CurrentRecord = static_cast<std::uint32_t>(n);
        editor::EnterEditMode();
    }
    static void At(int column, int row) {
        editor::Editor().CursorColumn = column;
        editor::Editor().CursorRow = row;
        platform::ConGotoXY(column, row);
    }
    // Types text key by key into the zone's handler.
    static void Type(const std::string& text) {
        for (char c : text) {
            editor::Editor().LastKeyText = std::string(1, c);
            if (editor::Editor().EditZone == editor::kZoneFields) {
                editor::TypeFieldChar();
            } else {
                editor::LineType();
            }
        }
    }
    static std::string Row(int row, int first, int last) {
        return inprocess::ScreenText(row, first, last);
    }
    static void ExpectCursor(int column, int row) {
        EXPECT_EQ(editor::Editor().CursorColumn, column);
        EXPECT_EQ(editor::Editor().CursorRow, row);
        EXPECT_EQ(platform::ConWhereX(), column);
        EXPECT_EQ(platform::ConWhereY(), row);
    }
    // Field i of record n as stored in the catalog file.
    static std::string Stored(int n, int i) {
        const DbfTable& t = *editor::Editor().Table;
        const DbfField& f = t.Fields[static_cast<std::size_t>(i - 1)];
        const std::size_t at =
            t.DataStart + static_cast<std::size_t>(n - 1) * t.RecordSize + f.Offset;
        return inprocess::ReadFile(editor::Editor().CatalogPath).substr(at, f.Length);
    }
    std::string Settings() { return inprocess::ReadFile(dir_ + "GAMES.ini"); }
    std::string SettingsHead() { return "[General]\r\nSrcDir=" + dir_ + "SRC\r\n"; }
};

}  // namespace editingtest
