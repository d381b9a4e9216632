#include "platform/renderer.h"

namespace platform {

std::string RenderFrame(TerminalView&, const ScreenFrame&, std::span<const ScrollOp>,
                        const RenderOptions&) {
    return {};
}
void InvalidateView(TerminalView& view) {
    view.known.fill(false);
}
std::string LeaveSequence() {
    return "\x1b[0m\x1b[?25h\x1b[?1049l";
}
std::string SmallTerminalNotice(int, int) {
    return {};
}

}  // namespace platform
