/*
 * Writes sorted runs to files, merges them two by two and reads the record numbers back from a
 * finished run. MergePass turns the runs of one level into about half as many on the next, using
 * MergeRunFiles for each pair and RunFileName for the names. RunReader and RunWriter work through
 * buffers, so a merge never holds a whole large run in memory. The reader keeps its first error
 * and then acts as if the file had ended, so Error() has to be asked after the end is reached. The
 * key length is not stored in the files and must be the same in all calls of one sort.
 */
#include "editor/commands/sort/sort_runs.h"

#include <cerrno>
#include <string_view>

#include "platform/dir.h"
#include "platform/file.h"
#include "text/text.h"

namespace editor {

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;
// Longest record-number line: ten digits of a 32-bit number.
constexpr std::size_t kNumberDigits = 10;

// Gives ENOSPC for a short write or a failure without an error code, so a failed write never looks
// like success.
int WriteError(platform::File& file, std::int64_t written) {
    return written < 0 && file.Error() != 0 ? file.Error() : ENOSPC;
}

// Sequential reads of a run file through a buffer.
class RunReader {
  public:
    int Open(const std::string& path) { return file_.Open(path, platform::OpenMode::kRead); }
    int Error() const { return error_; }
    // True at the end of the file (nothing left to read), also after a failure.
    bool AtEnd() { return !Fill(1); }
    // The next size bytes followed by a line end; false at the end or on a malformed line.
    bool ReadKeyLine(std::size_t size, std::string& key) {
        // The key is cut by length, so a line end inside it is data: with size 3, "ab\n\n" gives
        // the key "ab\n". The byte after the key must be a line end, which also catches many cases
        // of a wrong key length.
        if (!Fill(size + 1) || buffer_[start_ + size] != '\n') {
            return Malformed();
        }
        key.assign(buffer_, start_, size);
        start_ += size + 1;
        return true;
    }
    // The next line of digits, without its line end.
    bool ReadNumberLine(std::string& line) {
        // The result is ignored on purpose: the last line of a file may be shorter than eleven
        // bytes, as in "7\n". The search below decides whether a full line is there.
        Fill(kNumberDigits + 1);
        const std::size_t end = buffer_.find('\n', start_);
        // The buffer usually holds more than one line, so the line end found may lie too far off;
        // the length test refuses such a line.
        if (end == std::string::npos || end == start_ || end - start_ > kNumberDigits) {
            return Malformed();
        }
        line.assign(buffer_, start_, end - start_);
        start_ = end + 1;
        for (char c : line) {
            if (c < '0' || c > '9') {
                return Malformed();
            }
        }
        return true;
    }

  private:
    // Makes at least size bytes available unless the file ends first.
    bool Fill(std::size_t size) {
        if (buffer_.size() - start_ >= size) {
            return true;
        }
        // Bytes already handed out are dropped before more are read, which keeps the buffer small.
        // This moves the unread bytes to the front, so positions in buffer_ taken before a Fill no
        // longer hold after it.
        buffer_.erase(0, start_);
        start_ = 0;
        while (!ended_ && buffer_.size() < size) {
            const std::size_t have = buffer_.size();
            // The buffer is enlarged by one chunk, read into at its tail and then cut back to the
            // bytes that really arrived.
            buffer_.resize(have + kBufferBytes);
            const std::int64_t got = file_.ReadAt(position_, buffer_.data() + have, kBufferBytes);
            if (got < 0) {
                error_ = file_.Error() != 0 ? file_.Error() : EIO;
            }
            const std::size_t kept = got > 0 ? static_cast<std::size_t>(got) : 0;
            buffer_.resize(have + kept);
            position_ += static_cast<std::int64_t>(kept);
            // A short read only leads to another turn of the loop; no bytes at all, or a failed
            // read, ends the file for good.
            ended_ = kept == 0;
        }
        return buffer_.size() >= size;
    }
    // Keeps an earlier read error, so a failed read is not reported as a malformed line. Returns
    // false so that the line readers can return it directly.
    bool Malformed() {
        if (error_ == 0) {
            error_ = EIO;
        }
        return false;
    }

    platform::File file_;
    std::string buffer_;
    // First byte of buffer_ not yet handed out.
    std::size_t start_ = 0;
    // File offset of the next read, which is ahead of the next unread byte while the buffer holds
    // data.
    std::int64_t position_ = 0;
    bool ended_ = false;
    int error_ = 0;
};

// Writes to a new file through a buffer.
class RunWriter {
  public:
    int Create(const std::string& path) {
        return file_.Open(path, platform::OpenMode::kCreateExclusive);
    }
    // Mostly just adds to the buffer, so an error returned here may concern lines passed in
    // earlier calls.
    int Line(std::string_view text) {
        buffer_.append(text);
        buffer_ += '\n';
        return buffer_.size() >= kBufferBytes ? Flush() : 0;
    }
    // Must be called after the last line: what is still in the buffer is written only here, and
    // leaving the writer without it loses those lines.
    int Finish() {
        if (const int error = Flush(); error != 0) {
            return error;
        }
        return file_.Close();
    }

  private:
    int Flush() {
        if (buffer_.empty()) {
            return 0;
        }
        const std::int64_t written = file_.WriteAt(position_, buffer_.data(), buffer_.size());
        if (written != static_cast<std::int64_t>(buffer_.size())) {
            return WriteError(file_, written);
        }
        position_ += written;
        buffer_.clear();
        return 0;
    }

    platform::File file_;
    std::string buffer_;
    std::int64_t position_ = 0;
};

// Copies the pending key and the rest of its record, then every record after it.
int CopyRest(RunReader& from, std::string& key, std::size_t keyLength, RunWriter& out) {
    std::string number;
    while (true) {
        // On entry the key has been read but its number has not, so each turn starts with the
        // number line.
        if (!from.ReadNumberLine(number)) {
            return from.Error();
        }
        if (int error = out.Line(key); error != 0 || (error = out.Line(number)) != 0) {
            return error;
        }
        if (from.AtEnd()) {
            return from.Error();
        }
        if (!from.ReadKeyLine(keyLength, key)) {
            return from.Error();
        }
    }
}

}  // namespace

// Level 2 and number 3 in "w/" give "w/__3.qmx".
std::string RunFileName(const std::string& workDir, int level, std::uint32_t number) {
    return workDir + std::string(static_cast<std::size_t>(level), '_') + std::to_string(number) +
           ".qmx";
}

// The nodes must already be in ascending order with keys of equal length; neither is checked here.
// A failure can leave a partial file behind.
int WriteRunFile(const std::string& path, const std::vector<SortNode>& nodes) {
    RunWriter out;
    if (const int error = out.Create(path); error != 0) {
        return error;
    }
    for (const SortNode& node : nodes) {
        if (int error = out.Line(node.Key);
            error != 0 || (error = out.Line(std::to_string(node.Record))) != 0) {
            return error;
        }
    }
    return out.Finish();
}

// Holds one pending key per run, whose number line is still unread, and writes the record whose
// key goes first. With a = AA 1, CC 2 and b = AA 3, BB 4, the output order is 3, 1, 4, 2: the tie
// goes to b, then AA comes before BB, then b runs out and the rest of a is copied.
int MergeRunFiles(const std::string& a, const std::string& b, const std::string& out,
                  std::size_t keyLength) {
    RunReader runA;
    RunReader runB;
    RunWriter output;
    if (int error = runA.Open(a);
        error != 0 || (error = runB.Open(b)) != 0 || (error = output.Create(out)) != 0) {
        return error;
    }
    std::string keyA;
    std::string keyB;
    std::string number;
    // An empty run is allowed and simply has no pending key; two empty runs give an empty output.
    const bool haveA = !runA.AtEnd();
    const bool haveB = !runB.AtEnd();
    if ((haveA && !runA.ReadKeyLine(keyLength, keyA)) ||
        (haveB && !runB.ReadKeyLine(keyLength, keyB))) {
        return runA.Error() != 0 ? runA.Error() : runB.Error();
    }
    // AtEnd() is also true after a failed read, so without this test an unreadable run would pass
    // for an empty one.
    if (runA.Error() != 0 || runB.Error() != 0) {
        return runA.Error() != 0 ? runA.Error() : runB.Error();
    }
    bool moreA = haveA;
    bool moreB = haveB;
    while (moreA && moreB) {
        // On equal keys the record of b, the later run, goes first.
        const bool fromA = TextLess(keyA, keyB);
        RunReader& from = fromA ? runA : runB;
        std::string& key = fromA ? keyA : keyB;
        if (!from.ReadNumberLine(number)) {
            return from.Error();
        }
        if (int error = output.Line(key); error != 0 || (error = output.Line(number)) != 0) {
            return error;
        }
        // Only the run just written from moves on; the pending key of the other stays for the next
        // comparison.
        if (from.AtEnd()) {
            if (from.Error() != 0) {
                return from.Error();
            }
            (fromA ? moreA : moreB) = false;
        } else if (!from.ReadKeyLine(keyLength, key)) {
            return from.Error();
        }
    }
    if (moreA || moreB) {
        if (const int error = CopyRest(moreA ? runA : runB, moreA ? keyA : keyB, keyLength, output);
            error != 0) {
            return error;
        }
    }
    return output.Finish();
}

// With 5 runs, 1 and 2 give run 1, 3 and 4 give run 2, and run 5 is renamed to run 3, so
// outputRuns is 3. A single run is only renamed.
int MergePass(const std::string& workDir, int level, std::uint32_t runs, std::size_t keyLength,
              void (*progress)(), std::uint32_t& outputRuns) {
    outputRuns = 0;
    if (progress != nullptr) {
        progress();
    }
    for (std::uint32_t r = 1; r + 1 <= runs; r += 2) {
        ++outputRuns;
        if (const int error =
                MergeRunFiles(RunFileName(workDir, level, r), RunFileName(workDir, level, r + 1),
                              RunFileName(workDir, level + 1, outputRuns), keyLength);
            error != 0) {
            return error;
        }
        if (progress != nullptr) {
            progress();
        }
    }
    std::uint32_t merged = runs;
    if (runs % 2 == 1) {
        ++outputRuns;
        if (const int error = platform::RenameFile(RunFileName(workDir, level, runs),
                                                   RunFileName(workDir, level + 1, outputRuns));
            error != 0) {
            return error;
        }
        // The renamed run no longer exists on this level, so the removal stops before it.
        merged = runs - 1;
    }
    // Inputs are removed only after the whole pass has succeeded; an early return leaves them, and
    // the outputs made so far, in place. A failed removal does not fail the pass.
    for (std::uint32_t r = 1; r <= merged; ++r) {
        (void)platform::RemoveFile(RunFileName(workDir, level, r));
    }
    return 0;
}

int ReadRunOrder(const std::string& path, std::size_t keyLength,
                 std::vector<std::uint32_t>& order) {
    order.clear();
    RunReader run;
    if (const int error = run.Open(path); error != 0) {
        return error;
    }
    std::string key;
    std::string number;
    while (!run.AtEnd()) {
        if (!run.ReadKeyLine(keyLength, key) || !run.ReadNumberLine(number)) {
            return run.Error();
        }
        std::uint64_t value = 0;
        for (char c : number) {
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        // Ten digits fit in 64 bits but not always in 32: 9999999999 is refused here instead of
        // being cut to a wrong record number.
        if (value == 0 || value > UINT32_MAX) {
            return EIO;
        }
        order.push_back(static_cast<std::uint32_t>(value));
    }
    // The loop also ends on a failed read, so this result tells whether order is complete.
    return run.Error();
}

}  // namespace editor
