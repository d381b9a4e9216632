// The catalog records and console lines of a builder run, in the order of the run. Records
// are appended in blocks; the console lines of a block are written once its records are in
// the catalog, so that no line says "Done." for a record that is not there.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "table/dbf.h"

namespace builder {

class RunOutput {
  public:
    // Records per block (one write, then the header's count).
    static constexpr std::size_t kBlockRecords = 256;
    // A block waits no longer than this for more records, so that the console keeps up.
    static constexpr std::chrono::milliseconds kBlockAge{250};

    // catalog may be null (every record then fails); catalogName is for the error line.
    RunOutput(DbfTable* catalog, std::string catalogName);
    RunOutput(const RunOutput&) = delete;
    RunOutput& operator=(const RunOutput&) = delete;

    // Console text that goes with no record.
    void Text(std::string text);
    // A record (its bytes, as DbfTypedRecord gives them), with the start of its console line;
    // the line ends in "Done." or, when the record could not be written,
    // "Error writing <catalog> !".
    void Record(std::string lineStart, const std::string& record);
    // Writes the records held, then the console text held.
    void Flush();
    // Whether a record could not be written.
    bool WriteFailed() const { return writeFailed_; }

  private:
    struct Piece {
        std::string Text;
        bool IsRecord = false;  // the line of the next record of the block
    };
    void FlushWhenDue();
    std::vector<bool> WriteBlock();

    DbfTable* catalog_;
    std::string catalogName_;
    std::vector<Piece> pieces_;
    std::string records_;  // the block: whole records, one after another
    std::size_t recordCount_ = 0;
    std::chrono::steady_clock::time_point heldSince_;
    bool writeFailed_ = false;
};

}  // namespace builder
