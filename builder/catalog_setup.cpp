/*
 * Settles what happens to the catalog file before a run: AskOverwrite turns an existing name into
 * a choice, and CreateCatalog writes an empty table. Success is read from the shared DbfState()
 * after each table call, so it must be checked before the next one.
 */
#include "builder/catalog_setup.h"

#include "builder/console_lines.h"
#include "platform/console.h"
#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"
#include "text/text.h"

namespace builder {

CatalogChoice AskOverwrite(const std::string& name) {
    if (!platform::PathExists(name)) {
        return CatalogChoice::kCreate;
    }
    WriteLine("Overwrite " + name + " ? [Yes|No|Append]");
    for (;;) {
        const int key = platform::ReadAnswerKey();
        // Tested before the cast to char, which would turn a negative result into some character.
        if (key < 0) {
            return CatalogChoice::kQuit;
        }
        const std::string answer = UpperCase(std::string(1, static_cast<char>(key)));
        if (answer == "Y") {
            return CatalogChoice::kCreate;
        }
        if (answer == "N") {
            return CatalogChoice::kQuit;
        }
        if (answer == "A") {
            return CatalogChoice::kAppend;
        }
    }
}

bool CreateCatalog(const std::string& name, int infoCount) {
    Write("=- Creating Dbf structure...");
    // Asked before DbfCreate, since afterwards the file may exist either way and an older file
    // could be removed by mistake.
    const bool existed = platform::PathExists(name);
    DbfTable table;
    FillCatalogTable(table, infoCount);
    DbfCreate(table, name);
    bool created = DbfState().DbfStatus == 0;
    if (created) {
        DbfClose(table);
        created = DbfState().DbfStatus == 0;
    }
    if (!created) {
        // A file this creation made and could not finish is no table: it goes again.
        if (!existed) {
            (void)table.File.Close();
            (void)platform::RemoveFile(name);
        }
        WriteLine("Error creating " + name + " !");
        return false;
    }
    WriteLine("Done.");
    return true;
}

}  // namespace builder
