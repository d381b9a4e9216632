/*
 * Writes the builder's messages to standard output. Write and WriteLine pass their text through
 * Put and then flush, so progress text without a line end shows at once, even when output goes to
 * a pipe.
 */
#include "builder/console_lines.h"

#include <cstdio>
#include <string>

namespace builder {

namespace {

constexpr std::string_view kVersion = "1.0b";

void Put(std::string_view text) {
    // An empty view may hold a null pointer, which is not handed to fwrite.
    if (!text.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
}

}  // namespace

void Write(std::string_view text) {
    Put(text);
    std::fflush(stdout);
}

void WriteLine(std::string_view text) {
    Put(text);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void WriteBanner() {
    std::string banner = " MakeZOT v" + std::string(kVersion) + "  ";
    // Eighteen pairs make a zigzag of 36 characters.
    for (int i = 0; i < 18; ++i) {
        banner += "/\\";
    }
    WriteLine();
    WriteLine(banner);
}

void WriteUsage() {
    WriteLine("    USAGE:  MakeZOT [-options] <FileName[.dbf]> [Dirs] [Filenames]");
    WriteLine("<Options> -r Recurse subdirectories              Default:No");
    WriteLine("          -i<n> Number of Info fields (n=0..8)   Default:n=5");
    WriteLine("          -j<n> Archives read at once (n=1..64)  Default:n=cores");
}

void WriteVersion() {
    WriteLine("makezot " + std::string(kVersion));
}

}  // namespace builder
