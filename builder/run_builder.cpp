#include "builder/run_builder.h"

#include <memory>

#include "builder/catalog_setup.h"
#include "builder/command_line.h"
#include "builder/console_lines.h"
#include "builder/process.h"
#include "builder/run.h"
#include "builder/run_output.h"
#include "platform/console.h"
#include "table/dbf.h"

namespace builder {
namespace {

// The last line of a run that a termination signal ended.
constexpr const char* kInterruptedLine = "Interrupted.";

}  // namespace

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

    // From here on an interrupt ends the run in order: what was recorded stays counted.
    platform::NoteTerminationSignals();
    BuilderRun run;
    run.recurse = line.recurse;
    run.infoCount = line.infoCount;
    run.threads = ThreadCount(line);
    run.catalogName = CatalogFileName(line.catalogName);

    switch (AskOverwrite(run.catalogName)) {
        case CatalogChoice::kQuit:
            if (platform::NotedTerminationSignal() != 0) {
                WriteLine(kInterruptedLine);
            }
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
    RunOutput output(run.catalog, run.catalogName);
    run.output = &output;

    ProcessDirectories(run,
                       line.directories.empty() ? std::vector<std::string>{""} : line.directories);
    output.Flush();
    WriteLine(run.interrupted ? kInterruptedLine : "Done.");

    run.output = nullptr;
    run.catalog = nullptr;
    DbfClose(*catalog);
    if (DbfState().DbfStatus != 0) {
        // The header's record count could not be written: the new records would not count.
        WriteLine("Error closing " + run.catalogName + " !");
        return 1;
    }
    // A record that could not be written was reported on its line; the run is no success,
    // and neither is an interrupted one.
    return output.WriteFailed() || run.interrupted ? 1 : 0;
}

}  // namespace builder
