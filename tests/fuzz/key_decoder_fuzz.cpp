// The key decoder on arbitrary byte streams, fed in arbitrary pieces with arbitrary pauses:
// every key takes at least one byte, a pause never leaves a key waiting, and at the end of
// the input every byte has been consumed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/key_decoder.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Decodes until the decoder wants more bytes or has none.
void DecodeAll(platform::KeyDecoder& decoder, bool idle) {
    for (;;) {
        const std::size_t before = decoder.pending.size();
        const platform::DecodeResult result = platform::DecodeNextKey(decoder, idle);
        if (result.status == platform::DecodeStatus::kKey) {
            if (decoder.pending.size() >= before) {
                fuzz::Fail();  // a key that consumed nothing would repeat for ever
            }
            continue;
        }
        if (result.status == platform::DecodeStatus::kNeedMore && idle) {
            fuzz::Fail();  // after a pause nothing may wait for more
        }
        if (result.status == platform::DecodeStatus::kEmpty && !decoder.pending.empty()) {
            fuzz::Fail();
        }
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    platform::KeyDecoder decoder;
    decoder.erase = input.ConsumeBool() ? 0x7F : 0x08;
    decoder.csi_u_supported = input.ConsumeBool();
    decoder.attributes_reported = input.ConsumeBool();
    while (input.remaining_bytes() > 0) {
        const std::size_t piece = input.ConsumeIntegralInRange<std::size_t>(1, 24);
        const bool idle = input.ConsumeBool();
        platform::DecoderFeed(decoder, input.ConsumeBytesAsString(piece));
        DecodeAll(decoder, idle);
    }
    DecodeAll(decoder, true);
    if (!decoder.pending.empty()) {
        fuzz::Fail();
    }
    return 0;
}
