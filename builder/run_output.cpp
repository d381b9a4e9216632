#include "builder/run_output.h"

#include <cstdio>
#include <utility>

namespace builder {
namespace {

// Progress lines are left to the stream's buffering (line by line on a terminal), so that a
// large tree costs no write per line; a question flushes them before it waits.
void Print(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

RunOutput::RunOutput(DbfTable* catalog, std::string catalogName)
    : catalog_(catalog), catalogName_(std::move(catalogName)) {}

void RunOutput::Text(std::string text) {
    if (pieces_.empty()) {
        heldSince_ = std::chrono::steady_clock::now();
    }
    pieces_.push_back({std::move(text), false});
    FlushWhenDue();
}

void RunOutput::Record(std::string lineStart, const std::string& record) {
    if (pieces_.empty()) {
        heldSince_ = std::chrono::steady_clock::now();
    }
    pieces_.push_back({std::move(lineStart), true});
    records_ += record;
    ++recordCount_;
    FlushWhenDue();
}

void RunOutput::FlushWhenDue() {
    if (recordCount_ >= kBlockRecords ||
        std::chrono::steady_clock::now() - heldSince_ >= kBlockAge) {
        Flush();
    }
}

// Writes the block; whether each record of it is in the catalog. When a block of several
// records cannot be written (a full disk), they are tried one by one, as many as fit.
std::vector<bool> RunOutput::WriteBlock() {
    std::vector<bool> written(recordCount_, false);
    if (catalog_ == nullptr || recordCount_ == 0) {
        return written;
    }
    DbfAppendBlock(*catalog_, records_);
    if (DbfState().DbfStatus == 0 || recordCount_ == 1) {
        written.assign(recordCount_, DbfState().DbfStatus == 0);
        return written;
    }
    const std::size_t size = catalog_->RecordSize;
    for (std::size_t i = 0; i < recordCount_; ++i) {
        DbfAppendBlock(*catalog_, records_.substr(i * size, size));
        written[i] = DbfState().DbfStatus == 0;
    }
    return written;
}

void RunOutput::Flush() {
    const std::vector<bool> written = WriteBlock();
    std::size_t record = 0;
    for (const Piece& piece : pieces_) {
        Print(piece.Text);
        if (!piece.IsRecord) {
            continue;
        }
        if (written[record++]) {
            Print("Done.\n");
        } else {
            Print("Error writing " + catalogName_ + " !\n");
            writeFailed_ = true;
        }
    }
    pieces_.clear();
    records_.clear();
    recordCount_ = 0;
}

}  // namespace builder
