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

constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int PaletteOf(int pc_colour) {
    return kAnsi[pc_colour & 7] + (pc_colour & 8);
}

void ExpectSame(const Terminal& term, const platform::ScreenFrame& frame, int step) {
    for (int row = 0; row < kScreenRows; ++row) {
        for (int column = 0; column < kScreenColumns; ++column) {
            const int index = (row * kScreenColumns + column) * 2;
            const ScreenCell cell = term.Cell(column, row);
            const std::uint8_t attribute = frame.cells[index + 1];
            ASSERT_EQ(cell.character, platform::Cp437ToUnicode(frame.cells[index]))
                << "step " << step << " at " << column << "," << row;
            ASSERT_EQ(cell.fg, PaletteOf(attribute & 15)) << "step " << step;
            ASSERT_EQ(cell.bg, PaletteOf(attribute >> 4)) << "step " << step;
        }
    }
    if (frame.cursor_visible) {
        ASSERT_EQ(term.CursorColumn(), frame.cursor_column) << "step " << step;
        ASSERT_EQ(term.CursorRow(), frame.cursor_row) << "step " << step;
    }
    ASSERT_EQ(term.CursorVisible(), frame.cursor_visible) << "step " << step;
}

// Scrolls the frame as the cell buffer does.
void ScrollFrame(platform::ScreenFrame& frame, const platform::ScrollOp& op, std::uint8_t fill) {
    const int height = op.bottom - op.top + 1;
    for (int i = 0; i < height; ++i) {
        const int to = op.up ? op.top + i : op.bottom - i;
        const int from = op.up ? to + op.lines : to - op.lines;
        for (int column = op.left; column <= op.right; ++column) {
            const int target = (to * kScreenColumns + column) * 2;
            if (i < height - op.lines) {
                const int source = (from * kScreenColumns + column) * 2;
                frame.cells[target] = frame.cells[source];
                frame.cells[target + 1] = frame.cells[source + 1];
            } else {
                frame.cells[target] = ' ';
                frame.cells[target + 1] = fill;
            }
        }
    }
}

TEST(RendererEmulatedTest, RandomChangesAndScrollsShowExactly) {
    for (const int size : {80, 100}) {
        Terminal term;
        term.OpenScreen(size, 30);
        std::mt19937 random(size);
        platform::TerminalView view;
        platform::ScreenFrame frame;
        for (int i = 0; i < platform::kVideoBytes; i += 2) {
            frame.cells[i] = static_cast<std::uint8_t>(random());
            frame.cells[i + 1] = static_cast<std::uint8_t>(random());
        }
        platform::RenderOptions options;
        options.terminal_columns = size;
        options.terminal_rows = 30;
        term.Display(platform::RenderFrame(view, frame, {}, options));
        ExpectSame(term, frame, 0);
        for (int step = 1; step <= 200; ++step) {
            std::vector<platform::ScrollOp> scrolls;
            const int changes = static_cast<int>(random() % 40);
            for (int k = 0; k < changes; ++k) {
                const int cell = static_cast<int>(random() % (kScreenColumns * kScreenRows));
                frame.cells[cell * 2] = static_cast<std::uint8_t>(random());
                if (random() % 2) frame.cells[cell * 2 + 1] = static_cast<std::uint8_t>(random());
            }
            if (random() % 4 == 0) {
                platform::ScrollOp op;
                op.top = static_cast<int>(random() % 20);
                op.bottom = op.top + 1 + static_cast<int>(random() % (kScreenRows - op.top - 1));
                op.left = random() % 2 ? 0 : 1;
                op.right = random() % 2 ? kScreenColumns - 1 : kScreenColumns - 2;
                op.lines = 1 + static_cast<int>(random() % 3);
                op.up = random() % 2;
                if (op.lines < op.bottom - op.top + 1) {
                    ScrollFrame(frame, op, 0x1E);
                    scrolls.push_back(op);
                }
            }
            frame.cursor_column = static_cast<int>(random() % kScreenColumns);
            frame.cursor_row = static_cast<int>(random() % kScreenRows);
            frame.cursor_visible = random() % 3 != 0;
            term.Display(platform::RenderFrame(view, frame, scrolls, options));
            ExpectSame(term, frame, step);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace e2e
