// Every archive reader and the self-extractor test on arbitrary file contents: each walk
// ends, and the sizes reported are -1 or real sums.
#include <cstddef>
#include <cstdint>
#include <string>

#include "archive/archive.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

void Check(const archive::InspectResult& result) {
    if (result.Packed < -1 || result.Unpacked < -1) {
        fuzz::Fail();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput("INPUT.DAT", data, size);
    Check(archive::InspectZip(path));
    Check(archive::InspectArj(path));
    Check(archive::InspectRar(path));
    Check(archive::InspectLha(path));
    Check(archive::InspectSfx(path));
    // By name: the reader of the extension with the volume rules (a split ZIP's segments, a
    // set named by parts) over the lone input.
    Check(archive::InspectPath(fuzz::WriteInput("GAME.ZIP", data, size)).Sizes);
    Check(archive::InspectPath(fuzz::WriteInput("game.part1.rar", data, size)).Sizes);
    // A start inside the file, as the self-extractor reader passes the end of its program.
    if (size > 1) {
        const std::int64_t start = data[0] % static_cast<std::int64_t>(size);
        Check(archive::InspectZip(path, start));
        Check(archive::InspectArj(path, start));
        Check(archive::InspectRar(path, start));
        Check(archive::InspectLha(path, start));
    }
    return 0;
}
