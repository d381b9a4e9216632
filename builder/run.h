// The builder's run settings and its open catalog, shared by the command line and the
// directory processing.
#pragma once

#include <string>

struct DbfTable;

namespace builder {

class RunOutput;

struct BuilderRun {
    bool recurse = false;               // -r
    int infoCount = 5;                  // -i<n>
    int threads = 1;                    // reading archives (-j<n>)
    std::string catalogName;            // as typed, with ".dbf" appended when missing
    bool writeAllUnrecognised = false;  // the answer All to the unknown SFX question
    DbfTable* catalog = nullptr;        // open from after the overwrite question to the end
    RunOutput* output = nullptr;        // the records and console lines, with the catalog
    bool interrupted = false;           // a termination signal ended the processing
};

}  // namespace builder
