#include "editor/settings/ini_file.h"

#include <utility>
#include <vector>

#include "editor/settings/ini_lines.h"
#include "platform/dir.h"
#include "platform/file_mode.h"

namespace {

// Reopens the settings file for reading and reads all of it. False when it cannot be
// opened or read; the error flag is then set.
bool LoadLines(IniFile& ini, std::vector<IniTextLine>& lines) {
    IniOpen(ini, ini.FileName, false);
    if (!ini.Open) return false;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        std::int64_t count =
            ini.Text.ReadAt(static_cast<std::int64_t>(bytes.size()), buffer, sizeof buffer);
        if (count < 0) {
            ini.Error = true;
            return false;
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    lines = SplitIniLines(bytes);
    return true;
}

// Writes bytes into a new work file beside the settings file and renames it over the file.
// Nothing is changed when any step fails.
bool ReplaceFile(IniFile& ini, const std::string& bytes) {
    std::string workPath =
        platform::CreateWorkFile(platform::DirectoryPart(ini.FileName), "initmp");
    if (workPath.empty()) return false;
    platform::File work;
    bool written =
        work.Open(workPath, platform::OpenMode::kReadWrite) == 0 &&
        work.WriteAt(0, bytes.data(), bytes.size()) == static_cast<std::int64_t>(bytes.size()) &&
        platform::TakeFileMode(ini.FileName, work) == 0 && work.Sync() == 0;
    written = work.Close() == 0 && written;
    if (written) {
        ini.Text.Close();
        written = platform::RenameFile(workPath, ini.FileName) == 0;
    }
    if (!written) (void)platform::RemoveFile(workPath);
    return written;
}

// Makes sure the line has an end before a line is put after it.
void EndLine(IniTextLine& line) {
    if (line.End.empty() || line.End == "\r") line.End = kIniLineEnd;
}

void InsertLine(std::vector<IniTextLine>& lines, std::size_t index, std::string text) {
    if (index > 0) EndLine(lines[index - 1]);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index),
                 IniTextLine{std::move(text), std::string(kIniLineEnd)});
}

// Ends a change: the new lines replace the file, which is then open for reading again.
void FinishRewrite(IniFile& ini, const std::vector<IniTextLine>& lines) {
    bool replaced = ReplaceFile(ini, JoinIniLines(lines));
    IniOpen(ini, ini.FileName, false);
    ini.Error = !replaced || !ini.Open;
}

}  // namespace

void IniOpen(IniFile& ini, const std::string& name, bool forWriting) {
    ini.Error = false;
    if (ini.Open) {
        ini.Text.Close();
        ini.Open = false;
    }
    int result =
        ini.Text.Open(name, forWriting ? platform::OpenMode::kCreate : platform::OpenMode::kRead);
    if (result == 0) {
        ini.Open = true;
        ini.FileName = name;
    }
    ini.Error = !ini.Open;
}

void IniClose(IniFile& ini) {
    ini.Error = true;
    if (ini.Open) ini.Open = ini.Text.Close() != 0;
    ini.Error = ini.Open;
}

bool IniLastError(IniFile& ini) {
    return std::exchange(ini.Error, false);
}

bool IniIsOpen(const IniFile& ini) {
    return ini.Open;
}

std::uint32_t IniFindLine(IniFile& ini, const std::string& section, const std::string& key) {
    if (!ini.Open) return 0;
    std::vector<IniTextLine> lines;
    if (!LoadLines(ini, lines)) return 0;
    IniSearch found = FindIniLine(lines, section, key);
    ini.Line = found.Line != 0 ? std::move(found.LineText) : std::string();
    return found.Line;
}

std::string IniReadValue(IniFile& ini, const std::string& section, const std::string& key) {
    ini.Error = true;
    if (!ini.Open) return {};
    if (IniFindLine(ini, section, key) == 0) {
        ini.Error = true;
        return {};
    }
    std::size_t equals = ini.Line.find('=');
    return equals == std::string::npos ? ini.Line : ini.Line.substr(equals + 1);
}

void IniWriteValue(IniFile& ini, const std::string& section, const std::string& key,
                   const std::string& value) {
    ini.Error = true;
    if (!ini.Open) return;
    std::vector<IniTextLine> lines;
    if (!LoadLines(ini, lines)) return;
    IniSearch found = FindIniLine(lines, section, key);
    if (!found.SectionFound) {
        // A new section at the end, after an empty line.
        InsertLine(lines, lines.size(), "");
        InsertLine(lines, lines.size(), "[" + section + "]");
        InsertLine(lines, lines.size(), key.empty() ? value : key + "=" + value);
    } else if (found.Line == 0) {
        // A new key as the first line of its section.
        InsertLine(lines, found.Header, key + "=" + value);
    } else if (!key.empty()) {
        // The line keeps its text up to its first "=" and its own line end.
        IniTextLine& line = lines[found.Line - 1];
        line.Text = line.Text.substr(0, line.Text.find('=') + 1) + value;
    } else if (found.Header >= lines.size() || lines[found.Header].Text != value) {
        // With an empty key, value is a line put right after the header unless it is there.
        InsertLine(lines, found.Header, value);
    }
    FinishRewrite(ini, lines);
}

void IniDeleteEntry(IniFile& ini, const std::string& section, const std::string& key) {
    ini.Error = true;
    if (!ini.Open) return;
    std::vector<IniTextLine> lines;
    if (!LoadLines(ini, lines)) return;
    IniSearch found = FindIniLine(lines, section, key);
    if (found.Line == 0) {
        ini.Error = true;
        return;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(found.Line - 1));
    FinishRewrite(ini, lines);
}
