#pragma once
// The decoder programming window: the main CV rows (address, CV2 to CV5,
// CV9), the single-CV panel, the read and program buttons with their range
// choices, the file buttons, the CV29 option pairs and the speed table with
// its bar graph. Every scroll bar holds minus the number it stands for.
// Modal, fixed border, no close box; a fresh state on every opening.

#include "kvl2001/forms/form_state.h"

#include <cstdint>
#include <functional>

namespace kvl {

class FrmLoDec : public FormState {
public:
    FrmLoDec();

    vb::Control slbHinweis{QStringLiteral("slbHinweis")};
    vb::Control lblBemerk{QStringLiteral("lblBemerk")};
    vb::ControlArray lblBem{QStringLiteral("lblBem"), 1, 1};
    vb::Control imgBild{QStringLiteral("imgBild")};
    vb::ControlArray picDecoder{QStringLiteral("picDecoder"), 0, 5};

    // Main rows (index = CV number: 1 to 5 and 9) and, at 0, the CV number
    // of the single-CV panel.
    vb::ControlArray lblEprom{QStringLiteral("lblEprom"), 1, 5};
    vb::ControlArray vscEWert{QStringLiteral("vscEWert"), 0, 5};
    vb::ControlArray txbEWert{QStringLiteral("txbEWert"), 0, 5};

    vb::Control fraEinzelCV{QStringLiteral("fraEinzelCV")};
    vb::Control txbCV_AWert{QStringLiteral("txbCV_AWert")};
    vb::ControlArray lblCV{QStringLiteral("lblCV"), 0, 5};

    vb::Control vscAusl{QStringLiteral("vscAusl")};
    vb::Control vscProgr{QStringLiteral("vscProgr")};
    vb::ControlArray sevEprom{QStringLiteral("sevEprom"), 0, 4};
    vb::ControlArray sevInout{QStringLiteral("sevInout"), 0, 1};

    // CV29: five option pairs in their frames, with titles.
    vb::ControlArray fraCV29{QStringLiteral("fraCV29"), 0, 4};
    vb::ControlArray lblCV29{QStringLiteral("lblCV29"), 0, 4};
    vb::ControlArray optCV29_1{QStringLiteral("optCV29_1"), 0, 1};
    vb::ControlArray optCV29_2{QStringLiteral("optCV29_2"), 0, 1};
    vb::ControlArray optCV29_3{QStringLiteral("optCV29_3"), 0, 1};
    vb::ControlArray optCV29_4{QStringLiteral("optCV29_4"), 0, 1};
    vb::ControlArray optCV29_5{QStringLiteral("optCV29_5"), 0, 1};

    // Speed table CV67 to CV94 (element = step - 1).
    vb::Control fraKennl{QStringLiteral("fraKennl")};
    vb::ControlArray vscEprom{QStringLiteral("vscEprom"), 0, 27};
    vb::ControlArray sroEprom{QStringLiteral("sroEprom"), 0, 27};
    vb::ControlArray lblEprW{QStringLiteral("lblEprW"), 0, 27};
    vb::ControlArray lblGS{QStringLiteral("lblGS"), 0, 27};
    vb::ControlArray sevoptCV67{QStringLiteral("sevoptCV67"), 0, 1};
    vb::ControlArray lblCV67{QStringLiteral("lblCV67"), 0, 2};
    vb::Control Label1{QStringLiteral("Label1")};
    vb::Control Label2{QStringLiteral("Label2")};
    vb::ControlArray lblHinw{QStringLiteral("lblHinw"), 1, 1};

    // The window's Anz_CVs: shows the value of CV CVNr; set by the window
    // when it opens, idle before.
    std::function<void(int16_t& CVNr)> Anz_CVs;
};

FrmLoDec& frmLoDec();
// A fresh state, as designed (every opening starts from it).
void frmLoDec_Neu();

} // namespace kvl
