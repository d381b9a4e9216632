// Drawing of the picker's box: frame, slots, path line, info line, scroll bar, highlight.
#pragma once

#include "editor/picker/picker_state.h"

namespace picker {

// Mark drawn in a slot's last cell when the name goes on beyond it ("»").
inline constexpr unsigned char kContinuesMark = 0xAF;

// Box, title, column rules, scroll bar track and the rule above the path line.
void DrawPickerFrame(const PickerState& state);
// The 30 slots of the window, unhighlighted.
void DrawSlots(const PickerState& state);
// The shown directory; a long one as "..." and its last 38 bytes.
void DrawPathLine(const PickerState& state);
// Name, size or "<DIR>", date and time of the highlighted entry, and the scroll bar's thumb.
void DrawInfoLine(const PickerState& state);
// Highlights or unhighlights the slot of the highlighted entry.
void PaintHighlight(const PickerState& state, bool on);

}  // namespace picker
