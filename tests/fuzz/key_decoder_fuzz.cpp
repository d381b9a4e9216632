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
        const std::size_t before = decoder.Pending.size();
        const platform::DecodeResult result = platform::DecodeNextKey(decoder, idle);
        if (result.Status == platform::DecodeStatus::kKey) {
            if (decoder.Pending.size() >= before) {
                fuzz::Fail();  // a key that consumed nothing would repeat for ever
            }
            continue;
        }
        if (result.Status == platform::DecodeStatus::kNeedMore && idle) {
            fuzz::Fail();  // after a pause nothing may wait for more
        }
        if (result.Status == platform::DecodeStatus::kEmpty && !decoder.Pending.empty()) {
            fuzz::Fail();
        }
        return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    platform::KeyDecoder decoder;
    decoder.Erase = input.ConsumeBool() ? 0x7F : 0x08;
    decoder.CsiUSupported = input.ConsumeBool();
    decoder.AttributesReported = input.ConsumeBool();
    while (input.remaining_bytes() > 0) {
        const std::size_t piece = input.ConsumeIntegralInRange<std::size_t>(1, 24);
        const bool idle = input.ConsumeBool();
        platform::DecoderFeed(decoder, input.ConsumeBytesAsString(piece));
        DecodeAll(decoder, idle);
    }
    DecodeAll(decoder, true);
    if (!decoder.Pending.empty()) {
        fuzz::Fail();
    }
    return 0;
}
