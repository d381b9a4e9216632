/*
 * Builds ordered lists of candidate programs and runs the first one that starts. The list builders
 * turn environment variables and fixed names into ChildCommand entries without checking that the
 * programs exist. RunFirstStartable then looks them up, drops those not found, and hands over the
 * terminal just once for the remaining attempts.
 */
#include "editor/commands/shell/shell_programs.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/child.h"
#include "platform/console.h"

namespace editor {

namespace {

// getenv gives null for an unset variable, from which no string may be built; unset and empty
// therefore look the same to the callers.
std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : std::string();
}

// A program found for a command, with its whole argument list.
struct FoundProgram {
    // Path is the file to run, while Args starts with the program's name as the command gave it,
    // following the argv[0] convention.
    std::string Path;
    std::vector<std::string> Args;
};

}  // namespace

// Runs of blanks give no empty words: "vi  -n" becomes "vi" and "-n", and a text of blanks alone
// gives an empty list.
std::vector<std::string> SplitOnBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            // A moved-from string has an unspecified value, so it is cleared before the next word
            // is collected.
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

std::vector<ChildCommand> ShellCommands() {
    std::vector<ChildCommand> commands;
    const std::optional<std::string> comspec = platform::EnvironmentValueNoCase("COMSPEC");
    if (comspec && !comspec->empty()) commands.push_back({*comspec, {}});
    const std::string shell = EnvironmentValue("SHELL");
    if (!shell.empty()) commands.push_back({shell, {}});
    // Added unconditionally, so the list is not empty even when both variables are unset.
    commands.push_back({"/bin/sh", {}});
    return commands;
}

std::vector<ChildCommand> SettingsEditorCommands(const std::string& settingsPath) {
    std::vector<ChildCommand> commands = {{"edit.com", {settingsPath}},
                                          {"edit.exe", {settingsPath}}};
    for (const char* variable : {"VISUAL", "EDITOR"}) {
        std::vector<std::string> words = SplitOnBlanks(EnvironmentValue(variable));
        // Guards front() and begin() + 1 below, which need at least one word.
        if (words.empty()) continue;
        ChildCommand command{words.front(), {}};
        // "emacs -nw" gives the program emacs with the arguments -nw and settingsPath.
        command.Arguments.assign(words.begin() + 1, words.end());
        command.Arguments.push_back(settingsPath);
        commands.push_back(std::move(command));
    }
    return commands;
}

int RunFirstStartable(const std::vector<ChildCommand>& commands, const std::string& banner) {
    std::vector<FoundProgram> found;
    for (const ChildCommand& command : commands) {
        std::string path = platform::FindProgram(command.Program);
        if (path.empty()) continue;
        FoundProgram program{std::move(path), {command.Program}};
        program.Args.insert(program.Args.end(), command.Arguments.begin(), command.Arguments.end());
        found.push_back(std::move(program));
    }
    if (found.empty()) return ENOENT;

    platform::SuspendScreen(true);
    if (!banner.empty()) {
        // On the normal screen, where the child's own output follows.
        std::fputs((banner + "\n").c_str(), stdout);
        // stdout may be buffered; unflushed, the banner could appear after the child's output.
        std::fflush(stdout);
    }
    int error = ENOENT;
    for (const FoundProgram& program : found) {
        error = platform::RunProgram(program.Path, program.Args);
        if (error == 0) break;
    }
    // Reached after success and after failure alike, so the terminal is taken back in both cases.
    platform::ResumeScreen();
    return error;
}

}  // namespace editor
