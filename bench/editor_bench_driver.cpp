// Drives the real editzot through a pseudo-terminal on one catalog and prints, per step,
// the time until the screen showed the step's result and the bytes the renderer sent.
//
// usage: editor_bench_driver EDITZOT DIRECTORY RECORDS
//   (the catalog is DIRECTORY/GAMES.DBF with RECORDS records, NAME "Name <n>")
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/harness.h"

namespace {

// The limit holds for one wait, not for the whole run.
constexpr int kLimitMs = 120000;

using Clock = std::chrono::steady_clock;

// Ok latches the first wait that fails: from then on Step prints "skipped" and Prepare sends
// nothing, so no keys go to a screen in an unknown state.
struct Bench {
    e2e::Terminal Term;
    int Records = 0;
    bool Ok = true;

    // column and row count from 1, the terminal's cells from 0. length counts cells, so the
    // returned text has more bytes than that when a cell is not ASCII.
    std::string At(int column, int row, std::size_t length) const {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += e2e::Utf8(Term.Cell(column - 1 + static_cast<int>(i), row - 1).Character);
        }
        return text;
    }
    bool Has(const std::string& text) const {
        return Term.ScreenText().find(text) != std::string::npos;
    }
    // Pads the record number to five places, so record 2 of 2000 gives "    2/2000". It must not
    // have more than five digits: 5 - size is unsigned and would wrap.
    std::string Counter(int record, int count) const {
        std::string number = std::to_string(record);
        number.insert(0, 5 - number.size(), ' ');
        return number + "/" + std::to_string(count);
    }
    // Tests only the start of the 11 cells (5 + 1 + 5) from column 68 of row 2, so blanks after a
    // shorter count do not matter.
    bool CounterIs(int record, int count) const {
        return At(68, 2, 11).rfind(Counter(record, count), 0) == 0;
    }
    // Sends keys, waits for done; prints the time and the bytes received on the way.
    void Step(const char* name, const std::string& keys, const std::function<bool()>& done) {
        if (!Ok) {
            std::printf("%-34s %10s %10s\n", name, "skipped", "-");
            return;
        }
        // Takes in what is left of earlier output before the count is reset, so that it is not
        // charged to this step.
        Term.Pump(0);
        Term.ResetByteCount();
        const auto start = Clock::now();
        Term.Send(keys);
        Ok = Term.WaitFor(done, kLimitMs);
        // The clock is read before the last Pump: the rest of the update adds to the bytes but not
        // to the time.
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        Term.Pump(20);  // the rest of the same update
        if (Ok) {
            std::printf("%-34s %10.2f %10zu\n", name, ms, Term.BytesReceived());
        } else {
            std::printf("%-34s %10s %10zu\n", name, "timeout", Term.BytesReceived());
        }
        std::fflush(stdout);
    }
    // The bytes no renderer can avoid for the change from before to the screen now: per row,
    // a cursor position and an SGR (12 bytes) and the glyphs from its first to its last
    // changed cell.
    std::size_t FloorBytes(const std::vector<std::vector<e2e::ScreenCell>>& before) const {
        std::size_t bytes = 0;
        for (int row = 0; row < Term.Rows(); ++row) {
            int first = -1;
            int last = -1;
            for (int column = 0; column < Term.Columns(); ++column) {
                // before is indexed with the present size, so the terminal must still have the
                // size it had when Cells() made the copy.
                const e2e::ScreenCell a = before[row][column];
                const e2e::ScreenCell c = Term.Cell(column, row);
                if (a.Character != c.Character || a.Fg != c.Fg || a.Bg != c.Bg ||
                    a.Bold != c.Bold || a.Reverse != c.Reverse) {
                    first = first < 0 ? column : first;
                    last = column;
                }
            }
            if (first >= 0) {
                // Unchanged cells between first and last count too: changes in columns 3 and 7 of
                // an ASCII row cost 12 + 5 = 17 bytes.
                bytes += 12;
                for (int column = first; column <= last; ++column) {
                    bytes += e2e::Utf8(Term.Cell(column, row).Character).size();
                }
            }
        }
        return bytes;
    }
    std::vector<std::vector<e2e::ScreenCell>> Cells() const {
        std::vector<std::vector<e2e::ScreenCell>> cells(Term.Rows());
        for (int row = 0; row < Term.Rows(); ++row) {
            for (int column = 0; column < Term.Columns(); ++column) {
                cells[row].push_back(Term.Cell(column, row));
            }
        }
        return cells;
    }
    // Keys that only lead to the step measured (a question, a box).
    void Prepare(const std::string& keys, const std::function<bool()>& done) {
        if (Ok) {
            Term.Send(keys);
            Ok = Term.WaitFor(done, kLimitMs);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: editor_bench_driver EDITZOT DIRECTORY RECORDS\n");
        return 2;
    }
    Bench b;
    b.Records = std::stoi(argv[3]);
    // The steps below build on each other: each starts from the record, mode or box that the one
    // before left. List mode goes to record 3 and PgDn must then move off it, so three records are
    // too few.
    const int n = b.Records;
    e2e::StartOptions options;
    options.Directory = argv[2];
    options.Environment = {"NO_COLOR"};

    std::printf("%-34s %10s %10s\n", "step", "ms", "bytes");
    b.Term.ResetByteCount();
    const auto start = Clock::now();
    // The frame's corner, the cursor and the counter are awaited together, because one of them
    // could show before the screen is complete. The time includes starting the process.
    if (!b.Term.Start({argv[1], "GAMES"}, options) ||
        !b.Term.WaitFor(
            [&] { return b.Has("\u2514") && b.Term.CursorRow() == 4 && b.CounterIs(1, n); },
            kLimitMs)) {
        std::fprintf(stderr, "editzot did not start:\n%s\n", b.Term.ScreenText().c_str());
        return 1;
    }
    std::printf("%-34s %10.2f %10zu\n", "start-up to the first screen",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                b.Term.BytesReceived());

    b.Step("PgDn (edit mode)", "\x1b[6~", [&] { return b.CounterIs(2, n); });
    b.Step("Ctrl+PgDn (last record)", "\x1b[6;5~", [&] { return b.CounterIs(n, n); });
    b.Step("Ctrl+PgUp (first record)", "\x1b[5;5~", [&] { return b.CounterIs(1, n); });
    b.Step("F4 to list mode", "\x1bOS", [&] { return b.Has("F4 Edit"); });
    b.Step("list-mode step (Down)", "\x1b[B", [&] { return b.CounterIs(2, n); });
    // Copied after the first Down, so that the floor covers one move within list mode, from record
    // 2 to 3, which is the change the next step measures.
    const auto before = b.Cells();
    b.Step("list-mode step (Down) again", "\x1b[B", [&] { return b.CounterIs(3, n); });
    std::printf("%-34s %10s %10zu\n", "floor: list-mode step", "-", b.FloorBytes(before));
    b.Step("list-mode PgDn", "\x1b[6~", [&] { return !b.CounterIs(3, n); });
    b.Step("F4 to edit mode", "\x1bOS",
           [&] { return !b.Has("F4 Edit") && b.Term.CursorRow() == 4; });
    b.Prepare("\x1b[5;5~", [&] { return b.CounterIs(1, n); });
    b.Step("typed character", "Q", [&] { return b.At(14, 5, 1) == "Q"; });
    b.Prepare("\x06", [&] { return b.Has("Text to find"); });  // Ctrl+F
    // The names are "Name <n>", so this text is in none of them and the search cannot stop early
    // at a name.
    b.Prepare("nowhere", [&] { return b.Has("nowhere"); });
    b.Step("find scanning the whole catalog", "\r", [&] { return b.Has("No match found"); });
    b.Prepare("\r", [&] { return !b.Has("No match found") && b.Term.CursorRow() == 4; });
    b.Prepare("\x04", [&] { return b.Has("Delete record?"); });  // Ctrl+D
    b.Step("delete record 1", "y",
           [&] { return b.CounterIs(1, n - 1) && !b.Has("Deleting") && b.Term.CursorRow() == 4; });
    b.Prepare("\x13", [&] { return b.Has("[NAME]"); });  // Ctrl+S
    b.Step("sort by NAME", "n", [&] { return !b.Has("Sort") && b.Term.CursorRow() == 4; });
    b.Prepare("\x1bOQ", [&] { return b.Has("Save file"); });
    b.Prepare("\r", [&] { return b.Has("Overwrite"); });
    b.Step("F2 save", "y",
           [&] { return !b.Has("Overwrite") && !b.Has("Saving") && b.Term.CursorRow() == 4; });
    b.Prepare("\x1b[21~", [&] { return b.Has("Exit?"); });
    if (b.Ok) {
        b.Term.Send("y");
        // A timeout here or an exit status other than 0 also makes the driver return 1.
        b.Ok = b.Term.WaitForExit(kLimitMs) == 0;
    }
    return b.Ok ? 0 : 1;
}
