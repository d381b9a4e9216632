// The builder's directory walk: a producer of the directories and files of a tree, in the
// order the builder reports them. It only reads directories; what becomes of each item
// (lines, inspection, records) is the caller's business.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/dir.h"

namespace builder {

struct WalkItem {
    enum class Kind {
        kDirectory,  // a directory about to be walked (or one that cannot be read)
        kRevisited,  // a directory reached again through a link: not walked a second time
        kFile,       // a regular file of the directory last reported as kDirectory
    };
    Kind ItemKind = Kind::kFile;
    // kDirectory, kRevisited: the directory's text as shown. kFile: the text of the directory
    // holding the entry, ending in "/", or "" for the current directory, so that Text +
    // Entry.Name is the file's path.
    std::string Text;
    // kFile: the open directory holding the entry; Entry.Name opened relative to it reaches
    // the file at any depth. Stays open as long as an item holds it.
    std::shared_ptr<const platform::Directory> Directory;
    platform::DirEntry Entry;  // kFile
};

// Called for each item; returning false ends the walk there.
using WalkVisitor = std::function<bool(const WalkItem&)>;

// Walks directory as named on the command line ("" is the current directory, reported by no
// kDirectory item): its files and subdirectories in byte order of their names, each
// subdirectory (with recurse on, and a name not beginning with ".") walked at once and
// completely, before the entries after it. A directory whose identity (device and inode)
// this walk has already entered, on the current path or anywhere before, is a kRevisited
// item. Each call is a walk of its own: a directory named twice is walked twice. Regular
// files are known by their directory entries' types where the file system reports them
// (platform::ListDetail::kTypes), so that the walk looks up no file: size, time and identity
// of a kFile entry are not filled in.
void WalkTree(const std::string& directory, bool recurse, const WalkVisitor& visit);

}  // namespace builder
