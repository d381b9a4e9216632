// Sort benchmark: catalogs of 2,000, 20,000 and 65,535 records sorted by FILE and by NAME
// through the editor's Ctrl+S command (key box answered, sort, rewrite, screen drawn again),
// with the rewrite timed on its own, against two floors: `sort` of the same keys and `cp` of
// the catalog. Each figure is the best of three runs on a fresh copy of the catalog.
//
// usage: sort_bench [COUNT...]    (default: 2000 20000 65535)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "editor/commands/commands.h"
#include "editor/commands/shared/catalog_rewrite.h"
#include "editor/commands/sort/sort_catalog.h"
#include "editor/commands/sort/sort_order.h"
#include "editor/commands/sort/sort_rewrite.h"
#include "editor/core/editor_state.h"
#include "editor/core/screens.h"
#include "editor/core/startup.h"
#include "platform/console.h"
#include "platform/dir.h"
#include "table/catalog.h"
#include "table/dbf.h"

namespace {

namespace fs = std::filesystem;

// BenchKey takes no arguments, so the letter reaches it through this variable. main sets it before
// each timed sort, and each key read until then gets the same letter.
char g_keyLetter = 'f';
platform::BiosKey BenchKey() {
    return {static_cast<std::uint8_t>(g_keyLetter), 0, false};
}

// The steady clock is used because setting the system time during a run does not move it.
double Seconds(const std::function<void()>& step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A catalog of count records with five INFO lines: FILE 8 random letters, NAME one of a
// few hundred titles (many equal), INFO lines filled.
bool MakeCatalog(const std::string& path, int count, const std::string& fileKeys,
                 const std::string& nameKeys) {
    // Seeded with the count, so a given count makes the same catalog on each run and figures can
    // be compared between runs.
    std::mt19937 random(static_cast<unsigned>(count));
    DbfTable table;
    FillCatalogTable(table, 5);
    DbfCreate(table, path);
    if (DbfState().DbfStatus != 0) {
        return false;
    }
    std::string files;
    std::string names;
    std::vector<DbfNamedValue> values;
    for (int n = 1; n <= count; ++n) {
        std::string file(8, 'A');
        for (char& c : file) {
            // 37 is the 26 letters, 10 digits and the underscore; the index stops short of the
            // literal's closing null.
            c = static_cast<char>("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"[random() % 37]);
        }
        // With 400 titles, 2,000 records share each title about five times and 65,535 about 164
        // times, so the sort by NAME meets long runs of equal keys.
        const std::string name = "Title " + std::to_string(random() % 400) + " of the catalog";
        values = {{"FILE", file},
                  {"NAME", name},
                  {"PACKED_LNG", 1.5},
                  {"REAL_LNG", 2.25},
                  {"REQUIRE", "VGA"},
                  {"SUPPORT", "SB"},
                  {"INFO1", "A line of information about the package " + std::to_string(n)},
                  {"INFO2", "Another line"},
                  {"SPEC", 2}};
        DbfAppendTyped(table, values);
        if (DbfState().DbfStatus != 0) {
            return false;
        }
        files += file + "\n";
        // One line per record, in record order, padded to 60 characters. The longest title has 24,
        // so the subtraction cannot wrap.
        names += name + std::string(60 - name.size(), ' ') + "\n";
    }
    DbfClose(table);
    std::FILE* out = std::fopen(fileKeys.c_str(), "wb");
    std::FILE* out2 = std::fopen(nameKeys.c_str(), "wb");
    if (out == nullptr || out2 == nullptr) {
        return false;
    }
    std::fwrite(files.data(), 1, files.size(), out);
    std::fwrite(names.data(), 1, names.size(), out2);
    std::fclose(out);
    std::fclose(out2);
    return true;
}

// Opens path into the editor state as start-up does and shows record 1 in edit mode.
void OpenInEditor(const std::string& path) {
    editor::EditorState& e = editor::Editor();
    // On the second and later runs the table of the run before is still here; it is closed before
    // its object is replaced.
    if (e.Table) {
        DbfClose(*e.Table);
    }
    e.CatalogPath = path;
    e.Table = std::make_unique<DbfTable>();
    DbfOpen(*e.Table, path);
    editor::FormCompanionPaths();
    editor::ReadSourceDir();
    e.CurrentRecord = 1;
    e.EditMode = true;
    editor::DrawMainScreen();
    editor::EnterEditMode();
}

// A sort leaves its catalog in order, so each run needs the unsorted original again; otherwise the
// second run would sort sorted records.
void Fresh(const std::string& original, const std::string& path) {
    std::error_code ec;
    fs::copy_file(original, path, fs::copy_options::overwrite_existing, ec);
}

// The smallest of three runs is the one least disturbed by other work on the machine. 1e9 seconds
// only serves as a start that a real run is below.
double Best(const std::function<double()>& run) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        best = std::min(best, run());
    }
    return best;
}

// The time includes starting the shell and the command. A failing command is reported, but its
// time is still returned and used.
double Shell(const std::string& command) {
    return Seconds([&] {
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.push_back(std::atoi(argv[i]));
    }
    if (counts.empty()) {
        counts = {2000, 20000, 65535};
    }
    std::string dir = platform::CreatePrivateTempDirectory("sort_bench");
    if (dir.empty()) {
        std::fprintf(stderr, "no temporary directory\n");
        return 1;
    }
    dir += '/';
    // Answers the key box without a keyboard; taken out again before main ends.
    platform::SetKeySourceForTesting(BenchKey);

    std::printf("%7s %4s %9s %9s %9s %9s %8s %8s\n", "records", "key", "command", "rewrite",
                "sort(1)", "cp(1)", "cmd/sort", "rw/cp");
    for (int count : counts) {
        const std::string original = dir + "ORIGINAL.DBF";
        const std::string path = dir + "BENCH.DBF";
        if (!MakeCatalog(original, count, dir + "file.keys", dir + "name.keys")) {
            std::fprintf(stderr, "cannot make the catalog\n");
            return 1;
        }
        // Copying does not depend on the sort key, so one figure per catalog serves both rows.
        const double cp = Best([&] { return Shell("cp '" + original + "' '" + dir + "copy'"); });
        // 1 stands for FILE and 2 for NAME; the number picks the key file, the letter for the key
        // box and the key that ReadSortKeys loads.
        for (int key : {1, 2}) {
            const std::string keys = dir + (key == 1 ? "file.keys" : "name.keys");
            // LC_ALL=C makes sort compare plain bytes instead of applying the rules of the user's
            // language, which would cost more time and give another order.
            const double sortFloor =
                Best([&] { return Shell("LC_ALL=C sort '" + keys + "' > '" + dir + "sorted'"); });
            g_keyLetter = key == 1 ? 'f' : 'n';
            // Copying and opening stay outside the inner Seconds, so only the command counts. Best
            // receives that inner time, not the length of the whole lambda.
            const double command = Best([&] {
                Fresh(original, path);
                OpenInEditor(path);
                return Seconds([] { editor::SortCatalog(); });
            });
            // Goes through the stages of a sort by hand, so that loading, sorting and writing the
            // order file stay untimed and only RewriteInOrder is measured.
            const double rewrite = Best([&] {
                Fresh(original, path);
                OpenInEditor(path);
                editor::EditorState& e = editor::Editor();
                editor::RecordImage image;
                editor::SortKeys sortKeys;
                std::vector<std::uint32_t> order;
                const std::string orderPath = dir + "order";
                fs::remove(orderPath);
                // Each call needs the result of the one before: the image gives the keys, the keys
                // the order, the order its file. The first nonzero result skips the rest.
                if (editor::LoadRecordImage(*e.Table, editor::kSortImageLimit, image) != 0 ||
                    editor::ReadSortKeys(*e.Table, image, key, sortKeys) != 0 ||
                    editor::SortOrder(sortKeys, dir, order, nullptr) != 0 ||
                    editor::WriteOrderFile(orderPath, order) != 0) {
                    std::fprintf(stderr, "sort failed\n");
                    // Best keeps the minimum, so one failed run makes the rewrite column show
                    // 0.000.
                    return 0.0;
                }
                return Seconds([&] {
                    if (editor::RewriteInOrder(e.Table, image, e.CatalogPath,
                                               editor::RewriteWorkStem(e.BackupPath), orderPath,
                                               nullptr) != 0) {
                        std::fprintf(stderr, "rewrite failed\n");
                    }
                });
            });
            // The last two columns are ratios to the floors: a command of 0.300 s against 0.100 s
            // for sort prints 3.0.
            std::printf("%7d %4s %9.3f %9.3f %9.3f %9.3f %8.1f %8.1f\n", count,
                        key == 1 ? "FILE" : "NAME", command, rewrite, sortFloor, cp,
                        command / sortFloor, rewrite / cp);
        }
    }
    platform::SetKeySourceForTesting(nullptr);
    editor::EditorState& e = editor::Editor();
    if (e.Table) {
        DbfClose(*e.Table);
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
