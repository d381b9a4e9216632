// Recovery after a session that did not end. Every clean ending (quit, a load, a hangup or a
// termination) puts the start-up copies back, so copies found beside a catalog that this
// editor has just locked were left by a session that ended without saving (a crash, a kill,
// a power loss).
#pragma once

#include <string>

namespace editor {

// True when the table at path has the field descriptors of the open catalog (names, types,
// lengths and decimals, in order): a copy of this catalog, not of another table.
bool IsCopyOfOpenCatalog(const std::string& path);

// Called once the catalog is open and locked and its companion paths are formed, before the
// start-up copies. When the catalog's backup (a copy of this catalog) or the settings file's
// copy exists, asks whether to keep the last session's changes, No preselected. No puts the
// copies back over the catalog and its settings file, as quitting does, and reopens the
// catalog; Yes leaves the files as they are. A backup of another structure is left alone
// and nothing is asked. False when a copy could not be put back (the files are as they were
// and the message has been shown) or the restored catalog does not open.
[[nodiscard]] bool OfferSessionRecovery();

}  // namespace editor
