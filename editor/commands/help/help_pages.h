// The fixed texts of the two help pages.
#pragma once

#include <string>
#include <vector>

namespace editor {

struct HelpLine {
    int row = 0;           // screen row, 4..22
    bool centred = false;  // centred at column 40, else from column 3
    std::string text;      // CP437 bytes
};

// The lines of page (1 or 2) in language (1 English, 2 Slovak). Page 1 holds the label of
// the free-memory line alone (row 7); ShowHelp adds the number and " KB".
const std::vector<HelpLine>& HelpPage(int language, int page);

}  // namespace editor
