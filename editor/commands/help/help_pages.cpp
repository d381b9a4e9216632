/*
 * Holds the help texts as four constant tables, two pages in each of two languages, and picks one
 * by language and page. Each entry carries its own screen row, so rows left out stay blank.
 * ShowHelp draws the chosen lines and adds the free memory to row 7 of page 1. The arrow strings
 * are joined into the page 2 tables during start-up, in order of definition, so they have to stay
 * above them.
 */
#include "editor/commands/help/help_pages.h"

namespace editor {

namespace {

// Arrows in CP437: 18h up, 19h down, 1Ah right, 1Bh left.
const std::string kFourArrows = "\x18 \x19 \x1A \x1B";
// The space after a code also ends its hex escape; a digit or a letter A to F there would be read
// as part of the number.
const std::string kTwoArrows = "\x18 \x19";

// Row 7 has to match kFreeMemoryRow in help_screens.cpp, and its text ends in a space because the
// number is appended directly. Key descriptions start 8 characters in.
const std::vector<HelpLine> kEnglishPage1 = {
    {7, false, "Free memory : "},
    {9, true, "Menu commands:"},
    {10, false, "F1      Show this help"},
    {11, false, "F2      Save database file, or Save as..."},
    {12, false, "F3      Load database file, only in current directory"},
    {13, false, "F4      Swith between Edit and List mode"},
    {14, false, "F5      Temporarily exit to system"},
    {15, false, "F10     Quit editing database and exit to system. Do not saves file!"},
    {17, true, "Other commands:"},
    {18, false, "Ctrl+D  Delete current record"},
    {19, false, "Ctrl+F  Find string in folders NAME"},
    {20, false, "Ctrl+G  Go to record. +/- before number changes record relatively to current"},
    {21, false, "Ctrl+S  Sort database file by folder FILE or NAME"},
    {22, false, "Ctrl+L  Load parameters from file- (unpacked) size /install file...)"},
};

// Uses the same rows as the English page; row 7 must be the memory label here too, since DrawPage
// treats both languages alike.
const std::vector<HelpLine> kSlovakPage1 = {
    {7, false, "Volna pamat : "},
    {9, true, "Prikazy menu:"},
    {10, false, "F1      Tato pomoc"},
    {11, false, "F2      Ulozenie databazoveho suboru, prip. ulozenie pod inym menom"},
    {12, false, "F3      Nacitanie databazoveho suboru, len z aktualneho adresara"},
    {13, false, "F4      Prepinanie medzi Editovacim a Listovacim modom"},
    {14, false, "F5      Docasny odchod do systemu"},
    {15, false, "F10     Koniec editacie databazy a ukoncenie programu. Neuklada subor!"},
    {17, true, "Ostatne prikazy:"},
    {18, false, "Ctrl+D  Zmazanie zaznamu"},
    {19, false, "Ctrl+F  Vyhladavanie textu v poliach NAME"},
    {20, false, "Ctrl+G  Skok na iny zaznam. +/- pred cislom urcuje skok relativne k zaznamu"},
    {21, false, "Ctrl+S  Zoradenie databazy podla pola FILE alebo NAME"},
    {22, false, "Ctrl+L  Nacitanie parametrov zo suboru- (rozpakovana) velkost/inst. subor..."},
};

// Descriptions of the edit keys start 11 characters in: kFourArrows takes 7, so 4 spaces follow
// it.
const std::vector<HelpLine> kEnglishPage2 = {
    {4, false, "Ctrl+U     Undo ALL changes, use with care"},
    {5, false, "Ctrl+I     Edit .Ini file. Starts DOS editor edit.com (or edit.exe)"},
    {6, false, "Ctrl+PgUp  Jump to first record"},
    {7, false, "Ctrl+PgDn  Jump to last record"},
    {9, true, "Edit mode:"},
    {10, false, kFourArrows + "    Move kursor across the edit zone"},
    {11, false, "Enter      Next field"},
    {12, false, "Space      Set/Clear special values (Rar/Zip/Arj/Exe/Split..."},
    {13, false, "PgUp/PgDn  Previous/Next record"},
    {14, false, "Ins        Switch between insert and overwrite(default) mode"},
    {15, false, "Ctrl+D     Clear content of editing area (field)"},
    {16, false, "Tab        Switch editing between fields/special/Source dir/Install file"},
    {17, false, "Other available keys:  backspace, del, home, end"},
    {19, true, "List mode:"},
    {20, false, kTwoArrows + " PgUp, PgDn    List through the database"},
    {21, false, "Enter      Edit current record"},
};

// In the last two lines the description starts 16 characters in: 3 for kTwoArrows, 11 for the key
// names with their leading space, and 2 spaces.
const std::vector<HelpLine> kSlovakPage2 = {
    {4, false, "Ctrl+U     Zrusenie VSETKYCH zmien v databaze, pouzivajte opatrne"},
    {5, false, "Ctrl+I     Editacia .Ini suboru. Spusti DOS editor edit.com (prip. edit.exe)"},
    {6, false, "Ctrl+PgUp  Skok na prvy zaznam"},
    {7, false, "Ctrl+PgDn  Skok na posledny zaznam"},
    {9, true, "Editovaci mod:"},
    {10, false, kFourArrows + "    Pohyb kurzora po editovacom poli"},
    {11, false, "Enter      Nasledujuce pole"},
    {12, false, "Medzernik  Nastavenie/Zrusenie prepinacov (Rar/Zip/Arj/Exe/Split..."},
    {13, false, "PgUp/PgDn  Predchadzajuci/nasledujuci zaznam"},
    {14, false, "Ins        Prepinanie medzi vkladacim a prepisovacim(zakladnym) modom"},
    {15, false, "Ctrl+D     Zmazanie obsahu editovacieho pola"},
    {16, false, "Tab        Prepinanie medzi editaciou poli/prepinacov/adresara/inst. suboru"},
    {17, false, "Ostatne klavesy:  backspace, del, home, end"},
    {19, true, "Listovaci mod:"},
    {20, false, kTwoArrows + " PgUp, PgDn  Listovanie v databaze"},
    {21, false, "Enter           Editovanie aktivneho zaznamu"},
};

}  // namespace

// The tables live until the program ends, so the returned reference stays valid between key
// presses.
const std::vector<HelpLine>& HelpPage(int language, int page) {
    // Any language other than 2 gives English, and any page other than 2 gives page 1.
    const bool slovak = language == 2;
    if (page == 2) return slovak ? kSlovakPage2 : kEnglishPage2;
    return slovak ? kSlovakPage1 : kEnglishPage1;
}

}  // namespace editor
