// The buffered reader under the archive readers: every read delivers the file's bytes,
// whatever the size of the read that filled the buffer before it.
#include <gtest/gtest.h>

#include <string>

#include "archive/block_reader.h"
#include "tests/archive/fixture_writer.h"
#include "tests/archive/temp_dir.h"

namespace {

TEST(BlockReaderTest, ReadsDeliverTheFileAcrossWindowsBlocksAndTheEnd) {
    fixture::TempDir dir;
    std::string bytes(300'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    const std::string path = dir.Path() + "file";
    ASSERT_TRUE(fixture::WriteFile(path, bytes));

    struct Step {
        std::int64_t Position;
        std::size_t Size;
    };
    // Headers close together (the window grows), far apart (a small window), reads that
    // straddle the buffer's end, one larger than a block, backwards, and at the end.
    const Step steps[] = {
        {0, 30},       {40, 30},          {100'000, 30}, {100'040, 30},
        {100'075, 30}, {100'110, 200},    {100'300, 30}, {180'000, 7},
        {180'007, 33}, {180'100, 70'000}, {190'000, 2},  {50, 100},
        {299'990, 30}, {300'000, 1},      {65'530, 12},  {131'072, 4096},
    };
    archive::BlockReader reader;
    ASSERT_EQ(reader.Open(path), 0);
    EXPECT_EQ(reader.Size(), 300'000);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Position);
        ASSERT_TRUE(reader.Seek(step.Position));
        std::string got(step.Size, '\0');
        const std::size_t count = reader.Read(got.data(), got.size());
        got.resize(count);
        const auto at = static_cast<std::size_t>(step.Position);
        EXPECT_EQ(got, bytes.substr(at, step.Size));
        EXPECT_EQ(reader.Position(), step.Position + static_cast<std::int64_t>(count));
    }
}

}  // namespace
