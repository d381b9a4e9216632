/*
 * Runs program lookup, program start and environment lookup against real files and the real
 * process environment. The fixture gives each test its own directory; scripts placed there write
 * their arguments to a file named out, which the test reads back to see what the started program
 * received. PATH and the current directory belong to the whole process, so they are put back for
 * the tests that follow.
 */
#include "platform/child.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dir.h"

namespace {

// A private directory with small shell scripts; PATH and the other variables a test sets
// are put back afterwards.
class ChildTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("child_test");
        ASSERT_FALSE(dir_.empty());
        if (dir_.back() != '/') dir_ += '/';
        const char* path = std::getenv("PATH");
        // Copied at once, because a later setenv may invalidate the pointer from getenv. An unset
        // PATH is kept as "" and comes back as an empty one.
        savedPath_ = path != nullptr ? path : "";
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        unsetenv("ZOT_Child_Test");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A script that writes its arguments, one a line, into dir_/out.
    std::string Script(const std::string& relative, int mode = 0755) {
        const std::string path = dir_ + relative;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        // The temporary stream closes at the end of the statement, so the script is complete
        // before chmod and before anyone runs it.
        std::ofstream(path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                            << dir_ << "out'\n";
        chmod(path.c_str(), static_cast<mode_t>(mode));
        return path;
    }
    std::string Out() const {
        std::ifstream in(dir_ + "out");
        std::stringstream text;
        text << in.rdbuf();
        return in ? text.str() : "<none>";
    }

    std::string dir_;
    std::string savedPath_;
};

TEST_F(ChildTest, FindProgramSearchesOnlyAbsolutePathEntriesInOrder) {
    Script("a/tool");
    Script("b/tool");
    Script("c/other", 0644);
    Script("tool");  // in the current directory: never found by name
    const std::string here = platform::CurrentDirectory();
    ASSERT_EQ(platform::ChangeDirectory(dir_), 0);
    // The entries ".", "" and "a" are relative, and "a" would find a/tool from here. Then c holds
    // no tool, so b wins over the later a.
    setenv("PATH", (std::string(".::a:") + dir_ + "c:" + dir_ + "b:" + dir_ + "a").c_str(), 1);
    EXPECT_EQ(platform::FindProgram("tool"), dir_ + "b/tool");
    EXPECT_EQ(platform::FindProgram("other"), "");  // not executable
    EXPECT_EQ(platform::FindProgram("missing"), "");
    EXPECT_EQ(platform::FindProgram("./tool"), "./tool");  // a path is taken as it stands
    EXPECT_EQ(platform::FindProgram(""), "");
    ASSERT_EQ(platform::ChangeDirectory(here), 0);
}

TEST_F(ChildTest, RunProgramPassesEachArgumentAsItStands) {
    const std::string script = Script("show");
    // A shell would split this at the spaces and the semicolon and run the id command; the "*"
    // would become file names.
    const std::string tricky = dir_ + "my settings; rm -rf x $(id) 'q'.ini";
    EXPECT_EQ(platform::RunProgram(script, {"show", tricky, "*"}), 0);
    EXPECT_EQ(Out(), tricky + "\n*\n");
}

TEST_F(ChildTest, RunProgramReportsAFailureToStartButNotTheExitStatus) {
    EXPECT_EQ(platform::RunProgram(dir_ + "missing", {"missing"}), ENOENT);
    EXPECT_EQ(platform::RunProgram(Script("plain", 0644), {"plain"}), EACCES);
    EXPECT_EQ(platform::RunProgram("", {}), ENOENT);
    // The shell starts and exits with 3, yet the result is 0: errors here are errno values of the
    // start.
    EXPECT_EQ(platform::RunProgram("/bin/sh", {"sh", "-c", "exit 3"}), 0);
}

TEST_F(ChildTest, EnvironmentValueNoCaseFindsAnySpelling) {
    setenv("ZOT_Child_Test", "value=with equals", 1);
    EXPECT_EQ(platform::EnvironmentValueNoCase("zot_child_TEST"), "value=with equals");
    // One letter short of the variable's name, so a mere prefix must not match.
    EXPECT_EQ(platform::EnvironmentValueNoCase("ZOT_CHILD_TES"), std::nullopt);
}

}  // namespace
