// The builder's run settings and its open catalog, shared by the command line and the
// directory processing.
#pragma once

#include <string>

struct DbfTable;

namespace builder {

struct BuilderRun {
    bool recurse = false;               // -r
    int infoCount = 5;                  // -i<n>
    std::string catalogName;            // as typed, with ".dbf" appended when missing
    bool writeAllUnrecognised = false;  // the answer All to the unknown SFX question
    DbfTable* catalog = nullptr;        // open from after the overwrite question to the end
    bool writeFailed = false;           // a record could not be written (the run exits 1)
};

}  // namespace builder
