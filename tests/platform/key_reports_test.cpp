// The choice of extended key reports from what the terminal answered to CSI ? u and CSI c.
#include <gtest/gtest.h>

#include "platform/key_decoder.h"
#include "platform/key_reports.h"

namespace platform {
namespace {

// An attribute report alone leads to kModifyOtherKeys, while a CSI ? u answer leads to kCsiU with
// or without the attributes after it.
TEST(KeyReportsTest, TheTerminalsAnswerDecides) {
    struct {
        const char* Terminal;
        const char* Answer;
        KeyReports Chosen;
    } const cases[] = {
        {"no answer yet", "", KeyReports::kUndecided},
        {"only a typed key", "a\x1b[A", KeyReports::kUndecided},
        {"xterm", "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c", KeyReports::kModifyOtherKeys},
        {"VTE", "\x1b[?65;1;9c", KeyReports::kModifyOtherKeys},
        {"kitty", "\x1b[?0u\x1b[?62;c", KeyReports::kCsiU},
        {"kitty, attributes still on the way", "\x1b[?0u", KeyReports::kCsiU},
        {"key typed between the answers",
         "\x1b[?1u"
         "x"
         "\x1b[?62;c",
         KeyReports::kCsiU},
    };
    for (const auto& c : cases) {
        // The answer's flags are kept in the decoder, so each case needs a new one.
        KeyDecoder decoder;
        DecoderFeed(decoder, c.Answer);
        // Keys decoded on the way are dropped: the typed x must neither end the loop early nor
        // hide the attribute report behind it.
        while (DecodeNextKey(decoder, true).Status != DecodeStatus::kEmpty) {
        }
        EXPECT_EQ(ChooseKeyReports(decoder.CsiUSupported, decoder.AttributesReported), c.Chosen)
            << c.Terminal;
    }
}

}  // namespace
}  // namespace platform
