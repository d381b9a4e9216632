#include "builder/run_builder.h"

#include <memory>

#include "builder/catalog_setup.h"
#include "builder/command_line.h"
#include "builder/console_lines.h"
#include "builder/process.h"
#include "builder/run.h"
#include "table/dbf.h"

namespace builder {

int RunBuilder(const std::vector<std::string>& arguments) {
    CommandLine line;
    const bool understood = !arguments.empty() && ParseCommandLine(arguments, line);
    if (understood && line.request == Request::kVersion) {
        WriteVersion();
        return 0;
    }
    WriteBanner();
    if (!understood || line.request == Request::kHelp) {
        WriteUsage();
        return understood ? 0 : 1;
    }

    BuilderRun run;
    run.recurse = line.recurse;
    run.infoCount = line.infoCount;
    run.catalogName = CatalogFileName(line.catalogName);

    switch (AskOverwrite(run.catalogName)) {
        case CatalogChoice::kQuit:
            return 1;
        case CatalogChoice::kCreate:
            if (!CreateCatalog(run.catalogName, run.infoCount)) {
                return 1;
            }
            break;
        case CatalogChoice::kAppend:
            break;
    }

    auto catalog = std::make_unique<DbfTable>();
    DbfOpen(*catalog, run.catalogName);
    if (DbfState().DbfStatus != 0) {
        WriteLine("Error opening " + run.catalogName + " !");
        return 1;
    }
    run.catalog = catalog.get();

    if (line.directories.empty()) {
        ProcessDirectory(run, "");
    } else {
        for (const std::string& directory : line.directories) {
            ProcessDirectory(run, directory);
        }
    }
    WriteLine("Done.");

    run.catalog = nullptr;
    DbfClose(*catalog);
    if (DbfState().DbfStatus != 0) {
        // The header's record count could not be written: the new records would not count.
        WriteLine("Error closing " + run.catalogName + " !");
        return 1;
    }
    // A record that could not be written was reported on its line; the run is no success.
    return run.writeFailed ? 1 : 0;
}

}  // namespace builder
