#pragma once
// The decoder programming window, as far as the link's CV reads and writes
// touch it: the hint label, the labels of the CVs, the scroll bar of the
// address and the display of a CV just read. The window itself comes with
// the loco editor; until then its state lives here.

#include "kvl2001/forms/form_state.h"

#include <cstdint>
#include <functional>

namespace kvl {

class FrmLoDec : public FormState {
public:
    FrmLoDec();

    vb::Control slbHinweis{QStringLiteral("slbHinweis")};
    // Captions of the CVs with a label of their own (index = CV number).
    vb::ControlArray lblEprom{QStringLiteral("lblEprom"), 0, 29};
    // The address shown (its Value, as the window's scroll bars are set:
    // minus the address).
    vb::Control vscEWert{QStringLiteral("vscEWert")};

    // The window's Anz_CVs: shows the value of CV CVNr; connected by the
    // window, idle until then.
    std::function<void(int16_t& CVNr)> Anz_CVs;
};

FrmLoDec& frmLoDec();

} // namespace kvl
