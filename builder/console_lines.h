// The builder's console lines: plain output on standard output.
#pragma once

#include <string_view>

namespace builder {

// Writes text without ending the line (flushed, so it shows before a wait or a long step).
void Write(std::string_view text);
// Writes text and ends the line.
void WriteLine(std::string_view text = {});

// An empty line, then " MakeZOT v1.0b  /\/\...".
void WriteBanner();
// The four usage lines.
void WriteUsage();
// "makezot" and the version, for --version.
void WriteVersion();

}  // namespace builder
