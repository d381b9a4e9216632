// The settings file of a catalog: an INI file of "[section]" headers and key=value lines.
//
// One IniFile holds one open file at a time. Every lookup reads the file again from its first
// line; every change writes a new copy into a work file beside it, which then replaces the
// file by a rename, so that a failed write (full disk, unwritable directory) leaves the file
// as it was. Lines that a change does not touch are copied byte for byte, line ends included.
//
// Sections and keys match without regard to case (a to z); values keep their own spelling.
// Lines may end with CR LF or LF alone; lines that are added end with CR LF. No operation
// shows a message: callers test IniLastError where they care.
#pragma once

#include <cstdint>
#include <string>

#include "platform/file.h"

struct IniFile {
    platform::File Text;   // the open settings file
    bool Open = false;     // IniIsOpen
    std::string FileName;  // name given to the last successful IniOpen
    bool Error = false;    // error flag of the last operation (IniLastError)
    std::string Line;      // line last read; after IniFindLine found an entry, its normal
                           // form (trimmed, no spaces around the first "=")
};

// Closes the open file if there is one, then opens name for reading, or, when forWriting,
// creates it empty (an existing file is emptied). On success the file is open and its name
// is kept for all later operations; the error flag tells whether it failed.
void IniOpen(IniFile& ini, const std::string& name, bool forWriting);

// Closes the open file; the error flag is set only when closing failed.
void IniClose(IniFile& ini);

// Returns the error flag of the last operation and clears it.
[[nodiscard]] bool IniLastError(IniFile& ini);

[[nodiscard]] bool IniIsOpen(const IniFile& ini);

// Line number (from 1) of the section's header when key is empty, else of the key's line in
// the section; 0 when absent or when no file is open. The first of repeated sections and
// keys counts; entries before the first header belong to the section "".
[[nodiscard]] std::uint32_t IniFindLine(IniFile& ini, const std::string& section,
                                        const std::string& key);

// Value of the key, spaces around it removed, in its own spelling; "" with the error flag
// set when the file, the section or the key is absent. With an empty key: the section's
// header line.
[[nodiscard]] std::string IniReadValue(IniFile& ini, const std::string& section,
                                       const std::string& key);

// The key gets value: an existing line keeps everything up to its first "="; a missing key
// becomes the first line of its section; a missing section is added at the end, after an
// empty line. The error flag is set when the file is unchanged because of a failure.
void IniWriteValue(IniFile& ini, const std::string& section, const std::string& key,
                   const std::string& value);

// Removes the key's line (with an empty key, the section's header line alone). An absent
// key leaves the file untouched, with the error flag set.
void IniDeleteEntry(IniFile& ini, const std::string& section, const std::string& key);
