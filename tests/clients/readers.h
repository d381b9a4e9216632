// Independent dBASE readers run on a catalog: Python's dbfread (Debian's python3-dbfread,
// which only /usr/bin/python3 imports) and shapelib's dbfdump. Each gives the records as
// field name -> value, trailing blanks removed.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace clients {

using Record = std::map<std::string, std::string>;

struct ReadResult {
    bool ok = false;
    std::string log;  // what the reader printed, for failure messages
    std::vector<Record> records;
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

inline std::string TrimRight(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

inline bool HasDbfread() {
    return std::system("/usr/bin/python3 -c 'import dbfread' > /dev/null 2>&1") == 0;
}
inline bool HasDbfdump() {
    return std::system("command -v dbfdump > /dev/null 2>&1") == 0;
}

// dbfread on path. The script also fails when the file's size is not what the header's
// record count and sizes give (plus the 0x1A end byte), or when a record is marked deleted.
inline ReadResult ReadWithDbfread(const std::string& path, const std::string& scratch) {
    static const char* const kScript = R"PY(
import os, sys, dbfread
path = sys.argv[1]
table = dbfread.DBF(path, encoding="cp437", char_decode_errors="strict")
header = table.header
expected = header.headerlen + header.numrecords * header.recordlen + 1
if os.path.getsize(path) != expected:
    sys.exit("size %d, header says %d" % (os.path.getsize(path), expected))
if len(table.deleted) != 0:
    sys.exit("deleted records: %d" % len(table.deleted))
for record in table:
    for name, value in record.items():
        if value is None:
            value = ""
        elif isinstance(value, float):
            value = "%.2f" % value
        print("%s=%s" % (name, value))
    print("--")
)PY";
    const std::string script = scratch + "/read.py";
    std::ofstream(script) << kScript;
    ReadResult result;
    const std::string output = scratch + "/dbfread.out";
    result.ok = Run("/usr/bin/python3 " + Quote(script) + " " + Quote(path), output);
    result.log = Slurp(output);
    Record record;
    std::size_t start = 0;
    while (result.ok && start < result.log.size()) {
        std::size_t end = result.log.find('\n', start);
        if (end == std::string::npos) {
            end = result.log.size();
        }
        const std::string line = result.log.substr(start, end - start);
        start = end + 1;
        if (line == "--") {
            result.records.push_back(record);
            record.clear();
        } else if (const std::size_t equals = line.find('='); equals != std::string::npos) {
            record[line.substr(0, equals)] = TrimRight(line.substr(equals + 1));
        }
    }
    return result;
}

// dbfdump -m on a copy named client.dbf (shapelib finds a table by its ".dbf" or ".DBF"
// extension only). Numbers keep the decimals of their field; blank texts are "(NULL)".
inline ReadResult ReadWithDbfdump(const std::string& path, const std::string& scratch) {
    const std::string copy = scratch + "/client.dbf";
    { std::ofstream(copy, std::ios::binary) << Slurp(path); }
    ReadResult result;
    const std::string output = scratch + "/dbfdump.out";
    result.ok = Run("dbfdump -m " + Quote(copy), output);
    result.log = Slurp(output);
    bool inRecord = false;
    Record record;
    std::size_t start = 0;
    while (result.ok && start <= result.log.size()) {
        std::size_t end = result.log.find('\n', start);
        if (end == std::string::npos) {
            end = result.log.size();
        }
        const std::string line = result.log.substr(start, end - start);
        start = end + 1;
        if (line.rfind("Record: ", 0) == 0) {
            if (inRecord) {
                result.records.push_back(record);
            }
            record.clear();
            inRecord = true;
        } else if (const std::size_t colon = line.find(": "); colon != std::string::npos) {
            std::string value = line.substr(colon + 2);
            value.erase(0, value.find_first_not_of(' ') == std::string::npos
                               ? value.size()
                               : value.find_first_not_of(' '));
            value = TrimRight(value);
            record[line.substr(0, colon)] = value == "(NULL)" ? "" : value;
        }
    }
    if (inRecord) {
        result.records.push_back(record);
    }
    return result;
}

}  // namespace clients
