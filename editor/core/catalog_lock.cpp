/*
 * Keeps one lock object for the whole process; LockCatalog moves it, and the two queries ask it
 * first whether it covers a path.
 */
#include "editor/core/catalog_lock.h"

#include <cerrno>

#include "editor/core/editor_state.h"
#include "platform/file_lock.h"

namespace editor {

namespace {

struct CatalogLockState {
    platform::FileLock Lock;
};

CatalogLockState& LockState() {
    static CatalogLockState state;
    return state;
}

}  // namespace

bool LockCatalog(const std::string& path) {
    return LockState().Lock.Lock(path) == 0;
}

void KeepCatalogLocked() {
    (void)LockCatalog(Editor().CatalogPath);
}

bool CatalogReplaced(const std::string& path) {
    const platform::FileLock& lock = LockState().Lock;
    return lock.IsLocked() && !lock.Covers(path);
}

bool CatalogInUse(const std::string& path) {
    if (LockState().Lock.Covers(path)) {
        return false;
    }
    // Reached only for files this editor's lock does not cover, so EWOULDBLOCK means another
    // holder; other errors count as not in use.
    platform::FileLock probe;
    return probe.Lock(path) == EWOULDBLOCK;
}

}  // namespace editor
