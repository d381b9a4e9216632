// The picker's window onto the listing: three columns of ten slots, scrolled by whole
// columns. Entry numbers count from 1; the highlighted entry is TopColumn * 10 + CursorSlot.
#pragma once

#include <cstddef>

namespace picker {

inline constexpr int kSlotsPerColumn = 10;
inline constexpr int kVisibleColumns = 3;
inline constexpr int kVisibleSlots = kSlotsPerColumn * kVisibleColumns;

struct PickerWindow {
    std::size_t TopColumn = 0;  // columns scrolled off to the left
    int CursorSlot = 1;         // 1 to 30
};

std::size_t HighlightedEntry(const PickerWindow& window);

// One entry back or forward; false (and nothing changed) at entry 1 or at entry count.
// Past the window's edge the listing scrolls by one column.
bool StepBack(PickerWindow& window);
bool StepForward(PickerWindow& window, std::size_t count);

// Up to steps entries back or forward, stopping at the ends; true when anything moved.
bool MoveBack(PickerWindow& window, int steps);
bool MoveForward(PickerWindow& window, std::size_t count, int steps);

// The window at entry 1, and at the last entry with the last column at the right edge.
PickerWindow WindowAtFirst();
PickerWindow WindowAtLast(std::size_t count);

// The window that stepping forward from entry 1 reaches at entry.
PickerWindow WindowStepsTo(std::size_t entry);

// Column of the scroll bar's thumb (21 to 60) for entry of count.
int ThumbColumn(std::size_t entry, std::size_t count);

}  // namespace picker
