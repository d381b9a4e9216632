#include "platform/key_reports.h"

namespace platform {

KeyReports ChooseKeyReports(bool csi_u_answered, bool attributes_answered) {
    // A terminal that speaks the kitty protocol may log modifyOtherKeys as an error
    // (kitty does): it gets the protocol alone.
    if (csi_u_answered) return KeyReports::kCsiU;
    if (attributes_answered) return KeyReports::kModifyOtherKeys;
    return KeyReports::kUndecided;
}

}  // namespace platform
