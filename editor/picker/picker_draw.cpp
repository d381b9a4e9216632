/*
 * Paints the picker's box and its contents on the text screen from a PickerState that it reads but
 * never changes. Text, rules and the scroll bar go through PutText, which sets both glyph and
 * attribute of a cell. The frame must come first, because drawing the box clears its inside; the
 * slots, path line and info line then blank their own cells before writing. The highlight changes
 * attributes only and has to follow DrawSlots, which resets them.
 */
#include "editor/picker/picker_draw.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "editor/screen/screen.h"
#include "platform/dir.h"
#include "text/text.h"

namespace picker {
namespace {

constexpr int kBoxLeft = 18;
constexpr int kBoxTop = 5;
constexpr int kBoxRight = 63;
constexpr int kBoxBottom = 20;
constexpr int kTitleCenter = 40;
constexpr int kSlotLeft = 20;    // first column of slot 1's text
constexpr int kSlotStride = 15;  // columns between the slots of neighbouring columns
constexpr int kSlotWidth = 13;   // text cells of a slot, up to the column rule
constexpr int kSlotTop = 6;
constexpr int kBarRow = 16;
constexpr int kRuleRow = 17;
constexpr int kPathRow = 18;
constexpr int kInfoRow = 19;
constexpr int kLineLeft = 20;  // path and info lines
constexpr int kLineRight = 60;
constexpr std::size_t kPathWidth = 41;
constexpr int kDirColumn = 38;
constexpr int kSizeEndColumn = 42;
constexpr int kDateColumn = 45;
constexpr int kTimeColumn = 54;
constexpr int kTimeEndColumn = 61;

constexpr std::uint8_t kVertical = 0xB3;
constexpr std::uint8_t kBlock = 0xDB;
constexpr std::uint8_t kShade = 0xB1;
constexpr std::uint8_t kLeftTee = 0xC3;
constexpr std::uint8_t kHorizontal = 0xC4;
constexpr std::uint8_t kRightTee = 0xB4;

// The background sits in the high four bits and the foreground in the low four: the defaults, 14
// on 1, give 1 * 16 + 14 = 30.
std::uint8_t BoxAttr(const PickerState& state) {
    return static_cast<std::uint8_t>(state.Bg * 16 + state.Fg);
}

// Writes bytes as glyphs from (column, row), clipped at column 80; control bytes are drawn
// too, so that no name can move the cursor or wrap.
void PutText(int column, int row, std::string_view text, std::uint8_t attr) {
    std::uint8_t* video = platform::VideoMemory();
    for (std::size_t i = 0; i < text.size() && column + static_cast<int>(i) <= 80; ++i) {
        // A cell takes two bytes, glyph then attribute, and rows and columns count from 1: column
        // 20 of row 6 is at (5 * 80 + 19) * 2 = 838.
        const int offset =
            ((row - 1) * platform::kScreenColumns + column - 1 + static_cast<int>(i)) * 2;
        video[offset] = static_cast<std::uint8_t>(text[i]);
        video[offset + 1] = attr;
    }
    platform::MarkScreenDirty();
}

void PutRun(int column, int row, std::uint8_t character, int count, std::uint8_t attr) {
    PutText(column, row, std::string(static_cast<std::size_t>(count), static_cast<char>(character)),
            attr);
}

// Slots run down a column before moving right: slots 1, 11 and 21 start at columns 20, 35 and 50,
// while slots 10 and 11 fall on rows 15 and 6.
int SlotColumn(int slot) {
    return kSlotLeft + kSlotStride * ((slot - 1) / kSlotsPerColumn);
}
int SlotRow(int slot) {
    return kSlotTop + (slot - 1) % kSlotsPerColumn;
}

// The name cut to width cells, its last cell marking that it goes on.
std::string FitName(const std::string& name, std::size_t width) {
    // At width 13 a 13-byte name stays whole, while a 20-byte one keeps 12 bytes plus the mark.
    // The width must be at least 1.
    if (name.size() <= width) return name;
    return name.substr(0, width - 1) + static_cast<char>(kContinuesMark);
}

// The remainder also shortens tm_year, which counts from 1900: 124 gives "24".
std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

}  // namespace

void DrawPickerFrame(const PickerState& state) {
    const std::uint8_t attr = BoxAttr(state);
    screen::DrawBox(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, state.Fg, state.Bg, state.Fg,
                    state.Bg);
    PutText(kTitleCenter - HalfLength(state.Title), kBoxTop, state.Title, attr);
    for (int row = kSlotTop; row < kSlotTop + kSlotsPerColumn; ++row) {
        PutRun(kSlotLeft + kSlotWidth, row, kVertical, 1, attr);
        PutRun(kSlotLeft + kSlotStride + kSlotWidth, row, kVertical, 1, attr);
    }
    PutRun(kLineLeft, kBarRow, kBlock, 1, attr);
    PutRun(kLineLeft + 1, kBarRow, kShade, kLineRight - kLineLeft, attr);
    PutRun(kLineRight + 1, kBarRow, kBlock, 1, attr);
    PutRun(kBoxLeft, kRuleRow, kLeftTee, 1, attr);
    PutRun(kBoxLeft + 1, kRuleRow, kHorizontal, kBoxRight - kBoxLeft - 1, attr);
    PutRun(kBoxRight, kRuleRow, kRightTee, 1, attr);
}

void DrawSlots(const PickerState& state) {
    const std::uint8_t attr = BoxAttr(state);
    const auto& entries = state.Listing.Entries;
    for (int slot = 1; slot <= kVisibleSlots; ++slot) {
        const int column = SlotColumn(slot);
        const int row = SlotRow(slot);
        // The blank run starts one cell left of the name because the highlight covers that cell
        // too. Without it, the rest of a longer name or an old highlight would stay.
        PutRun(column - 1, row, ' ', kSlotWidth + 1, attr);
        const std::size_t entry = state.Window.TopColumn * kSlotsPerColumn + slot;
        if (entry <= entries.size())
            PutText(column, row, FitName(entries[entry - 1], kSlotWidth), attr);
    }
}

void DrawPathLine(const PickerState& state) {
    const std::uint8_t attr = BoxAttr(state);
    PutRun(kLineLeft, kPathRow, ' ', kLineRight - kLineLeft + 1, attr);
    const std::string& path = state.ShownDirectory;
    PutText(kLineLeft, kPathRow,
            path.size() > kPathWidth ? "..." + path.substr(path.size() - (kPathWidth - 3)) : path,
            attr);
}

void DrawInfoLine(const PickerState& state) {
    const std::uint8_t attr = BoxAttr(state);
    PutRun(kLineLeft, kInfoRow, ' ', kTimeEndColumn - kLineLeft + 1, attr);
    const auto& entries = state.Listing.Entries;
    const std::size_t index = HighlightedEntry(state.Window);
    // With an empty listing CursorSlot is still 1, so the index can lie past the end; the line
    // then stays blank.
    if (index >= 1 && index <= entries.size()) {
        const std::string& name = entries[index - 1];
        std::string dir = state.ShownDirectory;
        // The ".." entry shows the data of the shown directory itself, not of its parent. The
        // final "/" is dropped for the lookup unless it is the whole path.
        if (name == ".." && dir.size() > 1) dir.pop_back();
        const auto info = platform::StatEntry(name == ".." ? dir : state.ShownDirectory + name);
        // The name fills the line up to a space before the size or "<DIR>".
        int fieldColumn = kDirColumn;
        std::string field;
        if (info) {
            field = info->IsDirectory ? "<DIR>" : std::to_string(info->Size);
            if (!info->IsDirectory)
                fieldColumn = kSizeEndColumn + 1 - static_cast<int>(field.size());
        }
        // A size ends in column 42, so seven digits start at 42 + 1 - 7 = 36 and leave the name 36
        // - 1 - 20 = 15 cells. When the lookup fails, the column stays 38 and the name gets 17.
        const std::size_t nameWidth = static_cast<std::size_t>(fieldColumn - 1 - kLineLeft);
        PutText(kLineLeft, kInfoRow, name.substr(0, nameWidth), attr);
        if (info) {
            PutText(fieldColumn, kInfoRow, field, attr);
            std::time_t modified = info->Modified;
            if (const std::tm* local = std::localtime(&modified)) {
                PutText(kDateColumn, kInfoRow,
                        TwoDigits(local->tm_mday) + "." + TwoDigits(local->tm_mon + 1) + "." +
                            TwoDigits(local->tm_year),
                        attr);
                PutText(kTimeColumn, kInfoRow,
                        TwoDigits(local->tm_hour) + ":" + TwoDigits(local->tm_min) + ":" +
                            TwoDigits(local->tm_sec),
                        attr);
            }
        }
    }
    // Redrawing the whole track wipes the old thumb before the new one goes in.
    PutRun(kLineLeft + 1, kBarRow, kShade, kLineRight - kLineLeft, attr);
    PutRun(ThumbColumn(index, entries.size()), kBarRow, kBlock, 1, attr);
    screen::HideCursor();
}

// Covers 14 cells, the slot's text and the blank before it, and leaves the glyphs alone. The slot
// comes from the window, so the old highlight must be turned off before CursorSlot or TopColumn
// changes.
void PaintHighlight(const PickerState& state, bool on) {
    const int slot = state.Window.CursorSlot;
    const int column = SlotColumn(slot);
    if (on) {
        screen::PaintRowAttr(SlotRow(slot), column - 1, column + kSlotWidth - 1, 1, 7);
    } else {
        screen::PaintRowAttr(SlotRow(slot), column - 1, column + kSlotWidth - 1, state.Fg,
                             state.Bg);
    }
}

}  // namespace picker
