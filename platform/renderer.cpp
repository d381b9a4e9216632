#include "platform/renderer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // PC colour -> ANSI colour
// Unchanged cells bridged by rewriting them instead of moving the cursor past them.
constexpr int kMaxBridge = 4;

void AppendNumber(std::string& out, int value) {
    out += std::to_string(value);
}

// The look of an attribute: in colour the attribute itself; in monochrome only the bold
// and reverse bits matter, so attributes that look alike compare equal.
int Appearance(std::uint8_t attribute, bool monochrome) {
    if (!monochrome) return attribute;
    const int foreground = attribute & 0x0F;
    const int background = attribute >> 4;
    const bool reverse = background == 7 || background >= 9;
    const bool bold = foreground >= 8;
    // Blue on black is underlined, as the monochrome adapter showed it (09h: bright, underlined).
    const bool underline = background == 0 && (foreground & 7) == 1;
    return (reverse ? 2 : 0) | (bold ? 1 : 0) | (underline ? 4 : 0);
}

void AppendSgr(std::string& out, TerminalView& view, std::uint8_t attribute, bool monochrome) {
    const int look = Appearance(attribute, monochrome);
    if (view.sgr_attribute == look) return;
    out += "\x1b[";
    if (monochrome) {
        out += '0';
        if (look & 1) out += ";1";
        if (look & 2) out += ";7";
        if (look & 4) out += ";4";
    } else {
        const int foreground = attribute & 0x0F;
        const int background = attribute >> 4;
        const int old = view.sgr_attribute;
        const bool fg_changed = old < 0 || (old & 0x0F) != foreground;
        const bool bg_changed = old < 0 || (old >> 4) != background;
        if (old < 0) out += "0;";
        if (fg_changed) {
            AppendNumber(out, (foreground < 8 ? 30 : 90) + kAnsiOrder[foreground & 7]);
            if (bg_changed) out += ';';
        }
        if (bg_changed) AppendNumber(out, (background < 8 ? 40 : 100) + kAnsiOrder[background & 7]);
    }
    out += 'm';
    view.sgr_attribute = look;
}

void AppendCursorMove(std::string& out, TerminalView& view, int column, int row) {
    if (view.cursor_row == row && view.cursor_column == column) return;
    if (view.cursor_row == row && view.cursor_column >= 0) {
        const int distance = column - view.cursor_column;
        if (column == 0) {
            out += '\r';
        } else {
            out += "\x1b[";
            if (distance != 1 && distance != -1)
                AppendNumber(out, distance > 0 ? distance : -distance);
            out += distance > 0 ? 'C' : 'D';
        }
    } else if (view.cursor_row >= 0 && row == view.cursor_row + 1 && column == 0 &&
               row < kScreenRows) {
        out += "\r\n";
    } else if (row == 0 && column == 0) {
        out += "\x1b[H";
    } else {
        out += "\x1b[";
        AppendNumber(out, row + 1);
        if (column > 0) {
            out += ';';
            AppendNumber(out, column + 1);
        }
        out += 'H';
    }
    view.cursor_column = column;
    view.cursor_row = row;
}

void PutCell(std::string& out, TerminalView& view, const ScreenFrame& frame, int index,
             bool monochrome) {
    const std::uint8_t character = frame.cells[index * 2];
    const std::uint8_t attribute = frame.cells[index * 2 + 1];
    AppendSgr(out, view, attribute, monochrome);
    AppendCp437AsUtf8(out, character);
    view.cells[index * 2] = character;
    view.cells[index * 2 + 1] = attribute;
    view.known[index] = true;
    if (++view.cursor_column >= kScreenColumns) {
        // At the right edge the terminal's cursor waits to wrap; do not rely on it.
        view.cursor_column = -1;
        view.cursor_row = -1;
    }
}

bool CellDiffers(const TerminalView& view, const ScreenFrame& frame, int index, bool monochrome) {
    if (!view.known[index]) return true;
    if (view.cells[index * 2] != frame.cells[index * 2]) {
        // 00h and space look the same.
        const bool both_blank = (view.cells[index * 2] | 0x20) == 0x20 &&
                                (frame.cells[index * 2] | 0x20) == 0x20 &&
                                view.cells[index * 2] != frame.cells[index * 2];
        if (!both_blank) return true;
    }
    return Appearance(view.cells[index * 2 + 1], monochrome) !=
           Appearance(frame.cells[index * 2 + 1], monochrome);
}

// Whether the cells from..to-1 (unchanged) can be rewritten in the current SGR so that the
// changed cell at to follows without a cursor move.
bool CanBridge(const TerminalView& view, const ScreenFrame& frame, int from, int to,
               bool monochrome) {
    for (int index = from; index < to; ++index) {
        if (Appearance(frame.cells[index * 2 + 1], monochrome) != view.sgr_attribute) return false;
    }
    return true;
}

void ApplyScroll(std::string& out, TerminalView& view, const ScrollOp& op) {
    const int height = op.bottom - op.top + 1;
    // A region of one row, a narrow rectangle or a clear is left to the diff.
    if (height < 2 || op.lines <= 0 || op.lines >= height ||
        (op.right - op.left + 1) * 2 < kScreenColumns) {
        return;
    }
    out += "\x1b[";
    AppendNumber(out, op.top + 1);
    out += ';';
    AppendNumber(out, op.bottom + 1);
    out += 'r';
    out += "\x1b[";
    if (op.lines != 1) AppendNumber(out, op.lines);
    out += op.up ? 'S' : 'T';
    out += "\x1b[r";
    // The whole rows moved on the terminal; columns outside the rectangle are set right by
    // the diff. The uncovered rows hold whatever background the terminal chose.
    constexpr int kRowBytes = kScreenColumns * 2;
    for (int i = 0; i < height - op.lines; ++i) {
        const int to = op.up ? op.top + i : op.bottom - i;
        const int from = op.up ? to + op.lines : to - op.lines;
        std::copy_n(view.cells.begin() + from * kRowBytes, kRowBytes,
                    view.cells.begin() + to * kRowBytes);
        std::copy_n(view.known.begin() + from * kScreenColumns, kScreenColumns,
                    view.known.begin() + to * kScreenColumns);
    }
    for (int i = 0; i < op.lines; ++i) {
        const int row = op.up ? op.bottom - i : op.top + i;
        std::fill_n(view.known.begin() + row * kScreenColumns, kScreenColumns, false);
    }
    // DECSTBM homes the cursor.
    view.cursor_column = 0;
    view.cursor_row = 0;
}

}  // namespace

void InvalidateView(TerminalView& view) {
    view.known.fill(false);
    view.cursor_column = -1;
    view.cursor_row = -1;
    view.cursor_visible = -1;
    view.sgr_attribute = -1;
}

std::string SmallTerminalNotice(int columns, int rows) {
    return "The screen needs a terminal of at least 80 x 25; this one is " +
           std::to_string(columns) + " x " + std::to_string(rows) + ". Please enlarge it.";
}

std::string LeaveSequence() {
    return "\x1b[r\x1b[0m\x1b[?25h\x1b[?1049l";
}

std::string RenderFrame(TerminalView& view, const ScreenFrame& frame,
                        std::span<const ScrollOp> scrolls, const RenderOptions& options) {
    std::string out;
    if (!view.started) {
        out += "\x1b[?1049h";
        view.started = true;
        InvalidateView(view);
        view.too_small = false;
    }
    const bool small =
        options.terminal_columns < kScreenColumns || options.terminal_rows < kScreenRows;
    if (small) {
        if (!view.too_small) {
            InvalidateView(view);
            out += "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
            out += SmallTerminalNotice(options.terminal_columns, options.terminal_rows);
            view.too_small = true;
        }
        return out;
    }
    if (view.too_small ||
        !std::any_of(view.known.begin(), view.known.end(), [](bool k) { return k; })) {
        // Full repaint: clear what lies outside the 80 x 25 screen too.
        if (view.too_small || view.cursor_row < 0) {
            out += "\x1b[0m\x1b[H\x1b[2J";
            view.sgr_attribute = -1;
            view.cursor_column = 0;
            view.cursor_row = 0;
        }
        view.too_small = false;
    } else {
        for (const ScrollOp& op : scrolls)
            ApplyScroll(out, view, op);
    }

    for (int row = 0; row < kScreenRows; ++row) {
        int column = 0;
        while (column < kScreenColumns) {
            int index = row * kScreenColumns + column;
            if (!CellDiffers(view, frame, index, options.monochrome)) {
                ++column;
                continue;
            }
            AppendCursorMove(out, view, column, row);
            // Write a run of changed cells, bridging short unchanged gaps.
            while (column < kScreenColumns) {
                index = row * kScreenColumns + column;
                if (CellDiffers(view, frame, index, options.monochrome)) {
                    PutCell(out, view, frame, index, options.monochrome);
                    ++column;
                    continue;
                }
                int next = column;
                while (next < kScreenColumns && next - column <= kMaxBridge &&
                       !CellDiffers(view, frame, row * kScreenColumns + next, options.monochrome)) {
                    ++next;
                }
                if (next >= kScreenColumns || next - column > kMaxBridge ||
                    !CanBridge(view, frame, index, row * kScreenColumns + next,
                               options.monochrome)) {
                    break;
                }
                while (column < next) {
                    PutCell(out, view, frame, row * kScreenColumns + column, options.monochrome);
                    ++column;
                }
            }
        }
    }

    if (frame.cursor_visible) {
        AppendCursorMove(out, view, std::clamp(frame.cursor_column, 0, kScreenColumns - 1),
                         std::clamp(frame.cursor_row, 0, kScreenRows - 1));
        if (view.cursor_visible != 1) out += "\x1b[?25h";
        view.cursor_visible = 1;
    } else if (view.cursor_visible != 0) {
        out += "\x1b[?25l";
        view.cursor_visible = 0;
    }
    return out;
}

}  // namespace platform
