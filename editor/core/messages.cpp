#include "editor/core/messages.h"

#include <array>
#include <cstdint>

#include "editor/core/editor_state.h"

namespace editor {

namespace {

// Entry n of each language at index n - 1.
const std::array<std::string, kMessageCount> kEnglish = {
    "Database file:",
    "Record:",
    "Help",
    "Save",
    "Exit",
    "Error",
    "opening",
    "creating",
    "Create",
    "Sort",
    "by",
    "Sorting...",
    "all changes",
    "Overwrite",
    "Undo",
    "Yes",
    "No",
    "Cancel",
    "List",
    "Edit",
    "Search",
    "Go to",
    "Press any key",
    "Add new record",
    "Source directory",
    "Instalation file",
    "Delete",
    "Load",
    "file",
    "OS Shell",
    "Type Exit to return",
    "record",
    "Text to find",
    "No match found",
    "Deleting",
    "Not enough memory!",
    "Creating backup...",
    "Saving...",
    "Process",
    "Save as:",
    "Invalid record number",
};

const std::array<std::string, kMessageCount> kSlovak = {
    "Databazovy subor:",
    "Zaznam:",
    "Pomoc",
    "Ulozit",
    "Koniec",
    "Chyba pri",
    "otvarani",
    "vytvarani",
    "Vytvorit",
    "Zoradit",
    "podla",
    "Zoraduje sa...",
    "vsetky zmeny",
    "Prepisat",
    "Vratit",
    "Ano",
    "Nie",
    "Zrusit",
    "Listuj",
    "Edituj",
    "Hladat",
    "Chod na",
    "Stlac lubovolnu klavesu",
    "Pridat novy zaznam",
    "Zdrojovy adresar",
    "Instalacny subor",
    "Zmazat",
    "Nacitat",
    "subor",
    "OS Shell",
    "Napis Exit pre navrat",
    "zaznam",
    "Hladany retazec",
    "Retazec nenajdeny",
    "Mazem",
    "Nedostatok pamate!",
    "Vytvaram zalohu...",
    "Ukladam...",
    "Spracovat",
    "Ulozit ako:",
    "Chybne cislo zaznamu",
};

const std::string kNone;

struct LongEntry {
    LongMessage which;
    std::string english, slovak;
};
const std::array<LongEntry, 2> kLongMessages = {{
    {LongMessage::kKeepLastSession, "The last session ended without saving. Keep its changes",
     "Posledne sedenie skoncilo bez ulozenia. Ponechat jeho zmeny"},
    {LongMessage::kPutBackFailed, "The saved state could not be put back!",
     "Ulozeny stav sa nepodarilo obnovit!"},
}};

// Texts of the catalog problems; "%s" stands for the field name, "%d" for the number.
struct ProblemTexts {
    const char* english;
    const char* slovak;
};

ProblemTexts TextsOf(CatalogProblem problem) {
    switch (problem) {
        case CatalogProblem::kNone:
            break;
        case CatalogProblem::kMissing:
            return {"The file does not exist.", "Subor neexistuje."};
        case CatalogProblem::kCannotOpen:
            return {"The file cannot be opened for reading and writing.",
                    "Subor sa neda otvorit na citanie a zapis."};
        case CatalogProblem::kNotATable:
            return {"The file is not a dBASE table.", "Subor nie je tabulka dBASE."};
        case CatalogProblem::kFieldMissing:
            return {"The field %s is missing.", "Chyba pole %s."};
        case CatalogProblem::kFieldOutOfPlace:
            return {"The field %s must be field %d.", "Pole %s musi byt %d. pole."};
        case CatalogProblem::kSpecNotLast:
            return {"The field SPEC must be the last field.", "Pole SPEC musi byt posledne pole."};
        case CatalogProblem::kTooManyFields:
            return {"The table has %d fields; a catalog has at most 15.",
                    "Tabulka ma %d poli; katalog ma najviac 15."};
        case CatalogProblem::kTooManyRecords:
            return {"The table has %d records, over 99999.",
                    "Tabulka ma %d zaznamov, viac ako 99999."};
    }
    return {"", ""};
}

// text with "%s" replaced by field and "%d" by number.
std::string Filled(std::string text, const std::string& field, std::int64_t number) {
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, field);
    }
    if (const std::size_t at = text.find("%d"); at != std::string::npos) {
        text.replace(at, 2, std::to_string(number));
    }
    return text;
}

}  // namespace

const std::string& GetMessageIn(int language, int n) {
    if (n < 1 || n > kMessageCount) {
        return kNone;
    }
    return language == 2 ? kSlovak[n - 1] : kEnglish[n - 1];
}

const std::string& GetMessage(int n) {
    return GetMessageIn(Editor().UiLanguage, n);
}

const std::string& GetLongMessageIn(int language, LongMessage which) {
    for (const LongEntry& entry : kLongMessages) {
        if (entry.which == which) {
            return language == 2 ? entry.slovak : entry.english;
        }
    }
    return kNone;
}

const std::string& GetLongMessage(LongMessage which) {
    return GetLongMessageIn(Editor().UiLanguage, which);
}

std::string CatalogProblemTextIn(int language, const CatalogCheck& check) {
    const ProblemTexts texts = TextsOf(check.problem);
    const std::int64_t number =
        check.problem == CatalogProblem::kFieldOutOfPlace ? check.position : check.count;
    return Filled(language == 2 ? texts.slovak : texts.english, check.field, number);
}

std::string CatalogProblemText(const CatalogCheck& check) {
    return CatalogProblemTextIn(Editor().UiLanguage, check);
}

}  // namespace editor
