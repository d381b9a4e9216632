/*
 * Builds the terminal output for one frame by comparing it with the view, a running record of what
 * the terminal shows. RenderFrame first replays scrolls on both the terminal and the view, then
 * walks the rows, sending the cells that still differ, and places the cursor last. The helpers
 * append bytes and change the view in the same step, so each later decision rests on the state the
 * earlier bytes left behind. The caller must therefore send the returned bytes whole and in order,
 * or invalidate the view. A value of -1 in the view means unknown and forces the full sequence to
 * be sent.
 */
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
    // Background 8 is dark and stays unreversed, so 80h looks like 00h here while 70h and 90h are
    // reversed.
    const bool reverse = background == 7 || background >= 9;
    const bool bold = foreground >= 8;
    // Blue on black is underlined, as the monochrome adapter showed it (09h: bright, underlined).
    const bool underline = background == 0 && (foreground & 7) == 1;
    // The bits match the tests in AppendSgr: 70h gives 2, 0Fh gives 1, and 09h gives 5 (bold and
    // underlined).
    return (reverse ? 2 : 0) | (bold ? 1 : 0) | (underline ? 4 : 0);
}

void AppendSgr(std::string& out, TerminalView& view, std::uint8_t attribute, bool monochrome) {
    const int look = Appearance(attribute, monochrome);
    // SgrAttribute holds a look, not always an attribute, so its meaning depends on the monochrome
    // setting; the view has to be invalidated when that setting changes.
    if (view.SgrAttribute == look) return;
    out += "\x1b[";
    if (monochrome) {
        // Starting from a reset drops bold, reverse or underline left by the previous look, so
        // only the wanted ones need naming.
        out += '0';
        if (look & 1) out += ";1";
        if (look & 2) out += ";7";
        if (look & 4) out += ";4";
    } else {
        const int foreground = attribute & 0x0F;
        const int background = attribute >> 4;
        const int old = view.SgrAttribute;
        // The looks differ at this point, so at least one half has changed and the sequence cannot
        // end up empty, which the terminal would take as a reset.
        const bool fg_changed = old < 0 || (old & 0x0F) != foreground;
        const bool bg_changed = old < 0 || (old >> 4) != background;
        if (old < 0) out += "0;";
        if (fg_changed) {
            // From an unknown state, attribute 1Eh gives foreground 14, so 90 + 3, and background
            // 1, so 40 + 4: the bytes are ESC[0;93;44m.
            AppendNumber(out, (foreground < 8 ? 30 : 90) + kAnsiOrder[foreground & 7]);
            if (bg_changed) out += ';';
        }
        if (bg_changed) AppendNumber(out, (background < 8 ? 40 : 100) + kAnsiOrder[background & 7]);
    }
    out += 'm';
    view.SgrAttribute = look;
}

void AppendCursorMove(std::string& out, TerminalView& view, int column, int row) {
    if (view.CursorRow == row && view.CursorColumn == column) return;
    // A known row allows a short relative move; a distance of 1 is left out because it is the
    // default.
    if (view.CursorRow == row && view.CursorColumn >= 0) {
        const int distance = column - view.CursorColumn;
        if (column == 0) {
            out += '\r';
        } else {
            out += "\x1b[";
            if (distance != 1 && distance != -1)
                AppendNumber(out, distance > 0 ? distance : -distance);
            out += distance > 0 ? 'C' : 'D';
        }
    } else if (view.CursorRow >= 0 && row == view.CursorRow + 1 && column == 0 &&
               row < kScreenRows) {
        out += "\r\n";
    } else if (row == 0 && column == 0) {
        out += "\x1b[H";
    } else {
        out += "\x1b[";
        // Terminal positions count from 1: row 4, column 9 becomes ESC[5;10H, and column 0 is left
        // out because it defaults to the first.
        AppendNumber(out, row + 1);
        if (column > 0) {
            out += ';';
            AppendNumber(out, column + 1);
        }
        out += 'H';
    }
    view.CursorColumn = column;
    view.CursorRow = row;
}

// The cursor must already stand on this cell, as no move is sent here. Recording the cell in the
// view makes CellDiffers report it as unchanged from then on.
void PutCell(std::string& out, TerminalView& view, const ScreenFrame& frame, int index,
             bool monochrome) {
    const std::uint8_t character = frame.Cells[index * 2];
    const std::uint8_t attribute = frame.Cells[index * 2 + 1];
    AppendSgr(out, view, attribute, monochrome);
    AppendCp437AsUtf8(out, character);
    view.Cells[index * 2] = character;
    view.Cells[index * 2 + 1] = attribute;
    view.Known[index] = true;
    if (++view.CursorColumn >= kScreenColumns) {
        // At the right edge the terminal's cursor waits to wrap; do not rely on it.
        view.CursorColumn = -1;
        view.CursorRow = -1;
    }
}

bool CellDiffers(const TerminalView& view, const ScreenFrame& frame, int index, bool monochrome) {
    if (!view.Known[index]) return true;
    if (view.Cells[index * 2] != frame.Cells[index * 2]) {
        // 00h and space look the same.
        const bool both_blank = (view.Cells[index * 2] | 0x20) == 0x20 &&
                                (frame.Cells[index * 2] | 0x20) == 0x20 &&
                                view.Cells[index * 2] != frame.Cells[index * 2];
        if (!both_blank) return true;
    }
    // Comparing looks rather than attributes avoids redrawing in monochrome when, say, 07h becomes
    // 02h.
    return Appearance(view.Cells[index * 2 + 1], monochrome) !=
           Appearance(frame.Cells[index * 2 + 1], monochrome);
}

// Whether the cells from..to-1 (unchanged) can be rewritten in the current SGR so that the
// changed cell at to follows without a cursor move.
bool CanBridge(const TerminalView& view, const ScreenFrame& frame, int from, int to,
               bool monochrome) {
    // One cell with another look would need an extra SGR sequence and could cost more than the
    // cursor move it saves.
    for (int index = from; index < to; ++index) {
        if (Appearance(frame.Cells[index * 2 + 1], monochrome) != view.SgrAttribute) return false;
    }
    return true;
}

void ApplyScroll(std::string& out, TerminalView& view, const ScrollOp& op) {
    const int height = op.Bottom - op.Top + 1;
    // A region of one row, a narrow rectangle or a clear is left to the diff.
    if (height < 2 || op.Lines <= 0 || op.Lines >= height ||
        (op.Right - op.Left + 1) * 2 < kScreenColumns) {
        return;
    }
    out += "\x1b[";
    AppendNumber(out, op.Top + 1);
    out += ';';
    AppendNumber(out, op.Bottom + 1);
    out += 'r';
    out += "\x1b[";
    if (op.Lines != 1) AppendNumber(out, op.Lines);
    out += op.Up ? 'S' : 'T';
    // The region is set back to the full screen at once, so later output is not confined to it.
    out += "\x1b[r";
    // The whole rows moved on the terminal; columns outside the rectangle are set right by
    // the diff. The uncovered rows hold whatever background the terminal chose.
    constexpr int kRowBytes = kScreenColumns * 2;
    for (int i = 0; i < height - op.Lines; ++i) {
        // Rows are copied in the direction that reads each source before it is overwritten:
        // scrolling rows 0 to 24 up by 1 starts with 1 to 0, scrolling down starts with 23 to 24.
        const int to = op.Up ? op.Top + i : op.Bottom - i;
        const int from = op.Up ? to + op.Lines : to - op.Lines;
        std::copy_n(view.Cells.begin() + from * kRowBytes, kRowBytes,
                    view.Cells.begin() + to * kRowBytes);
        std::copy_n(view.Known.begin() + from * kScreenColumns, kScreenColumns,
                    view.Known.begin() + to * kScreenColumns);
    }
    for (int i = 0; i < op.Lines; ++i) {
        const int row = op.Up ? op.Bottom - i : op.Top + i;
        // Marking the uncovered rows unknown makes the diff send them in full.
        std::fill_n(view.Known.begin() + row * kScreenColumns, kScreenColumns, false);
    }
    // DECSTBM homes the cursor.
    view.CursorColumn = 0;
    view.CursorRow = 0;
}

}  // namespace

// Cells keeps its old bytes, which count for nothing while Known is false. Started and TooSmall
// stay as they are.
void InvalidateView(TerminalView& view) {
    view.Known.fill(false);
    view.CursorColumn = -1;
    view.CursorRow = -1;
    view.CursorVisible = -1;
    view.SgrAttribute = -1;
}

std::string SmallTerminalNotice(int columns, int rows) {
    return "The screen needs a terminal of at least 80 x 25; this one is " +
           std::to_string(columns) + " x " + std::to_string(rows) + ". Please enlarge it.";
}

// The view is not touched, so the caller has to clear Started for the next RenderFrame to enter
// the alternate screen again.
std::string LeaveSequence() {
    return "\x1b[r\x1b[0m\x1b[?25h\x1b[?1049l";
}

std::string RenderFrame(TerminalView& view, const ScreenFrame& frame,
                        std::span<const ScrollOp> scrolls, const RenderOptions& options) {
    std::string out;
    if (!view.Started) {
        out += "\x1b[?1049h";
        view.Started = true;
        InvalidateView(view);
        view.TooSmall = false;
    }
    const bool small =
        options.TerminalColumns < kScreenColumns || options.TerminalRows < kScreenRows;
    if (small) {
        // The notice goes out once; later calls return nothing until the size suffices.
        // CursorVisible stays unknown, so the next real frame sends the cursor state again.
        if (!view.TooSmall) {
            InvalidateView(view);
            out += "\x1b[0m\x1b[H\x1b[2J\x1b[?25l";
            out += SmallTerminalNotice(options.TerminalColumns, options.TerminalRows);
            view.TooSmall = true;
        }
        return out;
    }
    // With no known cell there is nothing to shift, so the scrolls are skipped and every cell is
    // drawn from the frame.
    if (view.TooSmall ||
        !std::any_of(view.Known.begin(), view.Known.end(), [](bool k) { return k; })) {
        // Full repaint: clear what lies outside the 80 x 25 screen too.
        if (view.TooSmall || view.CursorRow < 0) {
            out += "\x1b[0m\x1b[H\x1b[2J";
            // The terminal's default colours match no attribute value, so the first cell must send
            // both colours.
            view.SgrAttribute = -1;
            view.CursorColumn = 0;
            view.CursorRow = 0;
        }
        view.TooSmall = false;
    } else {
        // Each scroll starts from the view the one before it left, so they must be replayed in
        // their original order.
        for (const ScrollOp& op : scrolls)
            ApplyScroll(out, view, op);
    }

    for (int row = 0; row < kScreenRows; ++row) {
        int column = 0;
        while (column < kScreenColumns) {
            int index = row * kScreenColumns + column;
            if (!CellDiffers(view, frame, index, options.Monochrome)) {
                ++column;
                continue;
            }
            AppendCursorMove(out, view, column, row);
            // Write a run of changed cells, bridging short unchanged gaps.
            while (column < kScreenColumns) {
                index = row * kScreenColumns + column;
                if (CellDiffers(view, frame, index, options.Monochrome)) {
                    PutCell(out, view, frame, index, options.Monochrome);
                    ++column;
                    continue;
                }
                int next = column;
                while (next < kScreenColumns && next - column <= kMaxBridge &&
                       !CellDiffers(view, frame, row * kScreenColumns + next, options.Monochrome)) {
                    ++next;
                }
                // A gap of up to 4 cells is bridged: with columns 10 and 13 changed, rewriting 11
                // and 12 takes two characters against the four bytes of ESC[2C. A longer gap, or
                // one reaching the row's end, closes the run.
                if (next >= kScreenColumns || next - column > kMaxBridge ||
                    !CanBridge(view, frame, index, row * kScreenColumns + next,
                               options.Monochrome)) {
                    break;
                }
                while (column < next) {
                    PutCell(out, view, frame, row * kScreenColumns + column, options.Monochrome);
                    ++column;
                }
            }
        }
    }

    if (frame.CursorVisible) {
        // Drawing moves the cursor, so it is placed after all cells; a column of 80 is clamped to
        // 79.
        AppendCursorMove(out, view, std::clamp(frame.CursorColumn, 0, kScreenColumns - 1),
                         std::clamp(frame.CursorRow, 0, kScreenRows - 1));
        if (view.CursorVisible != 1) out += "\x1b[?25h";
        view.CursorVisible = 1;
    } else if (view.CursorVisible != 0) {
        out += "\x1b[?25l";
        view.CursorVisible = 0;
    }
    return out;
}

}  // namespace platform
