// Directory and file processing of the builder: walks a directory, inspects the archives it
// holds and appends one catalog record per recognised archive.
#pragma once

#include <string>
#include <vector>

#include "builder/run.h"

namespace builder {

// Processes the directories in order (as handed over by the command line; "" is the current
// directory): the archives are read on run.Threads threads, while the lines, the question
// and the records come in the order and the bytes of a run on one thread.
void ProcessDirectories(BuilderRun& run, const std::vector<std::string>& directories);

}  // namespace builder
