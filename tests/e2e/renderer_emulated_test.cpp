// The renderer's bytes fed to the emulator: after any sequence of changes and scrolls the
// emulated screen equals the cell buffer, glyph for glyph and colour for colour.
#include <gtest/gtest.h>

#include <random>

#include "platform/cp437.h"
#include "platform/renderer.h"
#include "tests/e2e/harness.h"

namespace e2e {
namespace {

using platform::kScreenColumns;
using platform::kScreenRows;

// PC colours have blue in bit 0 and red in bit 2, ANSI the other way round, so the table swaps
// these bits: 1 becomes 4, 6 (110) becomes 3 (011), and 0, 2, 5 and 7 stay.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Bit 3, brightness, means the same in both orders and is kept: 14 gives kAnsi[6] + 8 = 11.
int PaletteOf(int pc_colour) {
    return kAnsi[pc_colour & 7] + (pc_colour & 8);
}

// Each cell is two bytes, character then attribute, with the foreground in the low four bits and
// the background in the high four. A failed ASSERT returns only from this helper, so the caller
// has to look at HasFatalFailure.
void ExpectSame(const Terminal& term, const platform::ScreenFrame& frame, int step) {
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const int index = (row * kScreenColumns + column) * 2;
            const ScreenCell cell = term.Cell(column, row);
            const std::uint8_t attribute = frame.Cells[index + 1];
            ASSERT_EQ(cell.Character, platform::Cp437ToUnicode(frame.Cells[index]))
                << "step " << step << " at " << column << "," << row;
            ASSERT_EQ(cell.Fg, PaletteOf(attribute & 15)) << "step " << step;
            ASSERT_EQ(cell.Bg, PaletteOf(attribute >> 4)) << "step " << step;
        }
    }
    // A hidden cursor may be anywhere, so its position is compared only while it shows.
    if (frame.CursorVisible) {
        ASSERT_EQ(term.CursorColumn(), frame.CursorColumn) << "step " << step;
        ASSERT_EQ(term.CursorRow(), frame.CursorRow) << "step " << step;
    }
    ASSERT_EQ(term.CursorVisible(), frame.CursorVisible) << "step " << step;
}

// Scrolls the frame as the cell buffer does.
void ScrollFrame(platform::ScreenFrame& frame, const platform::ScrollOp& op, std::uint8_t fill) {
    const int height = op.Bottom - op.Top + 1;
    for (int i = 0; i < height; ++i) {
        // Rows are visited in the direction that reads each source before it is overwritten. Up by
        // 2 over rows 4 to 10: i = 0..4 copies rows 6..10 to 4..8, then i = 5 and 6 blank rows 9
        // and 10.
        const int to = op.Up ? op.Top + i : op.Bottom - i;
        const int from = op.Up ? to + op.Lines : to - op.Lines;
        for (int column = op.Left; column <= op.Right; ++column) {
            const int target = (to * kScreenColumns + column) * 2;
            if (i < height - op.Lines) {
                const int source = (from * kScreenColumns + column) * 2;
                frame.Cells[target] = frame.Cells[source];
                frame.Cells[target + 1] = frame.Cells[source + 1];
            } else {
                frame.Cells[target] = ' ';
                frame.Cells[target + 1] = fill;
            }
        }
    }
}

TEST(RendererEmulatedTest, RandomChangesAndScrollsShowExactly) {
    for (const int size : {80, 100}) {
        Terminal term;
        term.OpenScreen(size, 30);
        // Seeding with the width makes every run repeat the same sequence, so a reported step can
        // be reproduced.
        std::mt19937 random(size);
        platform::TerminalView view;
        platform::ScreenFrame frame;
        for (int i = 0; i < platform::kVideoBytes; i += 2) {
            frame.Cells[i] = static_cast<std::uint8_t>(random());
            frame.Cells[i + 1] = static_cast<std::uint8_t>(random());
        }
        platform::RenderOptions options;
        options.TerminalColumns = size;
        options.TerminalRows = 30;
        // The same view goes into every later call, so each output is an update on top of what the
        // emulator already shows, and an error left by one step can surface in the next.
        term.Display(platform::RenderFrame(view, frame, {}, options));
        ExpectSame(term, frame, 0);
        for (int step = 1; step <= 200; ++step) {
            std::vector<platform::ScrollOp> scrolls;
            const int changes = static_cast<int>(random() % 40);
            for (int k = 0; k < changes; ++k) {
                const int cell = static_cast<int>(random() % (kScreenColumns * kScreenRows));
                frame.Cells[cell * 2] = static_cast<std::uint8_t>(random());
                if (random() % 2) frame.Cells[cell * 2 + 1] = static_cast<std::uint8_t>(random());
            }
            if (random() % 4 == 0) {
                platform::ScrollOp op;
                op.Top = static_cast<int>(random() % 20);
                op.Bottom = op.Top + 1 + static_cast<int>(random() % (kScreenRows - op.Top - 1));
                // Left and right are chosen separately, which mixes full-width regions with ones
                // that leave out an edge column.
                op.Left = random() % 2 ? 0 : 1;
                op.Right = random() % 2 ? kScreenColumns - 1 : kScreenColumns - 2;
                op.Lines = 1 + static_cast<int>(random() % 3);
                op.Up = random() % 2;
                // A scroll by the whole height or more is skipped: rows 5 to 6 have height 2, so
                // only Lines = 1 passes.
                if (op.Lines < op.Bottom - op.Top + 1) {
                    // Runs after the cell changes above, so freshly changed cells move too; the
                    // renderer gets the final frame together with the scroll that led to it.
                    ScrollFrame(frame, op, 0x1E);
                    scrolls.push_back(op);
                }
            }
            frame.CursorColumn = static_cast<int>(random() % kScreenColumns);
            frame.CursorRow = static_cast<int>(random() % kScreenRows);
            frame.CursorVisible = random() % 3 != 0;
            term.Display(platform::RenderFrame(view, frame, scrolls, options));
            ExpectSame(term, frame, step);
            // Stops at the first wrong step; later ones would only repeat the mismatch.
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace e2e
