/*
 * Turns a chosen path and a byte count into the texts that Ctrl+L puts into the record.
 */
#include "editor/commands/load/load_names.h"

#include "platform/dir.h"
#include "text/text.h"

namespace editor {

std::string MegabyteText(std::int64_t bytes) {
    if (bytes < 0) {
        return "0.00";
    }
    // Hundredths of a megabyte, rounded half up; exact in 64 bits for any file size.
    constexpr std::int64_t kMegabyte = 1 << 20;
    const std::int64_t whole = bytes / kMegabyte;
    const std::int64_t rest = bytes % kMegabyte;
    // For 1,500,000 bytes, whole is 1 and rest 451,424, which rounds to 43 hundredths; the sum 143
    // gives "1.43".
    const std::int64_t hundredths = whole * 100 + (rest * 100 + kMegabyte / 2) / kMegabyte;
    std::string fraction = std::to_string(hundredths % 100);
    // Keeps two decimals: 105 hundredths would otherwise read "1.5" instead of "1.05".
    if (fraction.size() < 2) {
        fraction.insert(0, 1, '0');
    }
    return std::to_string(hundredths / 100) + "." + fraction;
}

std::string LoadBaseName(const std::string& path) {
    std::string name = platform::NamePart(path);
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

std::string LoadFileName(const std::string& path) {
    return platform::NamePart(path);
}

std::string LoadFolderName(const std::string& path) {
    std::string folder = platform::DirectoryPart(path);
    // A trailing slash would leave NamePart no name; for the root directory the result is empty.
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return platform::NamePart(folder);
}

std::string PaddedName(const std::string& name, int length) {
    std::string padded = name;
    // A negative length would become a huge size in the cast, so it counts as 0.
    padded.resize(static_cast<std::size_t>(length < 0 ? 0 : length), ' ');
    return padded;
}

}  // namespace editor
