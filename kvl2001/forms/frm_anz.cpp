#include "kvl2001/forms/frm_anz.h"

#include "platform/window_frame.h"

namespace kvl {

namespace {
// Left edges of the page buttons (twips), by page: the marker button stands
// between the tracking and the parameter buttons.
constexpr std::array<int, Anz_Seiten> knopfLinks{120, 540, 960, 1500, 2040, 2580, 3120, 3660, 4200, 5280, 5820, 4740};
}

// The window measures itself in twips; its controls are placed in pixels.
FrmAnz::FrmAnz() : FormState(QStringLiteral("frmAnz"))
{
    vb::setWindowFrame(*this, vb::vbSizable, true, true, true);
    move(0, 0, 11625, 4965);
    setTag(QStringLiteral("-1"));
    setBackColor(0xECE9D8);
    for (int i = 0; i < Anz_Seiten; ++i) {
        picAnzTyp[i].move(knopfLinks[static_cast<std::size_t>(i)] / 15, 2, 24, 24);
        picAnzTyp[i].setTag(QStringLiteral("0"));
        fgrAnz[static_cast<std::size_t>(i)].setName(QStringLiteral("fgrAnz_%1").arg(i));
        fgrAnz[static_cast<std::size_t>(i)].setVisible(false);
        fgrAnz[static_cast<std::size_t>(i)].setRows(1);
    }
    vsbFNr.setMin(-9);
    vsbFNr.setMax(-1);
    vsbFNr.setValue(-1);
    vsbFNr.move(420, 2, 17, 24);
    vsbFNr.setVisible(false);
    lblFNr.setCaption(QStringLiteral("1"));
    lblFNr.move(440, 4, 25, 20);
    lblFNr.setFontBold(true);
    lblFNr.setFontSize(12);
    lblFNr.setForeColor(0xFF0000);
    lblFNr.setBackColor(0xFFFFFF);
    lblFNr.setVisible(false);
    lblAuswahl.move(475, 4, 290, 20);
    lblAuswahl.setFontBold(true);
    lblAuswahl.setFontSize(12);
    lblAuswahl.setForeColor(0xFF0000);
    Linie[0].move(0, 27, 767, 0);
    Linie[1].move(0, 250, 767, 0);
    sevBOK[0].move(647, 254, 100, 25);
    sevBOK[1].move(8, 254, 100, 25);
}

} // namespace kvl
