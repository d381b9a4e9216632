// Settling the catalog file before any directory is processed: the overwrite question and
// the creation of an empty catalog.
#pragma once

#include <string>

namespace builder {

enum class CatalogChoice { kCreate, kAppend, kQuit };

// For an existing entry named name (of any kind): writes the overwrite question and waits
// for Y, N or A (other keys are ignored; end of input answers N). kCreate when nothing of
// that name exists.
CatalogChoice AskOverwrite(const std::string& name);

// Writes "=- Creating Dbf structure..." and creates the empty catalog with infoCount INFO
// fields, then "Done." or "Error creating <name> !". Returns false on failure.
[[nodiscard]] bool CreateCatalog(const std::string& name, int infoCount);

}  // namespace builder
