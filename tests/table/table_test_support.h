// Scratch directory and whole-file helpers for the table store tests.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/dir.h"
#include "table/dbf.h"

// Gives each test its own directory and removes it afterwards. A derived class that overrides
// TearDown must close its tables first and then call this one.
class TableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = platform::CreatePrivateTempDirectory("table_test");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override {
        // The write fault is set for the whole process, so it is cleared here even when a failed
        // assertion ended the test early.
        platform::FailWriteAfter(0);
        std::vector<platform::DirEntry> entries;
        if (platform::ListDirectory(dir_, entries)) {
            for (const auto& e : entries)
                (void)platform::RemoveFile(dir_ + "/" + e.Name);
        }
        (void)platform::RemoveDirectory(dir_);
    }

    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

    // A file that cannot be opened reads as an empty string, so compare sizes or contents, not
    // just equality.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // The cast keeps bytes from 80h up positive, and at() throws when the file is shorter than
    // expected.
    static unsigned Byte(const std::string& bytes, std::size_t at) {
        return static_cast<unsigned char>(bytes.at(at));
    }
    // Low byte first: A1h 01h gives 1A1h, or 417.
    static unsigned Word(const std::string& bytes, std::size_t at) {
        return Byte(bytes, at) | (Byte(bytes, at + 1) << 8);
    }
    static unsigned Long(const std::string& bytes, std::size_t at) {
        return Word(bytes, at) | (Word(bytes, at + 2) << 16);
    }

    // The status of the latest table call that set it; DbfState() is shared by all tables.
    static int16_t Status() { return DbfState().DbfStatus; }

    std::string dir_;
};

// A closed table at path with the fields FILE (C 3) and NAME (C 60) and one record per
// entry of files (FILE set to it, NAME blank).
inline void MakeSmallTable(const std::string& path, const std::vector<std::string>& files) {
    DbfTable table;
    table.FieldCount = 2;
    table.Fields[0] = {"FILE", 'C', 3, 0, 0};
    table.Fields[1] = {"NAME", 'C', 60, 0, 0};
    DbfCreate(table, path);
    ASSERT_EQ(DbfState().DbfStatus, 0);
    for (const std::string& file : files) {
        DbfAppendBlank(table);
        // The appended record becomes the current one, so this fills FILE there, cut or padded to
        // 3 characters.
        DbfPutField(table, "FILE", file);
        ASSERT_EQ(DbfState().DbfStatus, 0);
    }
    DbfClose(table);
    ASSERT_EQ(DbfState().DbfStatus, 0);
}
