// State of an open file picker and the steps of its dialog, callable without the key loop.
#pragma once

#include <string>
#include <vector>

#include "editor/picker/picker_listing.h"
#include "editor/picker/picker_window.h"
#include "platform/console.h"

namespace picker {

struct PickerState {
    std::string StartDirectory;  // current directory at opening, ending with "/"
    std::string ShownDirectory;  // absolute, ending with "/"
    std::vector<std::string> Masks;
    int Fg = 14;
    int Bg = 1;
    std::string Title;  // cut to fit the top border
    picker::Listing Listing;
    PickerWindow Window;
    bool Closed = false;
    std::string Result;
};

// Stores the arguments, draws the box and lists the first directory; closes at once (with an
// empty result) when that listing has no entries.
void OpenPicker(PickerState& state, const std::string& path, const std::string& masks, int fg,
                int bg, const std::string& title);

// Lists the shown directory (the start directory when it cannot be entered, which becomes the
// current directory) and draws the window with entry 1 highlighted.
void RelistDirectory(PickerState& state);

// Runs the action of one key: moves, Enter, Alt+D (the drive box, which reads keys itself),
// Esc. Other keys are ignored.
void HandlePickerKey(PickerState& state, platform::BiosKey key);

// The roots the drive box offers: "/" and, when the home directory is known, "~".
std::string DriveList();

// Gives the start directory back and sets the text attribute to 7.
void ClosePicker(PickerState& state);

}  // namespace picker
