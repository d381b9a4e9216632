// Which extended key reports to turn on, from the terminal's answers to two queries sent
// together: CSI ? u (the kitty keyboard protocol's flags) and CSI c (the device
// attributes, which every terminal answers, and answers after the first query).
#pragma once

namespace platform {

enum class KeyReports {
    kUndecided,        // no answer yet
    kCsiU,             // the terminal answered CSI ? u: push the "disambiguate" flag
    kModifyOtherKeys,  // the device attributes came without that answer: xterm's level 2
};

// csi_u_answered: a CSI ? ... u answer came; attributes_answered: a CSI ? ... c answer came.
KeyReports ChooseKeyReports(bool csi_u_answered, bool attributes_answered);

}  // namespace platform
