// Directory and file processing of the builder: walks a directory, inspects the archives it
// holds and appends one catalog record per recognised archive.
#pragma once

#include <string>

#include "builder/run.h"

namespace builder {

// Processes directory (as handed over by the command line; "" is the current directory).
void ProcessDirectory(BuilderRun& run, const std::string& directory);

}  // namespace builder
