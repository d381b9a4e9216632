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
    if (understood && line.Request == Request::kVersion) {
        WriteVersion();
        return 0;
    }
    WriteBanner();
    if (!understood || line.Request == Request::kHelp) {
        WriteUsage();
        return understood ? 0 : 1;
    }

    // From here on an interrupt ends the run in order: what was recorded stays counted.
    platform::NoteTerminationSignals();
    BuilderRun run;
    run.Recurse = line.Recurse;
    run.InfoCount = line.InfoCount;
    run.Threads = ThreadCount(line);
    run.CatalogName = CatalogFileName(line.CatalogName);

    switch (AskOverwrite(run.CatalogName)) {
        case CatalogChoice::kQuit:
            if (platform::NotedTerminationSignal() != 0) {
                WriteLine(kInterruptedLine);
            }
            return 1;
        case CatalogChoice::kCreate:
            if (!CreateCatalog(run.CatalogName, run.InfoCount)) {
                return 1;
            }
            break;
        case CatalogChoice::kAppend:
            break;
    }

    auto catalog = std::make_unique<DbfTable>();
    DbfOpen(*catalog, run.CatalogName);
    if (DbfState().DbfStatus != 0) {
        WriteLine("Error opening " + run.CatalogName + " !");
        return 1;
    }
    run.Catalog = catalog.get();
    RunOutput output(run.Catalog, run.CatalogName);
    run.Output = &output;

    ProcessDirectories(run,
                       line.Directories.empty() ? std::vector<std::string>{""} : line.Directories);
    output.Flush();
    WriteLine(run.Interrupted ? kInterruptedLine : "Done.");

    run.Output = nullptr;
    run.Catalog = nullptr;
    DbfClose(*catalog);
    if (DbfState().DbfStatus != 0) {
        // The header's record count could not be written: the new records would not count.
        WriteLine("Error closing " + run.CatalogName + " !");
        return 1;
    }
    // A record that could not be written was reported on its line; the run is no success,
    // and neither is an interrupted one.
    return output.WriteFailed() || run.Interrupted ? 1 : 0;
}

}  // namespace builder
