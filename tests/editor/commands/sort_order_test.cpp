/*
 * Tests the parts of the sort from the inside out: the exchange sort in memory, the merging of run
 * files, and SortOrder, which combines them. Results are lists of record numbers, because with
 * equal keys only the numbers show whether the order is the right one. The expected lists come
 * from the reference sort or are worked out by hand. The fixture provides a private directory,
 * where WriteRun places input runs and RunOrder reads merged runs back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "editor/commands/sort/sort_order.h"
#include "editor/commands/sort/sort_runs.h"
#include "platform/dir.h"
#include "platform/file.h"
#include "sort_reference.h"

namespace {

using editor::SortKeys;
using editor::SortNode;

// Keys drawn from a small alphabet so that many are equal, padded to length bytes.
std::vector<std::string> RandomKeys(std::size_t count, std::size_t length, unsigned seed) {
    // The standard fixes the output of mt19937, and the remainder is used instead of a
    // distribution, so a seed gives the same keys with any library.
    std::mt19937 random(seed);
    // The newline is there on purpose: a run file also separates its parts with newlines, so a key
    // must be read by its length and not up to the line end.
    const std::string alphabet = "aAbZ \n";
    std::vector<std::string> keys;
    for (std::size_t k = 0; k < count; ++k) {
        std::string key(length, ' ');
        // Zero to two characters are set and the rest stays blank, so length must be at least 2.
        const std::size_t used = random() % 3;
        for (std::size_t c = 0; c < used; ++c) {
            key[c] = alphabet[random() % alphabet.size()];
        }
        keys.push_back(key);
    }
    return keys;
}

SortKeys KeysOf(const std::vector<std::string>& keys) {
    SortKeys sortKeys;
    // The keys are joined without separators, so they must all have this length. Calling front()
    // on an empty list is not allowed, hence the fixed 1.
    sortKeys.KeyLength = keys.empty() ? 1 : keys.front().size();
    for (const std::string& key : keys) {
        sortKeys.Bytes += key;
    }
    return sortKeys;
}

class SortOrderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("sort_order_test");
        ASSERT_FALSE(dir_.empty());
        // File names are appended directly to dir_, so it needs the slash. It is added after the
        // check, which would otherwise never see an empty name.
        dir_ += '/';
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::vector<std::string> Entries() const {
        std::vector<platform::DirEntry> entries;
        EXPECT_TRUE(platform::ListDirectory(dir_, entries));
        std::vector<std::string> names;
        for (const auto& entry : entries) {
            names.push_back(entry.Name);
        }
        return names;
    }
    // The nodes must already be in sorted order, because merging only compares the heads of two
    // runs. A failing ASSERT leaves this helper but not the calling test.
    void WriteRun(int level, std::uint32_t number, const std::vector<SortNode>& nodes) {
        ASSERT_EQ(editor::WriteRunFile(editor::RunFileName(dir_, level, number), nodes), 0);
    }
    std::vector<std::uint32_t> RunOrder(int level, std::uint32_t number, std::size_t keyLength) {
        std::vector<std::uint32_t> order;
        // EXPECT is used because ASSERT works only in functions that return void.
        EXPECT_EQ(editor::ReadRunOrder(editor::RunFileName(dir_, level, number), keyLength, order),
                  0);
        return order;
    }

    std::string dir_;
};

TEST(SortExchangeTest, ByteOrderAndTies) {
    // Capital Z before small a; ABC (padded) before ABCD; equal keys in the procedure's order.
    std::vector<SortNode> nodes = {{"apple ", 1}, {"Zebra ", 2}, {"ABCD  ", 3},
                                   {"ABC   ", 4}, {"Zebra ", 5}, {"Zebra ", 6}};
    // A node changes places with any later one that is not greater, so equal keys are exchanged as
    // well. The records end up as 4, 3, 6, 5, 2, 1: the three Zebras come out as 6, 5, 2.
    editor::ExchangeSort(nodes);
    std::vector<std::uint32_t> records;
    for (const SortNode& node : nodes) {
        records.push_back(node.Record);
    }
    sorttest::Run reference = {{"apple ", 1}, {"Zebra ", 2}, {"ABCD  ", 3},
                               {"ABC   ", 4}, {"Zebra ", 5}, {"Zebra ", 6}};
    sorttest::ReferenceExchangeSort(reference);
    std::vector<std::uint32_t> expected;
    for (const auto& node : reference) {
        expected.push_back(node.second);
    }
    EXPECT_EQ(records, expected);
    EXPECT_EQ(nodes[0].Key, "ABC   ");
    EXPECT_EQ(nodes[1].Key, "ABCD  ");
    EXPECT_EQ(nodes[5].Key, "apple ");
    // Ties are not kept in their old order.
    EXPECT_NE(std::vector<std::uint32_t>(records.begin() + 2, records.begin() + 5),
              (std::vector<std::uint32_t>{2, 5, 6}));
}

TEST(SortExchangeTest, MatchesTheProcedureOnRandomTables) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The sizes run from 5 to 119 keys: seed 1 gives 7, seed 17 gives 119, and seed 18 starts
        // again at 6. At most two of the three characters are set, so many keys are equal.
        const std::vector<std::string> keys = RandomKeys(seed * 7 % 120, 3, seed);
        std::vector<SortNode> nodes;
        sorttest::Run reference;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            nodes.push_back({keys[k], static_cast<std::uint32_t>(k + 1)});
            reference.emplace_back(keys[k], static_cast<std::uint32_t>(k + 1));
        }
        editor::ExchangeSort(nodes);
        sorttest::ReferenceExchangeSort(reference);
        ASSERT_EQ(nodes.size(), reference.size());
        for (std::size_t k = 0; k < nodes.size(); ++k) {
            // Comparing keys alone would accept any order among equal ones; the record numbers pin
            // it down.
            ASSERT_EQ(nodes[k].Record, reference[k].second) << "seed " << seed << " at " << k;
            ASSERT_EQ(nodes[k].Key, reference[k].first);
        }
    }
}

TEST_F(SortOrderTest, MatchesTheProcedureInMemoryAndThroughRuns) {
    // 2000 in memory; 2001 two runs; 4001 three runs (an odd run renamed); 8001 five runs.
    for (std::size_t count : {0u, 1u, 2000u, 2001u, 4001u, 8001u}) {
        const std::vector<std::string> keys = RandomKeys(count, 4, static_cast<unsigned>(count));
        std::vector<std::uint32_t> order;
        ASSERT_EQ(editor::SortOrder(KeysOf(keys), dir_, order, nullptr), 0);
        // The reference also cuts its input into runs of 2000. A different run length would still
        // sort the keys but would order equal ones differently.
        EXPECT_EQ(order, sorttest::ReferenceOrder(keys)) << count << " keys";
        EXPECT_TRUE(Entries().empty()) << "run files left after " << count << " keys";
    }
}

TEST_F(SortOrderTest, MergeTakesTheLaterRunFirstOnEqualKeys) {
    WriteRun(0, 1, {{"a", 1}, {"b", 2}, {"b", 3}, {"c", 4}});
    WriteRun(0, 2, {{"b", 5}, {"d", 6}});
    // Record 1 goes first because a is less than b. Then b of record 2 is not less than b of
    // record 5, so 5 is taken, followed by 2, 3, 4 and finally 6.
    ASSERT_EQ(
        editor::MergeRunFiles(editor::RunFileName(dir_, 0, 1), editor::RunFileName(dir_, 0, 2),
                              editor::RunFileName(dir_, 1, 1), 1),
        0);
    EXPECT_EQ(RunOrder(1, 1, 1), (std::vector<std::uint32_t>{1, 5, 2, 3, 4, 6}));
}

TEST_F(SortOrderTest, PassesNameRunsByLevel) {
    // Two runs merge into _1.qmx.
    WriteRun(0, 1, {{"b", 1}});
    WriteRun(0, 2, {{"a", 2}});
    std::uint32_t out = 0;
    ASSERT_EQ(editor::MergePass(dir_, 0, 2, 1, nullptr, out), 0);
    EXPECT_EQ(out, 1u);
    // Only the merged run is left, so the pass has removed its two inputs.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"_1.qmx"}));
    EXPECT_EQ(RunOrder(1, 1, 1), (std::vector<std::uint32_t>{2, 1}));
    // The next part writes a level 1 run with the same name, so this one has to go first.
    ASSERT_EQ(platform::RemoveFile(editor::RunFileName(dir_, 1, 1)), 0);

    // Three runs: 1 and 2 merge into _1.qmx, 3 becomes _2.qmx; then __1.qmx.
    WriteRun(0, 1, {{"c", 1}});
    WriteRun(0, 2, {{"a", 2}});
    WriteRun(0, 3, {{"b", 3}});
    ASSERT_EQ(editor::MergePass(dir_, 0, 3, 1, nullptr, out), 0);
    EXPECT_EQ(out, 2u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"_1.qmx", "_2.qmx"}));
    // The third run has no partner and moves up a level unchanged, with its single record 3.
    EXPECT_EQ(RunOrder(1, 2, 1), (std::vector<std::uint32_t>{3}));
    ASSERT_EQ(editor::MergePass(dir_, 1, 2, 1, nullptr, out), 0);
    EXPECT_EQ(out, 1u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"__1.qmx"}));
    // Run _1.qmx holds a and c (records 2 and 1) and _2.qmx holds b (record 3), so the merge gives
    // 2, 3, 1.
    EXPECT_EQ(RunOrder(2, 1, 1), (std::vector<std::uint32_t>{2, 3, 1}));
}

TEST_F(SortOrderTest, MalformedRunIsRefused) {
    const std::string path = dir_ + "1.qmx";
    // A node is a key of exactly the given length, a newline, a record number and a newline. The
    // texts break this in turn: a key that is too long, no number, a letter for the number, no
    // final newline, and record 0, although records count from 1.
    for (const std::string text : {"ab\n1\n", "a\n\n", "a\nx\n", "a\n1", "a\n0\n"}) {
        // kCreateExclusive needs the name to be free, so the file of the previous round is
        // removed. In the first round there is nothing to remove, which is not an error.
        std::filesystem::remove(path);
        platform::File file;
        ASSERT_EQ(file.Open(path, platform::OpenMode::kCreateExclusive), 0);
        ASSERT_EQ(file.WriteAt(0, text.data(), text.size()),
                  static_cast<std::int64_t>(text.size()));
        std::vector<std::uint32_t> order;
        EXPECT_NE(editor::ReadRunOrder(path, 1, order), 0) << text;
    }
}

}  // namespace
