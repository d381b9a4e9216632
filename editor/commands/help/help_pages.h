// The fixed texts of the two help pages.
#pragma once

#include <string>
#include <vector>

namespace editor {

struct HelpLine {
    int Row = 0;           // screen row, 4..22
    bool Centred = false;  // centred at column 40, else from column 3
    std::string Text;      // CP437 bytes
};

// The lines of page (1 or 2) in language (1 English, 2 Slovak). Page 1 holds the label of
// the free-memory line alone (row 7); ShowHelp adds the number and " KB".
const std::vector<HelpLine>& HelpPage(int language, int page);

}  // namespace editor
