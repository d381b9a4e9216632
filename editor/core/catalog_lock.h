// The single-editor lock: while an editor has a catalog open it holds an advisory lock on
// the catalog file, so that a second editor on the same catalog refuses to start (or to
// load it) instead of overwriting the first one's start-up copies.
#pragma once

#include <string>

namespace editor {

// Locks the catalog file now at path for this editor. The lock on the catalog held before
// is given up once the new one is taken. False when another editor holds the file.
[[nodiscard]] bool LockCatalog(const std::string& path);

// Commands that put a new file in place of the open catalog (save as, delete, undo, load,
// sort) call this afterwards: the lock moves to the file now at CatalogPath. A failure
// (another editor took the new file first) leaves the editor working without the lock.
void KeepCatalogLocked();

// True when the file now at path is not the catalog this editor locked: someone put
// another file in its place (false when no lock is held).
bool CatalogReplaced(const std::string& path);

// True when another editor holds the catalog file at path.
bool CatalogInUse(const std::string& path);

}  // namespace editor
