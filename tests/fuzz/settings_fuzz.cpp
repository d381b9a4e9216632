// The settings file on arbitrary contents: one lookup, write or delete with a section, key
// and value such as the editor passes (no line ends in them). Nothing crashes, a failed
// change leaves the file as it was, a change touches at most one line of the old file
// (besides ending an unended last line) and adds at most a new section's three lines, and a
// written value reads back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/settings/ini_file.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Lines of bytes, each with its LF; the last one may have none.
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, end - start));
        start = end;
    }
    return lines;
}

// old line kept in new: the same bytes, or an unended last line that got its CR LF.
bool Kept(const std::string& old, const std::string& now, bool oldIsLast) {
    if (old == now) {
        return true;
    }
    return oldIsLast && old.find('\n') == std::string::npos && now.size() > old.size() &&
           now.compare(0, old.size(), old) == 0 && now.find('\n') == now.size() - 1 &&
           now.size() - old.size() <= 2;
}

// Changed lines between old and now: lines of old not kept, and lines of now not taken
// from old, after the longest common start and end.
void CountChanges(const std::string& oldBytes, const std::string& newBytes, std::size_t& removed,
                  std::size_t& added) {
    const std::vector<std::string> before = Lines(oldBytes);
    const std::vector<std::string> after = Lines(newBytes);
    std::size_t head = 0;
    while (head < before.size() && head < after.size() &&
           Kept(before[head], after[head], head + 1 == before.size())) {
        ++head;
    }
    std::size_t tail = 0;
    while (head + tail < before.size() && head + tail < after.size() &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        ++tail;
    }
    removed = before.size() - head - tail;
    added = after.size() - head - tail;
}

// A name or value as the editor passes it: no line ends; names also without "=", "[", "]".
std::string Take(FuzzedDataProvider& input, std::size_t most, bool name) {
    std::string text = input.ConsumeRandomLengthString(most);
    std::string kept;
    for (const char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') {
            continue;
        }
        if (name && (c == '=' || c == '[' || c == ']')) {
            continue;
        }
        kept += c;
    }
    return kept;
}

// Names the read-back check can rely on: letters, digits and "_" only.
bool Plain(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const unsigned char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_')) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int operation = input.ConsumeIntegralInRange(0, 2);
    const std::string section = Take(input, 16, true);
    const std::string key = Take(input, 16, true);
    const std::string value = Take(input, 32, false);
    const std::string contents = input.ConsumeRemainingBytesAsString();
    const std::string path = fuzz::WriteInput("input.ini", contents.data(), contents.size());

    IniFile ini;
    IniOpen(ini, path, false);
    if (IniLastError(ini)) {
        fuzz::Fail();
    }
    switch (operation) {
        case 0:
            (void)IniReadValue(ini, section, key);
            break;
        case 1:
            IniWriteValue(ini, section, key, value);
            break;
        default:
            IniDeleteEntry(ini, section, key);
            break;
    }
    const bool failed = IniLastError(ini);
    const std::string after = fuzz::ReadWhole(path);
    if (operation == 0 || failed) {
        if (after != contents) {
            fuzz::Fail();  // a lookup or a failed change leaves the file as it was
        }
        IniClose(ini);
        return 0;
    }

    std::size_t removed = 0;
    std::size_t added = 0;
    CountChanges(contents, after, removed, added);
    if (operation == 2 && (removed != 1 || added != 0)) {
        fuzz::Fail();  // a delete takes out exactly one line
    }
    if (operation == 1 && (removed > 1 || added > 3 || (removed == 1 && added != 1))) {
        fuzz::Fail();  // a write replaces one line or adds a key or a section
    }
    const bool trimmed = value.empty() || (value.front() != ' ' && value.back() != ' ');
    if (operation == 1 && Plain(section) && Plain(key) && trimmed) {
        const std::string read = IniReadValue(ini, section, key);
        if (IniLastError(ini) || read != value) {
            fuzz::Fail();  // a written value reads back
        }
    }
    IniClose(ini);
    return 0;
}
