// Child programs: the environment, the program search along PATH and running a program
// without a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Value of the environment variable whose name equals name without regard to case (a..z);
// the first such variable wins. nullopt when there is none.
std::optional<std::string> EnvironmentValueNoCase(const std::string& name);

// The file to run for program: a name holding "/" as it stands; otherwise the first
// executable regular file of that name in the absolute directories of PATH, in order (the
// current directory, empty and relative entries are never searched). "" when none is found.
std::string FindProgram(const std::string& program);

// Runs the file at path with the argument list args (args[0] is the name the program sees
// as its own), without a shell, with the terminal as it is, and waits until it ends. While it
// runs, Ctrl+C and Ctrl+\ reach only the child. Returns 0 when the program started (its exit
// status is its own business), otherwise the errno value of the failure to start.
[[nodiscard]] int RunProgram(const std::string& path, const std::vector<std::string>& args);

}  // namespace platform
