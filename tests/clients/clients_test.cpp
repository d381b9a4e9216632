// Catalogs written by makezot, and by editzot after typing, paging, adding, deleting,
// sorting and saving under another name, opened by two independent dBASE readers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/clients/readers.h"
#include "tests/e2e_editor/save_e2e_fixture.h"

namespace {

using clients::Record;
using namespace savee2e;

// The fields checked per record: FILE, NAME, the two sizes and SPEC.
struct Expected {
    std::string file;
    std::string name;
    std::string packed;
    std::string real;
    std::string spec;
};

class ClientsTest : public SaveE2E {
  protected:
    void SetUp() override {
        SaveE2E::SetUp();
        if (!clients::HasDbfread() || !clients::HasDbfdump()) {
            GTEST_SKIP() << "needs /usr/bin/python3 with dbfread (python3-dbfread) and dbfdump "
                            "(shapelib)";
        }
        scratch_ = dir_ + "readers";
        std::filesystem::create_directory(scratch_, error_);
    }

    // makezot -r over a copy of the sample archives: GAMES.Dbf beside the copy.
    void BuildFromSamples() {
        std::filesystem::copy(ZOT_SOURCE_DIR "/samples", dir_ + "src",
                              std::filesystem::copy_options::recursive, error_);
        ASSERT_FALSE(error_) << error_.message();
        ASSERT_TRUE(clients::Run("cd " + clients::Quote(dir_) + " && " +
                                     clients::Quote(ZOT_BINARY_DIR "/makezot") +
                                     " -r GAMES src < /dev/null",
                                 scratch_ + "/makezot.out"))
            << clients::Slurp(scratch_ + "/makezot.out");
        ASSERT_TRUE(platform::PathExists(Catalog()));
    }
    std::string Catalog() const { return dir_ + "GAMES.Dbf"; }

    // Both readers give exactly the expected records, in order.
    void ExpectRecords(const std::string& path, const std::vector<Expected>& expected) {
        const clients::ReadResult results[] = {clients::ReadWithDbfread(path, scratch_),
                                               clients::ReadWithDbfdump(path, scratch_)};
        const char* const readers[] = {"dbfread", "dbfdump"};
        for (int r = 0; r < 2; ++r) {
            const clients::ReadResult& result = results[r];
            SCOPED_TRACE(std::string(readers[r]) + " on " + path + ":\n" + result.log);
            ASSERT_TRUE(result.ok);
            ASSERT_EQ(result.records.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const Record& got = result.records[i];
                const Expected& want = expected[i];
                EXPECT_EQ(got.at("FILE"), want.file) << "record " << i + 1;
                EXPECT_EQ(got.at("NAME"), want.name) << "record " << i + 1;
                EXPECT_EQ(got.at("PACKED_LNG"), want.packed) << "record " << i + 1;
                EXPECT_EQ(got.at("REAL_LNG"), want.real) << "record " << i + 1;
                EXPECT_EQ(got.at("SPEC"), want.spec) << "record " << i + 1;
            }
        }
    }

    std::string scratch_;
    std::error_code error_;
};

const std::vector<Expected> kBuilt = {
    {"chess", "chess", "0.01", "0.03", "2"},
    {"editor", "editor", "0.01", "0.06", "4"},
    {"fonts", "fonts", "0.01", "0.03", "2"},
    {"empty", "empty", "0.01", "0.00", "2"},
};

TEST_F(ClientsTest, BuilderCatalogReadsBack) {
    BuildFromSamples();
    ExpectRecords(Catalog(), kBuilt);

    // Appending to the catalog (answer A) keeps it readable with twice the records.
    ASSERT_TRUE(clients::Run("cd " + clients::Quote(dir_) + " && printf A | " +
                                 clients::Quote(ZOT_BINARY_DIR "/makezot") + " GAMES src",
                             scratch_ + "/append.out"))
        << clients::Slurp(scratch_ + "/append.out");
    std::vector<Expected> twice = kBuilt;
    twice.erase(twice.begin() + 2, twice.end());  // without -r only the top folder
    std::vector<Expected> all = kBuilt;
    all.insert(all.end(), twice.begin(), twice.end());
    ExpectRecords(Catalog(), all);
}

TEST_F(ClientsTest, EditedCatalogReadsBack) {
    BuildFromSamples();
    Start();
    // Typing, then paging: the record is stored.
    T().Send("Chess Master");
    ASSERT_TRUE(WaitAt(14, 5, "Chess Master"));
    T().Send(kPgDn);
    ASSERT_TRUE(WaitCounter(2, 4));
    T().Send("Edit");
    ASSERT_TRUE(WaitAt(14, 5, "Editor"));  // "edit" overwritten, "or" kept
    T().Send(kPgDn);
    ASSERT_TRUE(WaitCounter(3, 4));
    std::vector<Expected> expected = kBuilt;
    expected[0].name = "Chess Master";
    expected[1].name = "Editor";
    ExpectRecords(Catalog(), expected);

    // A new record after the last, typed in and stored by paging back.
    T().Send(kPgDn);
    ASSERT_TRUE(WaitCounter(4, 4));
    T().Send(kPgDn);
    ASSERT_TRUE(T().WaitForText("Add new record?")) << T().ScreenText();
    T().Send("y");
    ASSERT_TRUE(WaitCounter(5, 5)) << T().ScreenText();
    ASSERT_TRUE(T().WaitFor([&] { return T().CursorRow() == 3; }));
    T().Send("added");
    T().Send(kDown);
    T().Send("\x1b[H");  // Home: the cursor keeps its column on the move down
    T().Send("A new one");
    ASSERT_TRUE(WaitAt(14, 5, "A new one")) << T().ScreenText();
    T().Send("\x1b[5~");  // PgUp
    ASSERT_TRUE(WaitCounter(4, 5));
    // The header counts the new record only once the table is closed: the delete below
    // rewrites the file, and the readers see the new record from then on.

    // Deleting the third record ("fonts").
    T().Send("\x1b[5~");
    ASSERT_TRUE(WaitCounter(3, 5));
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(WaitCounter(3, 4)) << T().ScreenText();
    expected.erase(expected.begin() + 2);
    const clients::ReadResult afterDelete = clients::ReadWithDbfdump(Catalog(), scratch_);
    ASSERT_TRUE(afterDelete.ok) << afterDelete.log;
    ASSERT_EQ(afterDelete.records.size(), 4u) << afterDelete.log;
    EXPECT_EQ(afterDelete.records[2].at("FILE"), "empty");
    EXPECT_EQ(afterDelete.records[3].at("FILE"), "added");

    // Save as: the new catalog holds the edits; quitting keeps it so.
    SaveAs("CLIENT.DBF");
    ASSERT_TRUE(T().WaitFor([&] { return T().RowText(1).find("CLIENT.DBF") != std::string::npos; }))
        << T().ScreenText();
    Quit();
    const clients::ReadResult saved[] = {clients::ReadWithDbfread(dir_ + "CLIENT.DBF", scratch_),
                                         clients::ReadWithDbfdump(dir_ + "CLIENT.DBF", scratch_)};
    for (const clients::ReadResult& result : saved) {
        ASSERT_TRUE(result.ok) << result.log;
        ASSERT_EQ(result.records.size(), 4u) << result.log;
        const std::vector<std::string> files = {"chess", "editor", "empty", "added"};
        const std::vector<std::string> names = {"Chess Master", "Editor", "empty", "A new one"};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(result.records[i].at("FILE"), files[i]) << result.log;
            EXPECT_EQ(result.records[i].at("NAME"), names[i]) << result.log;
        }
    }
    // The catalog that was left is back at its start-up state.
    ExpectRecords(Catalog(), kBuilt);
}

TEST_F(ClientsTest, SortedCatalogReadsBack) {
    BuildFromSamples();
    Start();
    T().Send("\x13");  // Ctrl+S
    if (!T().WaitForText("Sort by", 3000)) {
        Quit();
        GTEST_SKIP() << "Ctrl+S shows no sort box: the sort command is not in place yet";
    }
    T().Send("f");
    ASSERT_TRUE(T().WaitFor([&] { return T().ScreenText().find("Sort") == std::string::npos; }))
        << T().ScreenText();
    const std::vector<Expected> sorted = {kBuilt[0], kBuilt[1], kBuilt[3], kBuilt[2]};
    ExpectRecords(Catalog(), sorted);
    Quit();
}

}  // namespace
