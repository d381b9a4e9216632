// The builder from start to end: banner, command line, catalog, directories, close.
#pragma once

#include <string>
#include <vector>

namespace builder {

// Runs the builder on its arguments (without the program name); returns the exit code:
// 0 after a complete run, --help, -h or --version, 1 after the usage text of a wrong
// command line, the answer No, or a catalog that could not be created, opened or closed.
int RunBuilder(const std::vector<std::string>& arguments);

}  // namespace builder
