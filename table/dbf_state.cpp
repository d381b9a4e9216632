/*
 * Holds the one state object that the table operations report through, with the name lookup and
 * the checks that turn byte counts into status values. A lookup leaves a one-based field index and
 * a status there, and the next operation may replace both, so callers read them at once.
 */
#include "table/dbf.h"
#include "table/dbf_internal.h"

DbfModuleState& DbfState() {
    static DbfModuleState state;
    return state;
}

std::string DbfStripNul(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '\0') {
            result.push_back(c);
        }
    }
    return result;
}

// Zero bytes are dropped from both names before comparing; case counts, and the first of two equal
// names wins.
void DbfFindField(const DbfTable& table, const std::string& name) {
    DbfModuleState& state = DbfState();
    const std::string wanted = DbfStripNul(name);
    for (int i = 1; i <= table.FieldCount; ++i) {
        if (DbfStripNul(table.Fields[i - 1].Name) == wanted) {
            state.DbfFieldIndex = i;
            state.DbfStatus = 0;
            return;
        }
    }
    state.DbfFieldIndex = table.FieldCount + 1;
    state.DbfStatus = -2;
}

namespace dbf_internal {

std::int16_t ReadStatus(const platform::File& file, std::int64_t got, std::size_t wanted) {
    if (got < 0) {
        return static_cast<std::int16_t>(file.Error() > 0 ? file.Error() : kDbfShortRead);
    }
    return static_cast<std::size_t>(got) == wanted ? 0 : kDbfShortRead;
}

std::int16_t WriteStatus(const platform::File& file, std::int64_t got, std::size_t wanted) {
    if (got >= 0 && static_cast<std::size_t>(got) == wanted) {
        return 0;
    }
    // A short write without a file error still needs a nonzero status.
    return static_cast<std::int16_t>(file.Error() > 0 ? file.Error() : kDbfShortWrite);
}

}  // namespace dbf_internal
