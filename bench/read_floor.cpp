// The floor of the makezot benchmark for cold caches and slow storage: one thread that walks
// a tree and, file after file, opens it, takes its size, reads its first 64 KiB (all of it for
// the archives of the benchmark's tree) and closes it. Prints the count of files and bytes.
//
// usage: read_floor DIRECTORY...
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/file.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: read_floor DIRECTORY...\n");
        return 2;
    }
    constexpr std::size_t kReadSize = 64 * 1024;
    const auto buffer = std::make_unique<unsigned char[]>(kReadSize);
    std::uint64_t files = 0;
    std::uint64_t bytes = 0;
    std::error_code error;
    namespace fs = std::filesystem;
    for (int argument = 1; argument < argc && !error; ++argument) {
        for (fs::recursive_directory_iterator it(argv[argument], error), end; !error && it != end;
             it.increment(error)) {
            if (!it->is_regular_file(error)) {
                continue;
            }
            platform::File file;
            if (file.Open(it->path().string(), platform::OpenMode::kRead) != 0) {
                continue;
            }
            const std::int64_t got = file.ReadAt(0, buffer.get(), kReadSize);
            bytes += got > 0 ? static_cast<std::uint64_t>(got) : 0;
            ++files;
            (void)file.Close();
        }
    }
    std::printf("%llu files, %llu bytes\n", static_cast<unsigned long long>(files),
                static_cast<unsigned long long>(bytes));
    return error ? 1 : 0;
}
