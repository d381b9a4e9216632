#include "builder/process.h"

namespace builder {

// Placeholder until the archive readers land: processes nothing and records nothing.
void ProcessDirectory(BuilderRun& /*run*/, const std::string& /*directory*/) {}

}  // namespace builder
