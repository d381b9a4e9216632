// The builder's run settings and its open catalog, shared by the command line and the
// directory processing.
#pragma once

#include <string>

struct DbfTable;

namespace builder {

class RunOutput;

struct BuilderRun {
    bool Recurse = false;               // -r
    int InfoCount = 5;                  // -i<n>
    int Threads = 1;                    // reading archives (-j<n>)
    std::string CatalogName;            // as typed, with ".dbf" appended when missing
    bool WriteAllUnrecognised = false;  // the answer All to the unknown SFX question
    DbfTable* Catalog = nullptr;        // open from after the overwrite question to the end
    RunOutput* Output = nullptr;        // the records and console lines, with the catalog
    bool Interrupted = false;           // a termination signal ended the processing
};

}  // namespace builder
