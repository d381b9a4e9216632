// Catalogs written by makezot, by editzot after each command and while it runs, and two
// foreign catalogs (written by GDAL and by python3-dbf) opened in editzot, read by every
// independent dBASE reader Debian has; the readers must agree with each other and with the
// records expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/clients/readers.h"
#include "tests/support/catalog_rewrite_session.h"

namespace {

using namespace rewritee2e;

// The fields checked per record: FILE, NAME, the two sizes, SPEC and the deletion mark.
struct Expected {
    std::string File;
    std::string Name;
    std::string Packed;
    std::string Real;
    std::string Spec;
    bool Deleted = false;
};

class ClientsTest : public CatalogRewriteSession {
  protected:
    void SetUp() override {
        CatalogRewriteSession::SetUp();
        scratch_ = dir_ + "readers";
        std::filesystem::create_directory(scratch_, error_);
        if (const std::string missing = clients::MissingReaders(scratch_); !missing.empty()) {
            GTEST_SKIP() << "needs the dBASE readers of these Debian packages: " << missing;
        }
    }

    // makezot -r over a copy of the sample archives: GAMES.dbf beside the copy.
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
    std::string Catalog() const { return dir_ + "GAMES.dbf"; }

    // A fixture of tests/clients/fixtures copied into dir_ as name.
    void CopyFixture(const std::string& fixture, const std::string& name) {
        std::filesystem::copy_file(ZOT_SOURCE_DIR "/tests/clients/fixtures/" + fixture, dir_ + name,
                                   error_);
        ASSERT_FALSE(error_) << error_.message();
    }

    // Every reader gives exactly the expected records, in order.
    void ExpectRecords(const std::string& path, const std::vector<Expected>& expected) {
        const clients::Reading reading = clients::ReadWithAll(path, scratch_);
        SCOPED_TRACE("the readers on " + path + ":\n" + reading.Log);
        ASSERT_TRUE(reading.Ok);
        ASSERT_EQ(reading.Rows.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const clients::Row& got = reading.Rows[i];
            const Expected& want = expected[i];
            SCOPED_TRACE("record " + std::to_string(i + 1));
            EXPECT_EQ(got.Values.at("FILE"), want.File);
            EXPECT_EQ(got.Values.at("NAME"), want.Name);
            EXPECT_EQ(got.Values.at("PACKED_LNG"), want.Packed);
            EXPECT_EQ(got.Values.at("REAL_LNG"), want.Real);
            EXPECT_EQ(got.Values.at("SPEC"), want.Spec);
            EXPECT_EQ(got.Deleted, want.Deleted);
        }
    }

    // PgDn or PgUp, waiting for the counter to show record of count.
    void Page(const char* key, int record, int count) {
        T().Send(key);
        ASSERT_TRUE(WaitCounter(record, count)) << T().ScreenText();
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
const Expected kBlank = {"", "", "", "", ""};

TEST_F(ClientsTest, BuilderCatalogReadsBack) {
    BuildFromSamples();
    ExpectRecords(Catalog(), kBuilt);

    // Appending to the catalog (answer A) keeps it readable with the new records after the
    // old; "GAMES" finds GAMES.dbf.
    ASSERT_TRUE(clients::Run("cd " + clients::Quote(dir_) + " && printf A | " +
                                 clients::Quote(ZOT_BINARY_DIR "/makezot") + " GAMES src",
                             scratch_ + "/append.out"))
        << clients::Slurp(scratch_ + "/append.out");
    std::vector<Expected> all = kBuilt;
    all.insert(all.end(), kBuilt.begin(), kBuilt.begin() + 2);  // without -r only the top folder
    ExpectRecords(Catalog(), all);
}

TEST_F(ClientsTest, EditedCatalogReadsBackAfterEveryCommand) {
    BuildFromSamples();
    Start();
    std::vector<Expected> expected = kBuilt;

    // Typing, then paging: the record is stored.
    T().Send("Chess Master");
    ASSERT_TRUE(WaitAt(14, 5, "Chess Master"));
    Page(kPgDn, 2, 4);
    expected[0].Name = "Chess Master";
    ExpectRecords(Catalog(), expected);

    // SPEC typed as 300 on the last record, then Enter past the last field and yes to the
    // add question: the file holds 44, as the screen shows it, and every reader counts the
    // new blank record while the editor runs.
    Page(kPgDn, 3, 4);
    Page(kPgDn, 4, 4);
    for (int i = 0; i < 10; ++i) {
        T().Send(kDown);
    }
    ASSERT_TRUE(T().WaitFor([&] { return T().CursorRow() == 14; })) << T().ScreenText();
    T().Send("300");
    ASSERT_TRUE(WaitAt(14, 15, "300"));
    T().Send(kEnter);
    ASSERT_TRUE(T().WaitForText("Add new record?")) << T().ScreenText();
    T().Send("y");
    ASSERT_TRUE(WaitCounter(5, 5)) << T().ScreenText();
    expected[3].Spec = "44";
    expected.push_back(kBlank);
    ExpectRecords(Catalog(), expected);

    // The new record typed in and stored by paging back, where SPEC shows 44.
    ASSERT_TRUE(T().WaitFor([&] { return T().CursorRow() == 3; }));
    T().Send("added");
    T().Send(kDown);
    T().Send(kHome);
    T().Send("A new one");
    ASSERT_TRUE(WaitAt(14, 5, "A new one")) << T().ScreenText();
    Page(kPgUp, 4, 5);
    ASSERT_TRUE(WaitAt(14, 15, " 44")) << T().ScreenText();
    expected[4].File = "added";
    expected[4].Name = "A new one";
    ExpectRecords(Catalog(), expected);

    // Deleting the third record ("fonts").
    Page(kPgUp, 3, 5);
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(WaitCounter(3, 4)) << T().ScreenText();
    expected.erase(expected.begin() + 2);
    ExpectRecords(Catalog(), expected);

    // Sorting by FILE.
    T().Send(kCtrlS);
    ASSERT_TRUE(T().WaitForText("Sort by")) << T().ScreenText();
    T().Send("f");
    ASSERT_TRUE(T().WaitFor([&] { return T().ScreenText().find("Sort") == std::string::npos; }))
        << T().ScreenText();
    const std::vector<Expected> sorted = {expected[3], expected[0], expected[1], expected[2]};
    ExpectRecords(Catalog(), sorted);

    // Save as: the new catalog holds the edits; quitting keeps it so and puts the catalog
    // that was left back at its start-up state.
    SaveAs("CLIENT.dbf");
    ASSERT_TRUE(T().WaitFor([&] { return T().RowText(1).find("CLIENT.dbf") != std::string::npos; }))
        << T().ScreenText();
    ExpectRecords(dir_ + "CLIENT.dbf", sorted);
    Quit();
    ExpectRecords(dir_ + "CLIENT.dbf", sorted);
    ExpectRecords(Catalog(), kBuilt);
}

// GDAL writes asterisks for an empty number: the editor shows such a field empty and writes
// it back unchanged, so that paging through the records changes no byte of them.
TEST_F(ClientsTest, GdalCatalogKeepsItsEmptyNumbers) {
    CopyFixture("gdal_empty_numbers.dbf", "GDAL.dbf");
    const std::string original = ReadFile(dir_ + "GDAL.dbf");
    const std::vector<Expected> written = {
        {"chess", "Chess from GDAL", "0.50", "", "2"},
        {"blank", "No sizes at all", "", "", ""},
        {"arj", "An ARJ", "1.25", "3.50", "4"},
    };
    ExpectRecords(dir_ + "GDAL.dbf", written);

    Start({"GDAL"});
    ASSERT_TRUE(WaitAt(14, 6, "    0.50")) << T().ScreenText();
    EXPECT_EQ(At(14, 7, 8), std::string(8, ' '));
    Page(kPgDn, 2, 3);
    EXPECT_EQ(At(14, 6, 8), std::string(8, ' '));
    EXPECT_EQ(At(14, 15, 3), "   ");
    Page(kPgDn, 3, 3);
    Page(kPgUp, 2, 3);
    Page(kPgUp, 1, 3);
    // Only the header's date may change, when the catalog is closed.
    EXPECT_EQ(ReadFile(dir_ + "GDAL.dbf"), original);
    ExpectRecords(dir_ + "GDAL.dbf", written);

    // A number typed into an empty field is written in its form; the others stay empty.
    Page(kPgDn, 2, 3);
    T().Send(kDown);  // from NAME to PACKED_LNG
    T().Send("2");
    ASSERT_TRUE(WaitAt(14, 6, "2")) << T().ScreenText();
    Page(kPgDn, 3, 3);
    std::vector<Expected> typed = written;
    typed[1].Packed = "2.00";
    ExpectRecords(dir_ + "GDAL.dbf", typed);
    Quit();
    ExpectRecords(dir_ + "GDAL.dbf", written);
}

// A record python3-dbf marked deleted is shown so (Del in edit mode, "*" in list mode), keeps
// its mark through an edit, the delete of another record and a sort, and so stays deleted in
// every reader.
TEST_F(ClientsTest, DeletedRecordKeepsItsMark) {
    CopyFixture("python_dbf_deleted.dbf", "PYDBF.dbf");
    Expected alpha = {"alpha", "Kept one", "1.50", "2.25", "2"};
    Expected beta = {"beta", "Deleted by dbf", "0.75", "1.00", "4", true};
    const Expected gamma = {"gamma", "Kept two", "3.00", "6.50", "1"};
    ExpectRecords(dir_ + "PYDBF.dbf", {alpha, beta, gamma});

    Start({"PYDBF"});
    const std::string kFrameLine = "\u2500\u2500\u2500";  // where Del stands
    EXPECT_EQ(At(71, 3, 3), kFrameLine);
    Page(kPgDn, 2, 3);
    ASSERT_TRUE(WaitAt(71, 3, "Del")) << T().ScreenText();
    T().Send("Removed");
    ASSERT_TRUE(WaitAt(14, 5, "Removed by dbf")) << T().ScreenText();
    Page(kPgDn, 3, 3);
    ASSERT_TRUE(T().WaitFor([&] { return At(71, 3, 3) == kFrameLine; })) << T().ScreenText();
    beta.Name = "Removed by dbf";
    ExpectRecords(dir_ + "PYDBF.dbf", {alpha, beta, gamma});

    // List mode marks the row; deleting the first record keeps the mark of the second.
    T().Send(kF4);
    ASSERT_TRUE(WaitAt(2, 5, "*beta")) << T().ScreenText();
    EXPECT_EQ(At(2, 4, 6), " alpha");
    T().Send(kCtrlPgUp);
    ASSERT_TRUE(WaitCounter(1, 3)) << T().ScreenText();
    T().Send(kCtrlD);
    Answer("y", 34, "Delete record?");
    ASSERT_TRUE(WaitCounter(1, 2)) << T().ScreenText();
    ASSERT_TRUE(WaitAt(2, 4, "*beta")) << T().ScreenText();
    ExpectRecords(dir_ + "PYDBF.dbf", {beta, gamma});

    // A sort by NAME moves the marked record and keeps its mark.
    T().Send(kCtrlS);
    ASSERT_TRUE(T().WaitForText("Sort by")) << T().ScreenText();
    T().Send("n");
    ASSERT_TRUE(WaitAt(2, 5, "*beta")) << T().ScreenText();
    ExpectRecords(dir_ + "PYDBF.dbf", {gamma, beta});
    Quit();
}

}  // namespace
