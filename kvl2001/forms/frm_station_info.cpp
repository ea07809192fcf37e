/*
 * Builds either of the two station information windows from one constructor, with the form name
 * choosing the rows. Panels and value labels are created per row while a running top edge moves
 * down, and the status frame, the button and the window height follow from where that edge ends.
 * The longer and the shorter window thus need no separate layout.
 */
#include "kvl2001/forms/frm_station_info.h"

#include "platform/window_frame.h"

namespace kvl {

namespace {

constexpr uint32_t gruen = 0x008000;      // version and serial number
constexpr uint32_t blau = 0xFF0000;       // the other values
constexpr uint32_t grau = 0xE0E0E0;       // value background
constexpr uint32_t okGruen = 0x00C000;    // "OK"
constexpr uint32_t rot = 0x0000FF;        // the alarms

// Expects the odd index of a value label, not the even row number: row 12 asks with 13 and gets
// "x.xxx".
QString platzhalter(int wert)
{
    switch (wert) {
    case 1: return QStringLiteral("x.yyy");
    case 3: return QStringLiteral("xxxxxx");
    case 13: return QStringLiteral("x.xxx");
    default: return QStringLiteral("???");
    }
}

} // namespace

FrmStationInfo::FrmStationInfo(const QString& name)
    : FormState(name), easyControl_(name == QStringLiteral("frmECInf"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setVisible(false);
    // Any name other than frmECInf gets the full set of rows.
    zeilen_ = easyControl_ ? std::vector<int>{0, 2, 10, 12} : std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14};
    slbIB.create(QStringLiteral("slbIB"), 0, 0);
    lblIB.create(QStringLiteral("lblIB"), 1, 1);
    int oben = 120;
    for (int p : zeilen_) {
        // The arrays start with one element each, panel 0 and label 1, so the first row reuses
        // them and the later rows load theirs.
        vb::Control& panel = slbIB.exists(p) ? slbIB[p] : slbIB.load(p);
        panel.move(120, oben, 3300, 360);
        panel.setFontBold(true);
        panel.setForeColor(0);
        vb::Control& wert = lblIB.exists(p + 1) ? lblIB[p + 1] : lblIB.load(p + 1);
        wert.move(3480, oben, 2400, 360);
        wert.setBackColor(grau);
        wert.setExtra(QStringLiteral("BorderStyle"), 1);
        wert.setExtra(QStringLiteral("Alignment"), 2);
        const bool kennung = p == 0 || p == 2;
        wert.setForeColor(kennung ? gruen : blau);
        wert.setFontBold(kennung);
        if (kennung)
            wert.setFontSize(12);
        wert.setCaption(platzhalter(p + 1));
        oben += 420;
    }
    // After eight rows oben is 120 + 8 * 420 = 3480, after four it is 1800. The window height
    // below becomes 6480 or 4800.
    fraAkt.move(120, oben + 60, 5760, 1860);
    lblZust.move(120, 300, 2000, 285);
    lblStatus.create(QStringLiteral("lblStatus"), 0, 0);
    // The indexes are status bits, so the array has gaps: 2 and 8 do not exist, and a loop from 0
    // to 16 would have to skip them.
    for (int i : {1, 4, 16})
        lblStatus.load(i);
    // One below the other: H A L T, OK, overheated, S T O P.
    const std::pair<int, int> lage[] = {{16, 240}, {0, 600}, {4, 960}, {1, 1320}};
    for (const auto& [i, y] : lage) {
        vb::Control& l = lblStatus[i];
        l.move(2600, y, 3000, 360);
        l.setFontBold(true);
        l.setFontSize(i == 0 ? 13.5 : 12);
        if (i != 0)
            l.setFontName(QStringLiteral("Arial"));
        l.setForeColor(i == 0 ? okGruen : rot);
        // Only "OK" shows at first; the alarms wait hidden.
        l.setVisible(i == 0);
    }
    lblStatus[0].setCaption(QStringLiteral("OK"));
    lblStatus[1].setCaption(QStringLiteral("S T O P"));
    sevIBOK.move(4080, oben + 2040, 1800, 420);
    setWidth(6200);
    setHeight(oben + 3000);
}

} // namespace kvl
