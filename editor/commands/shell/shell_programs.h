// The child programs of F5 and Ctrl+I: which programs are tried, in order, with which
// arguments.
#pragma once

#include <string>
#include <vector>

namespace editor {

// A program as named (looked up along PATH unless it holds "/") and its arguments after
// its own name.
struct ChildCommand {
    std::string Program;
    std::vector<std::string> Arguments;
};

// The command interpreter: COMSPEC (any letter case), then SHELL, then /bin/sh; no
// arguments. Empty values are left out.
std::vector<ChildCommand> ShellCommands();

// The settings editor: edit.com, edit.exe, then VISUAL and EDITOR (each split on blanks,
// without a shell), each with settingsPath as its one last argument.
std::vector<ChildCommand> SettingsEditorCommands(const std::string& settingsPath);

// Splits a command text on spaces and tabs (no quoting, no shell).
std::vector<std::string> SplitOnBlanks(const std::string& text);

// Tries the commands in order until one starts and has ended; returns 0, or the errno value
// of the last failure to start (ENOENT when no program could be found). The terminal is
// handed to the child (SuspendScreen, then banner and a line end on the normal screen when
// banner is not empty) only when some program was found, and taken back (ResumeScreen)
// afterwards.
int RunFirstStartable(const std::vector<ChildCommand>& commands, const std::string& banner);

}  // namespace editor
