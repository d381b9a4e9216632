// The builder's command line: options, the catalog name and the directories.
#pragma once

#include <string>
#include <vector>

#include "builder/run.h"

namespace builder {

// What the command line asks for: a run, or only the usage text or the version.
enum class Request { kRun, kHelp, kVersion };

struct CommandLine {
    builder::Request Request = builder::Request::kRun;
    bool Recurse = false;
    int InfoCount = 5;
    int Threads = 0;                       // -j<n>; 0 when not given (the default)
    std::string CatalogName;               // as typed ("" when every argument is an option)
    std::vector<std::string> Directories;  // the arguments after the catalog name, as typed
};

// Options are case-insensitive: "-r" (the whole argument), "-i<digit 0..8>" (characters
// after the digit are ignored) and "-j<n>" (the whole argument, n from 1 to kMaxThreads);
// "-h" and "--help" ask for the usage text, "--version" for the version, and end the
// options. The first argument not starting with "-" is the catalog name ("./-name" for a
// name starting with "-"). Returns false when an option is wrong (the usage text is due).
[[nodiscard]] bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& line);

// The threads reading archives: -j<n>, else the number of cores, at most kDefaultMaxThreads.
constexpr int kMaxThreads = 64;
constexpr int kDefaultMaxThreads = 16;
int ThreadCount(const CommandLine& line);

// The catalog's file name: the typed name, with ".dbf" appended unless it ends in ".dbf" in
// any case; an existing file whose extension differs only in case is found.
std::string CatalogFileName(const std::string& typed);

}  // namespace builder
