// The file picker: a modal box that lets the user choose one existing file by browsing
// directories, listed in three columns of ten slots.
//
// The picker reads the keys itself, changes the current directory while it runs and gives it
// back before it returns. Names are shown and returned in their own spelling; masks match
// without regard to case. The caller saves the screen before the call and restores it after;
// the picker leaves its drawing on the screen and the text attribute at 7.
#pragma once

#include <string>

namespace picker {

// Masks for loading a catalog and for reading values from an archive.
inline constexpr const char* kCatalogMasks = "*.dbf";
inline constexpr const char* kArchiveMasks = "*.zip;*.rar;*.arj;*.exe;*.com;*.bat";

// Shows directory path first ("" is the current directory) with the files matching masks
// (texts separated by ";", "" meaning "*.*"), in fg on bg under title. Returns the absolute
// path of the chosen file, or "" after Esc or when the first listing has no entries at all.
[[nodiscard]] std::string FilePicker(const std::string& path, const std::string& masks, int fg,
                                     int bg, const std::string& title);

}  // namespace picker
