/*
 * Turns the arguments into a CommandLine and derives the thread count and the catalog's file name
 * from what was typed. Options are read up to the first argument without a leading "-"; that one
 * is the name and the rest are directories, even if they start with "-".
 */
#include "builder/command_line.h"

#include <algorithm>
#include <thread>

#include "platform/dir.h"
#include "text/text.h"

namespace builder {
namespace {

// The n of -j<n>: 1 to kMaxThreads in decimal digits, else 0.
int ParseThreads(const std::string& digits) {
    // Two digits at most keep the value below 100, so it cannot overflow: "64" gives 64, while
    // "65" and "007" give 0.
    if (digits.empty() || digits.size() > 2) {
        return 0;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
    }
    return value <= kMaxThreads ? value : 0;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& line) {
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty() || argument[0] != '-') {
            break;
        }
        const std::string upper = UpperCase(argument);
        // The long options must be in lower case; only the short ones are compared in upper case.
        if (argument == "--help" || upper == "-H") {
            line.Request = Request::kHelp;
            return true;
        }
        if (argument == "--version") {
            line.Request = Request::kVersion;
            return true;
        }
        if (upper == "-R") {
            line.Recurse = true;
        } else if (upper.compare(0, 2, "-I") == 0) {
            if (upper.size() < 3) {
                return false;
            }
            const char digit = upper[2];
            if (digit < '0' || digit > '8') {
                return false;
            }
            line.InfoCount = digit - '0';
        } else if (upper.compare(0, 2, "-J") == 0) {
            line.Threads = ParseThreads(upper.substr(2));
            if (line.Threads == 0) {
                return false;
            }
        } else {
            return false;
        }
    }
    // Without a name the result is still true and CatalogName stays empty, which the caller has to
    // check.
    if (i < arguments.size()) {
        line.CatalogName = arguments[i];
        line.Directories.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                arguments.end());
    }
    return true;
}

int ThreadCount(const CommandLine& line) {
    if (line.Threads > 0) {
        return line.Threads;
    }
    // hardware_concurrency may return 0 when the number is unknown, and clamp makes that 1; 8
    // cores give 8 threads, 32 give 16.
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, kDefaultMaxThreads);
}

std::string CatalogFileName(const std::string& typed) {
    const std::size_t n = typed.size();
    if (n >= 4 && UpperCase(typed.substr(n - 4)) == ".DBF") {
        return typed;
    }
    return platform::WithExtension(typed, ".dbf");
}

}  // namespace builder
