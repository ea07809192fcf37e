#pragma once
// The print window of the documentation: twelve topic buttons, the title and
// remark lines, the print, Close and font buttons with the font label, the
// font dialog and the schedule selector of topic 10. Fixed size, kept on
// top, no control box.

#include "kvl2001/forms/form_state.h"

namespace kvl {

class FrmDru : public FormState {
public:
    FrmDru();

    // Tag "1" marks the chosen button; its picture names the icon shown.
    vb::ControlArray picDruTyp{QStringLiteral("picDruTyp"), 0, 11};
    vb::Control slbAuswahl{QStringLiteral("slbAuswahl")};
    vb::Control slbDruBem{QStringLiteral("slbDruBem")};
    vb::Control sevDruAkt{QStringLiteral("sevDruAkt")};
    vb::Control sevDruEx{QStringLiteral("sevDruEx")};
    vb::Control sevSchrift{QStringLiteral("sevSchrift")};
    vb::Control lblFont{QStringLiteral("lblFont")};
    vb::Control vsbPFNr{QStringLiteral("vsbPFNr")};
    vb::Control lblPFNr{QStringLiteral("lblPFNr")};
    // The font dialog: its font name and size are the last choice, a
    // control like the others, so a window loaded again opens it on its
    // design's Arial 11.
    vb::Control cdsComDia{QStringLiteral("cdsComDia")};
};

FrmDru& frmDru();

} // namespace kvl
