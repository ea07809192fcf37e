#include "kvl2001/forms/frm_dru.h"

#include "platform/window_frame.h"

#include <array>

namespace kvl {

namespace {
// Left edges of the topic buttons (twips), by topic, as in the view window.
constexpr std::array<int, 12> knopfLinks{120, 540, 960, 1500, 2040, 2580, 3120, 3660, 4200, 5280, 5820, 4740};
}

FrmDru::FrmDru() : FormState(QStringLiteral("frmDru"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    move(0, 0, 6870, 2670);
    setTag(QStringLiteral("-1"));
    setBackColor(0xECE9D8);
    for (int i = 0; i < 12; ++i) {
        picDruTyp[i].move(knopfLinks[static_cast<std::size_t>(i)], 240, 360, 360);
        picDruTyp[i].setTag(QStringLiteral("0"));
    }
    slbAuswahl.move(120, 720, 6500, 300);
    slbAuswahl.setFontBold(true);
    slbDruBem.move(120, 1080, 6500, 300);
    slbDruBem.setFontBold(true);
    slbDruBem.setForeColor(0xFF0000);
    // The button row: the font label sizes itself to its one line, in the
    // 160 pixels left between the font button and the Close button (the
    // longest family here, "Liberation Sans Narrow  12", takes 133). It
    // keeps the gap to the Close button that it keeps to the font button;
    // a longer family name ends in an ellipsis there.
    sevDruAkt.move(120, 1560, 1440, 420);
    sevDruAkt.setEnabled(false);
    sevSchrift.move(1680, 1560, 1200, 420);
    lblFont.move(3000, 1650, 2280, 300);
    lblFont.setExtra(QStringLiteral("AutoSize"), true);
    sevDruEx.move(5400, 1560, 1320, 420);
    const int luecke = lblFont.left() - (sevSchrift.left() + sevSchrift.width());
    lblFont.setExtra(QStringLiteral("AutoSizeMax"), sevDruEx.left() - luecke - lblFont.left());
    cdsComDia.setFontName(QStringLiteral("Arial"));
    cdsComDia.setFontSize(11);
    cdsComDia.setVisible(false);
    vsbPFNr.setMin(-9);
    vsbPFNr.setMax(0);
    vsbPFNr.setValue(-1);
    vsbPFNr.move(6300, 240, 255, 360);
    vsbPFNr.setVisible(false);
    lblPFNr.move(6000, 270, 300, 300);
    lblPFNr.setFontBold(true);
    lblPFNr.setFontSize(12);
    lblPFNr.setForeColor(0xFF0000);
    lblPFNr.setBackColor(0xFFFFFF);
    lblPFNr.setVisible(false);
}

} // namespace kvl
