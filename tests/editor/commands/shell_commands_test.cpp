/*
 * Checks which programs the editor tries for editing its settings and for a shell, in what order,
 * and what the screen shows before and after they run. The fixture points PATH at an empty
 * directory and clears the variables that name programs, so a test finds only what it installs
 * there. Small scripts take the place of real programs and write their tag and arguments to one
 * file, which the test reads back. Where no program starts, a key hook reads the error text while
 * the editor waits for a key.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "commands_fixture.h"
#include "editor/commands/commands.h"
#include "editor/commands/shell/shell_programs.h"
#include "editor/core/draw.h"
#include "editor/keys/key_flags.h"
#include "editor/screen/screen.h"
#include "platform/dir.h"

namespace {

using commandstest::CommandsTest;
using editor::ChildCommand;
using editor::Editor;

// Sets or removes environment variables for one test and puts them back afterwards.
class Environment {
  public:
    // Only the first change of a name saves its old value. SetUp clears VISUAL and a test then
    // sets it, and that second call must not save the test's own state as the old one. A null
    // value removes the variable.
    void Set(const char* name, const char* value) {
        if (saved_.count(name) == 0) {
            const char* old = std::getenv(name);
            // The text is copied because a later setenv may invalidate the pointer from getenv. An
            // empty optional means "was not set", which differs from an empty value.
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::map<std::string, std::optional<std::string>> saved_;
};

class ShellTest : public CommandsTest {
  protected:
    void SetUp() override {
        CommandsTest::SetUp();
        bin_ = dir_ + "bin/";
        std::error_code ec;
        std::filesystem::create_directories(bin_, ec);
        ASSERT_FALSE(ec);
        // PATH is replaced, not extended, so programs of the host cannot be picked up. The scripts
        // still run because they name /bin/sh by its full path.
        env_.Set("PATH", bin_.c_str());
        for (const char* name : {"VISUAL", "EDITOR", "COMSPEC", "comspec", "SHELL"}) {
            env_.Set(name, nullptr);
        }
    }
    // A program that writes its name tag and arguments, one a line, into dir_/out.
    std::string Program(const std::string& path, const std::string& tag) {
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is run. Each run truncates the output file, which therefore holds the last
        // program's output only.
        std::ofstream(path) << "#!/bin/sh\n{ echo " << tag
                            << "; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" << dir_
                            << "out'\n";
        chmod(path.c_str(), 0755);
        return path;
    }
    std::string Out() const {
        std::ifstream in(dir_ + "out");
        std::stringstream text;
        text << in.rdbuf();
        return in ? text.str() : "<none>";
    }

    std::string bin_;
    Environment env_;
};

TEST_F(ShellTest, SettingsEditorCandidatesInOrder) {
    // Runs of blanks separate the words and add no empty arguments. The settings path is appended
    // as one argument, although it contains a blank.
    env_.Set("VISUAL", "  code   --wait ");
    env_.Set("EDITOR", "vi");
    const std::vector<ChildCommand> commands = editor::SettingsEditorCommands("/d/my file.ini");
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].Program, "edit.com");
    EXPECT_EQ(commands[1].Program, "edit.exe");
    EXPECT_EQ(commands[2].Program, "code");
    EXPECT_EQ(commands[2].Arguments, (std::vector<std::string>{"--wait", "/d/my file.ini"}));
    EXPECT_EQ(commands[3].Program, "vi");
    EXPECT_EQ(commands[3].Arguments, std::vector<std::string>{"/d/my file.ini"});
}

TEST_F(ShellTest, ShellCandidatesTakeComspecInAnyCase) {
    env_.Set("comspec", "/bin/bash");
    env_.Set("SHELL", "/bin/zsh");
    const std::vector<ChildCommand> commands = editor::ShellCommands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].Program, "/bin/bash");
    EXPECT_EQ(commands[1].Program, "/bin/zsh");
    EXPECT_EQ(commands[2].Program, "/bin/sh");
    EXPECT_TRUE(commands[0].Arguments.empty());
}

TEST_F(ShellTest, EditSettingsPrefersEditComThenEditExeThenVisual) {
    Show(2);
    const std::string settings = Editor().SettingsPath;
    // Each step installs a candidate of higher rank and leaves the lower ones in place. If a lower
    // one ran as well, its output would replace the expected one.
    env_.Set("VISUAL", (bin_ + "visual --wait").c_str());
    Program(bin_ + "visual", "visual");
    editor::EditSettings();
    EXPECT_EQ(Out(), "visual\n--wait\n" + settings + "\n");
    Program(bin_ + "edit.exe", "exe");
    editor::EditSettings();
    EXPECT_EQ(Out(), "exe\n" + settings + "\n");
    Program(bin_ + "edit.com", "com");
    editor::EditSettings();
    EXPECT_EQ(Out(), "com\n" + settings + "\n");
}

TEST_F(ShellTest, EditSettingsWithNoEditorShowsDosErrorTwoUntilAKey) {
    Show(2);
    Program(dir_ + "edit.com", "here");  // the current directory is not searched
    const std::string here = platform::CurrentDirectory();
    ASSERT_EQ(platform::ChangeDirectory(dir_), 0);
    Editor().CursorColumn = 15;
    Editor().CursorRow = 5;
    editor::PlaceCursor(15, 5);
    screen::ScreenBuffer before;
    screen::SaveScreen(before);
    std::string shown;
    // The message is read while the editor waits for the key, because the old screen is back once
    // EditSettings returns.
    inprocess::UseKeys({inprocess::kEnter},
                       [&shown](int) { shown = inprocess::ScreenText(1, 1, 12); });
    editor::EditSettings();
    ASSERT_EQ(platform::ChangeDirectory(here), 0);
    // Twelve columns are read and the message has eleven characters, hence the blank at the end.
    EXPECT_EQ(shown, "DosError #2 ");
    EXPECT_EQ(inprocess::Script().HandedOut, 1);
    EXPECT_EQ(Out(), "<none>");
    screen::ScreenBuffer after;
    screen::SaveScreen(after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(platform::ConWhereX(), 15);
    EXPECT_EQ(platform::ConWhereY(), 5);
    EXPECT_FALSE(keys::KeySet(keys::KeyEnter));
}

TEST_F(ShellTest, EditSettingsReportsTheErrorOfAnEditorThatCannotStart) {
    Show(2);
    // The file is created without execute permission, so starting it gives error 13 (permission
    // denied) and not error 2 (not found), which edit.com and edit.exe would give.
    std::ofstream(bin_ + "plain") << "text";
    env_.Set("VISUAL", (bin_ + "plain").c_str());
    std::string shown;
    inprocess::UseKeys({inprocess::kEnter},
                       [&shown](int) { shown = inprocess::ScreenText(1, 1, 12); });
    editor::EditSettings();
    EXPECT_EQ(shown, "DosError #13");
}

TEST_F(ShellTest, RunShellRunsComspecAndBringsTheScreenBack) {
    Show(2);
    env_.Set("ComSpec", Program(bin_ + "myshell", "shell").c_str());
    screen::ScreenBuffer before;
    screen::SaveScreen(before);
    int reads = 0;
    // With no keys scripted, the hook counts reads: returning from the shell must not wait for a
    // key.
    inprocess::UseKeys({}, [&reads](int) { ++reads; });
    editor::RunShell();
    EXPECT_EQ(Out(), "shell\n");
    EXPECT_EQ(reads, 0);
    screen::ScreenBuffer after;
    screen::SaveScreen(after);
    EXPECT_EQ(before, after);
}

TEST(SplitOnBlanks, SplitsOnSpacesAndTabsOnly) {
    // Quotes have no meaning here, so 'c d' becomes two words that keep their quote characters.
    EXPECT_EQ(editor::SplitOnBlanks(" a\tb  'c d' "),
              (std::vector<std::string>{"a", "b", "'c", "d'"}));
    EXPECT_TRUE(editor::SplitOnBlanks(" \t ").empty());
}

}  // namespace
