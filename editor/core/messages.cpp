/*
 * Looks up the editor's texts in a constant table with one row per message and one column per
 * language. The compiler checks the row order, so that a Message value minus 1 is its index. On
 * first use the columns are copied into strings, and GetMessageIn hands out references to them. A
 * failed catalog check takes the same path: MessageOf picks the message for the problem and Filled
 * puts the field name and the number into its text.
 */
#include "editor/core/messages.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "editor/core/editor_state.h"

namespace editor {

namespace {

struct Entry {
    Message Which;
    std::string_view English;
    std::string_view Slovak;
};

// Message counts from 1 and kEnd follows the last text, so the number of texts is kEnd - 1.
constexpr std::size_t kTextCount = static_cast<std::size_t>(Message::kEnd) - 1;

// Every text in both languages, in the order of Message (a missing row fails to compile).
constexpr std::array<Entry, kTextCount> kTable = {{
    {Message::kDatabaseFile, "Database file:", "Databazovy subor:"},
    {Message::kRecordLabel, "Record:", "Zaznam:"},
    {Message::kHelp, "Help", "Pomoc"},
    {Message::kSave, "Save", "Ulozit"},
    {Message::kExit, "Exit", "Koniec"},
    {Message::kError, "Error", "Chyba pri"},
    {Message::kOpening, "opening", "otvarani"},
    {Message::kCreating, "creating", "vytvarani"},
    {Message::kCreate, "Create", "Vytvorit"},
    {Message::kSort, "Sort", "Zoradit"},
    {Message::kBy, "by", "podla"},
    {Message::kSorting, "Sorting...", "Zoraduje sa..."},
    {Message::kAllChanges, "all changes", "vsetky zmeny"},
    {Message::kOverwrite, "Overwrite", "Prepisat"},
    {Message::kUndo, "Undo", "Vratit"},
    {Message::kYes, "Yes", "Ano"},
    {Message::kNo, "No", "Nie"},
    {Message::kCancel, "Cancel", "Zrusit"},
    {Message::kList, "List", "Listuj"},
    {Message::kEdit, "Edit", "Edituj"},
    {Message::kSearch, "Search", "Hladat"},
    {Message::kGoTo, "Go to", "Chod na"},
    {Message::kPressAnyKey, "Press any key", "Stlac lubovolnu klavesu"},
    {Message::kAddNewRecord, "Add new record", "Pridat novy zaznam"},
    {Message::kSourceDirectory, "Source directory", "Zdrojovy adresar"},
    {Message::kInstallationFile, "Instalation file", "Instalacny subor"},
    {Message::kDelete, "Delete", "Zmazat"},
    {Message::kLoad, "Load", "Nacitat"},
    {Message::kFile, "file", "subor"},
    {Message::kOsShell, "OS Shell", "OS Shell"},
    {Message::kTypeExitToReturn, "Type Exit to return", "Napis Exit pre navrat"},
    {Message::kRecord, "record", "zaznam"},
    {Message::kTextToFind, "Text to find", "Hladany retazec"},
    {Message::kNoMatchFound, "No match found", "Retazec nenajdeny"},
    {Message::kDeleting, "Deleting", "Mazem"},
    {Message::kNotEnoughMemory, "Not enough memory!", "Nedostatok pamate!"},
    {Message::kCreatingBackup, "Creating backup...", "Vytvaram zalohu..."},
    {Message::kSaving, "Saving...", "Ukladam..."},
    {Message::kProcess, "Process", "Spracovat"},
    {Message::kSaveAs, "Save as:", "Ulozit ako:"},
    {Message::kInvalidRecordNumber, "Invalid record number", "Chybne cislo zaznamu"},

    // Questions and failures.
    {Message::kKeepLastSession, "The last session ended without saving. Keep its changes",
     "Posledne sedenie skoncilo bez ulozenia. Ponechat jeho zmeny"},
    {Message::kPutBackFailed, "The saved state could not be put back!",
     "Ulozeny stav sa nepodarilo obnovit!"},
    {Message::kCatalogInUse, "The catalog is in use by another editor.",
     "Katalog je otvoreny v inom editore."},
    {Message::kBackupFailed, "The backup copy failed: changes cannot be undone!",
     "Zaloha sa nevytvorila: zmeny nebude mozne vratit!"},
    {Message::kRecordNotWritten, "The record could not be written: the disk may be full!",
     "Zaznam sa nepodarilo zapisat: disk je asi plny!"},
    {Message::kSortFailed, "Sort failed: the catalog is unchanged!",
     "Zoradenie zlyhalo: katalog je nezmeneny!"},
    {Message::kSaveFailed, "Save failed: the changes are not saved!",
     "Ulozenie zlyhalo: zmeny nie su ulozene!"},
    {Message::kReopenFailed, "The catalog cannot be opened again!",
     "Katalog sa neda znovu otvorit!"},
    {Message::kDeleteFailed, "Delete failed: the catalog is unchanged!",
     "Mazanie zlyhalo: katalog je nezmeneny!"},
    {Message::kUndoFailed, "Undo failed: a backup copy could not be put back!",
     "Vratenie zlyhalo: zalohu sa nepodarilo obnovit!"},
    {Message::kCompanionName, "That name belongs to the catalog's own files!",
     "Tento nazov patri suborom katalogu!"},

    // Why a file is no catalog.
    {Message::kProblemMissing, "The file does not exist.", "Subor neexistuje."},
    {Message::kProblemCannotOpen, "The file cannot be opened for reading and writing.",
     "Subor sa neda otvorit na citanie a zapis."},
    {Message::kProblemNotATable, "The file is not a dBASE table.", "Subor nie je tabulka dBASE."},
    {Message::kProblemFieldMissing, "The field %s is missing.", "Chyba pole %s."},
    {Message::kProblemFieldOutOfPlace, "The field %s must be field %d.",
     "Pole %s musi byt %d. pole."},
    {Message::kProblemSpecNotLast, "The field SPEC must be the last field.",
     "Pole SPEC musi byt posledne pole."},
    {Message::kProblemTooManyFields, "The table has %d fields; a catalog has at most 15.",
     "Tabulka ma %d poli; katalog ma najviac 15."},
    {Message::kProblemTooManyRecords, "The table has %d records, over 99999.",
     "Tabulka ma %d zaznamov, viac ako 99999."},
}};

// Row i must hold the message numbered i + 1. Rows left out at the end would be zero-filled, with
// Which 0, and a swapped or skipped row breaks the numbering, so each of these mistakes gives
// false and stops the build.
constexpr bool RowsInMessageOrder() {
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        if (static_cast<std::size_t>(kTable[i].Which) != i + 1) {
            return false;
        }
    }
    return true;
}
static_assert(RowsInMessageOrder(), "the table lists the messages in the order of Message");

// The numbered messages fill fixed slots of 23 characters.
constexpr bool NumberedMessagesFitTheirSlots() {
    // Looks only at the first kMessageCount rows; the longer sentences have to come after them.
    // The limit is inclusive: "Stlac lubovolnu klavesu" is 23 characters long and would pass.
    for (std::size_t i = 0; i < static_cast<std::size_t>(kMessageCount); ++i) {
        if (kTable[i].English.size() > 23 || kTable[i].Slovak.size() > 23) {
            return false;
        }
    }
    return true;
}
static_assert(NumberedMessagesFitTheirSlots(), "a numbered message has at most 23 characters");

using Column = std::array<std::string, kTextCount>;

// The pointer to member chooses the language, so one loop serves both columns. The copy into
// std::string is needed because callers get const std::string references, which the string_views
// of the table could not supply.
Column ColumnOf(std::string_view Entry::*language) {
    Column column;
    for (std::size_t i = 0; i < kTable.size(); ++i) {
        column[i] = std::string(kTable[i].*language);
    }
    return column;
}

// Answer for a value outside the table. It is a named object because GetMessageIn returns a
// reference, which must still be valid after the call.
const std::string kNone;

// Message for the kind of problem; kEnd for none.
Message MessageOf(CatalogProblem problem) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a problem added later without a text. kNone leaves the switch and ends in kEnd, which
    // GetMessageIn finds outside the table.
    switch (problem) {
        case CatalogProblem::kNone:
            break;
        case CatalogProblem::kMissing:
            return Message::kProblemMissing;
        case CatalogProblem::kCannotOpen:
            return Message::kProblemCannotOpen;
        case CatalogProblem::kNotATable:
            return Message::kProblemNotATable;
        case CatalogProblem::kFieldMissing:
            return Message::kProblemFieldMissing;
        case CatalogProblem::kFieldOutOfPlace:
            return Message::kProblemFieldOutOfPlace;
        case CatalogProblem::kSpecNotLast:
            return Message::kProblemSpecNotLast;
        case CatalogProblem::kTooManyFields:
            return Message::kProblemTooManyFields;
        case CatalogProblem::kTooManyRecords:
            return Message::kProblemTooManyRecords;
    }
    return Message::kEnd;
}

// text with "%s" replaced by field and "%d" by number.
std::string Filled(std::string text, const std::string& field, std::int64_t number) {
    // Each mark is searched for, so a translation may place it where its grammar wants, and a text
    // without marks stays as it is. NAME and 2 turn "The field %s must be field %d." into "The
    // field NAME must be field 2."
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, field);
    }
    if (const std::size_t at = text.find("%d"); at != std::string::npos) {
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}

}  // namespace

const std::string& GetMessageIn(int language, Message which) {
    // Both columns are built once, on the first call, and live until the program ends, so the
    // returned references stay valid.
    static const Column kEnglish = ColumnOf(&Entry::English);
    static const Column kSlovak = ColumnOf(&Entry::Slovak);
    const auto n = static_cast<std::size_t>(which);
    // Lets through 1 to kTextCount; with 0 the index n - 1 would wrap round, and kEnd would read
    // one past the column.
    if (n < 1 || n > kTextCount) {
        return kNone;
    }
    return language == 2 ? kSlovak[n - 1] : kEnglish[n - 1];
}

// The language is read at every call, so a change of UiLanguage shows from the next call on, while
// a reference fetched earlier keeps the old language.
const std::string& GetMessage(Message which) {
    return GetMessageIn(Editor().UiLanguage, which);
}

std::string CatalogProblemTextIn(int language, const CatalogCheck& check) {
    // A text has at most one "%d", which stands for the place of a field or for a count, depending
    // on the problem. A Count of 120000 with kTooManyRecords gives "The table has 120000 records,
    // over 99999."
    const std::int64_t number =
        check.Problem == CatalogProblem::kFieldOutOfPlace ? check.Position : check.Count;
    return Filled(GetMessageIn(language, MessageOf(check.Problem)), check.Field, number);
}

std::string CatalogProblemText(const CatalogCheck& check) {
    return CatalogProblemTextIn(Editor().UiLanguage, check);
}

}  // namespace editor
