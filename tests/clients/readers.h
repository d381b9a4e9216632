// Every independent dBASE reader Debian has, run on a table through readers.py: dbfread and
// python3-dbf (Python modules of /usr/bin/python3), pgdbf, shapelib's dbfdump and GDAL's
// ogrinfo. The script fails when the readers disagree on the records or their values, or
// when the file's size is not what its header counts; otherwise it gives every record in
// file order with its deletion mark.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace clients {

// One record as the readers agree on it: field name -> value (trailing blanks removed, a
// number in its field's form, "" for no value).
struct Row {
    bool Deleted = false;
    std::map<std::string, std::string> Values;
};

struct Reading {
    bool Ok = false;
    std::string Log;  // what the script printed, for failure messages
    std::vector<Row> Rows;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Runs command through the shell with its output in outputPath; true on exit code 0.
inline bool Run(const std::string& command, const std::string& outputPath) {
    return std::system((command + " > " + Quote(outputPath) + " 2>&1").c_str()) == 0;
}

inline std::string ReadersScript() {
    return "/usr/bin/python3 " + Quote(ZOT_SOURCE_DIR "/tests/clients/readers.py");
}

// The Debian packages of the readers that are not installed ("" when all are).
inline std::string MissingReaders(const std::string& scratch) {
    const std::string output = scratch + "/missing.out";
    if (Run(ReadersScript() + " check", output)) {
        return {};
    }
    const std::string missing = Slurp(output);
    return missing.empty() ? "python3" : missing;
}

inline Reading ReadWithAll(const std::string& path, const std::string& scratch) {
    Reading reading;
    const std::string output = scratch + "/readers.out";
    reading.Ok = Run(ReadersScript() + " " + Quote(path), output);
    reading.Log = Slurp(output);
    std::size_t start = 0;
    while (reading.Ok && start < reading.Log.size()) {
        std::size_t end = reading.Log.find('\n', start);
        if (end == std::string::npos) {
            end = reading.Log.size();
        }
        const std::string line = reading.Log.substr(start, end - start);
        start = end + 1;
        Row row;
        row.Deleted = !line.empty() && line[0] == '*';
        std::size_t at = line.find('\t');
        while (at != std::string::npos) {
            const std::size_t next = line.find('\t', at + 1);
            const std::string item = line.substr(at + 1, next - at - 1);
            const std::size_t equals = item.find('=');
            row.Values[item.substr(0, equals)] = item.substr(equals + 1);
            at = next;
        }
        reading.Rows.push_back(row);
    }
    return reading;
}

}  // namespace clients
