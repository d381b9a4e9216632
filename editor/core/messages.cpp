#include "editor/core/messages.h"

#include <array>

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

}  // namespace editor
