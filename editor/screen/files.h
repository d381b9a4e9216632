// File helpers of the editor: the size of a directory tree, the copy with its progress bar
// that makes and restores the start-up copies, and a run of one character on the screen.
#pragma once

#include <cstdint>
#include <string>

namespace screen {

// Result codes of CopyFile.
enum CopyResult : int {
    kCopyDone = 0,          // copied completely
    kCopySameFile = 1,      // source and dest are the same file; nothing done
    kCopySourceFailed = 2,  // the source could not be opened
    kCopyDestFailed = 3,    // the destination could not be created
    kCopyShortWrite = 4,    // a write fell short (disk full); the old destination is kept
    kCopyNoMemory = 5,      // no 64 KiB block buffer
};

// Copies source to dest in 64 KiB blocks. dest is written through a work file beside it and
// replaced by a rename only when the copy is complete, so a failed copy leaves dest as it
// was. With showBar, a bar of barRight - barLeft - 3 cells from column barLeft + 2 of row
// barRow shows the progress in fg on bg. Returns a CopyResult value.
[[nodiscard]] int CopyFile(bool showBar, int barLeft, int barRight, int barRow, int fg, int bg,
                           const std::string& source, const std::string& dest);

// Total size in bytes of the files in directory path, hidden ones included, with those of its
// subdirectories when recurse is set. A directory already on the walk is
// not entered again, so links cannot loop. What cannot be read counts nothing.
std::int64_t DirectorySize(const std::string& path, bool recurse);

// Writes character count times from (column, row) in fg on bg; count 0 writes nothing.
void DrawCharRun(int column, int row, int fg, int bg, int count, std::uint8_t character);

}  // namespace screen
