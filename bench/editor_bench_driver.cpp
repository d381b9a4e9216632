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

constexpr int kLimitMs = 120000;

using Clock = std::chrono::steady_clock;

struct Bench {
    e2e::Terminal term;
    int records = 0;
    bool ok = true;

    std::string At(int column, int row, std::size_t length) const {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += e2e::Utf8(term.Cell(column - 1 + static_cast<int>(i), row - 1).character);
        }
        return text;
    }
    bool Has(const std::string& text) const {
        return term.ScreenText().find(text) != std::string::npos;
    }
    std::string Counter(int record, int count) const {
        std::string number = std::to_string(record);
        number.insert(0, 5 - number.size(), ' ');
        return number + "/" + std::to_string(count);
    }
    bool CounterIs(int record, int count) const {
        return At(68, 2, 11).rfind(Counter(record, count), 0) == 0;
    }
    // Sends keys, waits for done; prints the time and the bytes received on the way.
    void Step(const char* name, const std::string& keys, const std::function<bool()>& done) {
        if (!ok) {
            std::printf("%-34s %10s %10s\n", name, "skipped", "-");
            return;
        }
        term.Pump(0);
        term.ResetByteCount();
        const auto start = Clock::now();
        term.Send(keys);
        ok = term.WaitFor(done, kLimitMs);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        term.Pump(20);  // the rest of the same update
        if (ok) {
            std::printf("%-34s %10.2f %10zu\n", name, ms, term.BytesReceived());
        } else {
            std::printf("%-34s %10s %10zu\n", name, "timeout", term.BytesReceived());
        }
        std::fflush(stdout);
    }
    // The bytes no renderer can avoid for the change from before to the screen now: per row,
    // a cursor position and an SGR (12 bytes) and the glyphs from its first to its last
    // changed cell.
    std::size_t FloorBytes(const std::vector<std::vector<e2e::ScreenCell>>& before) const {
        std::size_t bytes = 0;
        for (int row = 0; row < term.Rows(); ++row) {
            int first = -1;
            int last = -1;
            for (int column = 0; column < term.Columns(); ++column) {
                const e2e::ScreenCell a = before[row][column];
                const e2e::ScreenCell c = term.Cell(column, row);
                if (a.character != c.character || a.fg != c.fg || a.bg != c.bg ||
                    a.bold != c.bold || a.reverse != c.reverse) {
                    first = first < 0 ? column : first;
                    last = column;
                }
            }
            if (first >= 0) {
                bytes += 12;
                for (int column = first; column <= last; ++column) {
                    bytes += e2e::Utf8(term.Cell(column, row).character).size();
                }
            }
        }
        return bytes;
    }
    std::vector<std::vector<e2e::ScreenCell>> Cells() const {
        std::vector<std::vector<e2e::ScreenCell>> cells(term.Rows());
        for (int row = 0; row < term.Rows(); ++row) {
            for (int column = 0; column < term.Columns(); ++column) {
                cells[row].push_back(term.Cell(column, row));
            }
        }
        return cells;
    }
    // Keys that only lead to the step measured (a question, a box).
    void Prepare(const std::string& keys, const std::function<bool()>& done) {
        if (ok) {
            term.Send(keys);
            ok = term.WaitFor(done, kLimitMs);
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
    b.records = std::stoi(argv[3]);
    const int n = b.records;
    e2e::StartOptions options;
    options.directory = argv[2];
    options.environment = {"NO_COLOR"};

    std::printf("%-34s %10s %10s\n", "step", "ms", "bytes");
    b.term.ResetByteCount();
    const auto start = Clock::now();
    if (!b.term.Start({argv[1], "GAMES"}, options) ||
        !b.term.WaitFor(
            [&] { return b.Has("\u2514") && b.term.CursorRow() == 4 && b.CounterIs(1, n); },
            kLimitMs)) {
        std::fprintf(stderr, "editzot did not start:\n%s\n", b.term.ScreenText().c_str());
        return 1;
    }
    std::printf("%-34s %10.2f %10zu\n", "start-up to the first screen",
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                b.term.BytesReceived());

    b.Step("PgDn (edit mode)", "\x1b[6~", [&] { return b.CounterIs(2, n); });
    b.Step("Ctrl+PgDn (last record)", "\x1b[6;5~", [&] { return b.CounterIs(n, n); });
    b.Step("Ctrl+PgUp (first record)", "\x1b[5;5~", [&] { return b.CounterIs(1, n); });
    b.Step("F4 to list mode", "\x1bOS", [&] { return b.Has("F4 Edit"); });
    b.Step("list-mode step (Down)", "\x1b[B", [&] { return b.CounterIs(2, n); });
    const auto before = b.Cells();
    b.Step("list-mode step (Down) again", "\x1b[B", [&] { return b.CounterIs(3, n); });
    std::printf("%-34s %10s %10zu\n", "floor: list-mode step", "-", b.FloorBytes(before));
    b.Step("list-mode PgDn", "\x1b[6~", [&] { return !b.CounterIs(3, n); });
    b.Step("F4 to edit mode", "\x1bOS",
           [&] { return !b.Has("F4 Edit") && b.term.CursorRow() == 4; });
    b.Prepare("\x1b[5;5~", [&] { return b.CounterIs(1, n); });
    b.Step("typed character", "Q", [&] { return b.At(14, 5, 1) == "Q"; });
    b.Prepare("\x06", [&] { return b.Has("Text to find"); });  // Ctrl+F
    b.Prepare("nowhere", [&] { return b.Has("nowhere"); });
    b.Step("find scanning the whole catalog", "\r", [&] { return b.Has("No match found"); });
    b.Prepare("\r", [&] { return !b.Has("No match found") && b.term.CursorRow() == 4; });
    b.Prepare("\x04", [&] { return b.Has("Delete record?"); });  // Ctrl+D
    b.Step("delete record 1", "y",
           [&] { return b.CounterIs(1, n - 1) && !b.Has("Deleting") && b.term.CursorRow() == 4; });
    b.Prepare("\x13", [&] { return b.Has("[NAME]"); });  // Ctrl+S
    b.Step("sort by NAME", "n", [&] { return !b.Has("Sort") && b.term.CursorRow() == 4; });
    b.Prepare("\x1bOQ", [&] { return b.Has("Save file"); });
    b.Prepare("\r", [&] { return b.Has("Overwrite"); });
    b.Step("F2 save", "y",
           [&] { return !b.Has("Overwrite") && !b.Has("Saving") && b.term.CursorRow() == 4; });
    b.Prepare("\x1b[21~", [&] { return b.Has("Exit?"); });
    if (b.ok) {
        b.term.Send("y");
        b.ok = b.term.WaitForExit(kLimitMs) == 0;
    }
    return b.ok ? 0 : 1;
}
