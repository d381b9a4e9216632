/*
 * Does the arithmetic of scrolling, with no drawing and no access to the listing: callers pass the
 * entry count. The highlighted entry is always derived from TopColumn and CursorSlot, so both must
 * change together. Single steps carry the edge rules, and the longer moves just repeat them.
 */
#include "editor/picker/picker_window.h"

namespace picker {

std::size_t HighlightedEntry(const PickerWindow& window) {
    return window.TopColumn * kSlotsPerColumn + static_cast<std::size_t>(window.CursorSlot);
}

bool StepBack(PickerWindow& window) {
    if (HighlightedEntry(window) <= 1) return false;
    if (window.CursorSlot > 1) {
        --window.CursorSlot;
    } else {
        // Cannot go below 0: slot 1 with TopColumn 0 is entry 1, which has already returned. From
        // entry 11 at slot 1, this gives slot 10 of the column before.
        --window.TopColumn;
        window.CursorSlot = kSlotsPerColumn;
    }
    return true;
}

bool StepForward(PickerWindow& window, std::size_t count) {
    if (HighlightedEntry(window) >= count) return false;
    if (window.CursorSlot < kVisibleSlots) {
        ++window.CursorSlot;
    } else {
        ++window.TopColumn;
        // The slot falls back from 30 to 21 as TopColumn grows by one, so entry 30 leads to 31.
        window.CursorSlot = kVisibleSlots - kSlotsPerColumn + 1;
    }
    return true;
}

bool MoveBack(PickerWindow& window, int steps) {
    bool moved = false;
    for (int i = 0; i < steps && StepBack(window); ++i)
        moved = true;
    return moved;
}

bool MoveForward(PickerWindow& window, std::size_t count, int steps) {
    bool moved = false;
    for (int i = 0; i < steps && StepForward(window, count); ++i)
        moved = true;
    return moved;
}

PickerWindow WindowAtFirst() {
    return PickerWindow{};
}

PickerWindow WindowAtLast(std::size_t count) {
    PickerWindow window;
    // Up to 30 entries fit without scrolling. For 47 the slot is 7 + 20 = 27 and TopColumn is (47
    // - 27) / 10 = 2.
    window.CursorSlot = count <= kVisibleSlots
                            ? static_cast<int>(count)
                            : static_cast<int>(count % kSlotsPerColumn) + 2 * kSlotsPerColumn;
    window.TopColumn = (count - static_cast<std::size_t>(window.CursorSlot)) / kSlotsPerColumn;
    return window;
}

PickerWindow WindowStepsTo(std::size_t entry) {
    PickerWindow window;
    if (entry <= kVisibleSlots) {
        window.CursorSlot = entry == 0 ? 1 : static_cast<int>(entry);
    } else {
        // Past the first window the slot runs through the last column, 21 to 30.
        window.CursorSlot = kVisibleSlots - kSlotsPerColumn + 1 +
                            static_cast<int>((entry - kVisibleSlots - 1) % kSlotsPerColumn);
        // Entry 45 has slot 21 + 14 % 10 = 25, so TopColumn is (45 - 25) / 10 = 2.
        window.TopColumn = (entry - static_cast<std::size_t>(window.CursorSlot)) / kSlotsPerColumn;
    }
    return window;
}

int ThumbColumn(std::size_t entry, std::size_t count) {
    constexpr int kTrackFirst = 21;
    constexpr int kTrackLast = 60;
    if (entry <= 1 || count == 0) return kTrackFirst;
    // Entry 25 of 50 gives offset 20 and column 41; the last entry gives 40, which is held at
    // column 60.
    const std::size_t offset = entry * 40 / count;
    return offset >= kTrackLast - kTrackFirst ? kTrackLast : kTrackFirst + static_cast<int>(offset);
}

}  // namespace picker
