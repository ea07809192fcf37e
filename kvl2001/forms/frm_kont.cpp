/*
 * Sets up the start state of the contact definition dialog: names, places, length limits and first
 * choices of its controls. One constructor builds a page and runs twice, for OCCUPIED and for
 * FREE, so both share one layout. The pages are members and so exist before the form's constructor
 * body places the controls around them. One instance is kept behind an accessor, and replacing it
 * ends the life of the controls reached through the old one.
 */
#include "kvl2001/forms/frm_kont.h"

#include "platform/window_frame.h"

#include <memory>

namespace kvl {

namespace {

void ort(vb::Control& c, int l, int t, int w, int h) { c.move(l, t, w, h); }

void maxLaenge(vb::Control& c, int n) { c.setExtra(MaxLength_Eigenschaft, n); }

// Puts "Bfr_" between kind and rest for the page FREE: ("sevfra", "Rahm1") gives sevfraRahm1 for
// OCCUPIED and sevfraBfr_Rahm1 for FREE.
QString seitenName(bool frei, const char* art, const char* rest)
{
    return QString::fromLatin1(art) + (frei ? QStringLiteral("Bfr_") : QString()) + QString::fromLatin1(rest);
}

} // namespace

// The members start without names, so names and array bounds are set first and the layout follows;
// indexing an array such as chkStell needs its create first.
KontSeite::KontSeite(bool frei)
    : frei_(frei)
{
    auto n = [frei](const char* art, const char* rest) { return seitenName(frei, art, rest); };
    fraKont.setName(frei ? QStringLiteral("fraBfr_Kont") : QStringLiteral("fraKont"));
    fraFunkt.setName(n("fra", "Funkt"));
    chkStell.create(n("chk", "Stell"), 0, 5);
    txbStell.create(n("txb", "Stell"), 1, 4);
    labWAV.setName(n("lab", "WAV"));
    sevTon.setName(n("sev", "Ton"));
    sevfraRahm1.setName(n("sevfra", "Rahm1"));
    sevfraRahm2.setName(n("sevfra", "Rahm2"));
    sevfraRahm3.setName(n("sevfra", "Rahm3"));
    sevoptMag.create(n("sevopt", "Mag"), 0, 2);
    sevoptFSt.create(n("sevopt", "FSt"), 0, 3);
    // Indices go on from sevoptFSt, so the three pairs run 0/1, 2/3 and 4/5 without a clash.
    optFSt.create(n("opt", "FSt"), 4, 5);
    fraRahm5.setName(n("fra", "Rahm5"));
    txbMark.create(n("txb", "Mark"), 0, 1);
    txbMarkFst.create(n("txb", "MarkFst"), 0, 1);
    // labTxt(i) subtracts 9, so 9 to 14 map to slots 0 to 5; a number outside that range would
    // index past the std::array.
    for (int i = 9; i <= 14; ++i)
        labTxt(i).setName(n("lab", "Txt") + QString::number(i));
    labK2T.setName(n("lab", "K2T"));
    txbK2.setName(n("txb", "K2"));
    labTxt2.setName(n("lab", "Txt2"));
    txbVz.setName(n("txb", "Vz"));
    txbGeschw.setName(n("txb", "Geschw"));
    vsbGeschw.setName(n("vsb", "Geschw"));
    fraRahm4.setName(n("fra", "Rahm4"));
    optGsArt.create(n("opt", "GsArt"), 0, 1);
    fraRicht.setName(n("fra", "Richt"));
    optRicht.create(n("opt", "Richt"), 0, 3);
    fraLicht.setName(n("fra", "Licht"));
    optLicht.create(n("opt", "Licht"), 0, 3);
    labTxt3.setName(n("lab", "Txt3"));
    labTxt4.setName(n("lab", "Txt4"));
    picFunkt.setName(n("pic", "Funkt"));
    txbFunkt.setName(n("txb", "Funkt"));
    vsbFunkt.setName(n("vsb", "Funkt"));
    optFunkt.create(n("opt", "Funkt"), 0, 1);

    // Frames: the page and its function part lie at the same place as the twin's.
    ort(fraKont, 45, 2400, 10125, 4155);
    // Both pages fill the same rectangle, so they must not be visible together; OCCUPIED starts
    // shown, in step with optBel_Frei[0], which the form checks.
    fraKont.setVisible(!frei);
    ort(fraFunkt, 6195, 6435, 3975, 750);
    fraFunkt.setVisible(false);

    ort(chkStell[0], 90, 200, 1725, 285);
    ort(labWAV, 1920, 240, 4200, 255);
    labWAV.setCaption(QStringLiteral("*.WAV"));
    ort(sevTon, 6200, 200, 1600, 375);
    sevTon.setCaption(QStringLiteral("WAV-TEST"));
    ort(chkStell[3], 90, 860, 2700, 285);
    ort(txbStell[3], 2895, 815, 480, 360);
    ort(sevfraRahm3, 3450, 500, 2535, 900);
    for (int i = 0; i <= 2; ++i)
        ort(sevoptMag[i], 120, 100 + 270 * i, 2340, 195);
    ort(chkStell[1], 90, 1595, 2800, 285);
    ort(txbStell[1], 2895, 1550, 480, 360);
    ort(sevfraRahm1, 3450, 1415, 2535, 555);
    ort(chkStell[2], 90, frei ? 2160 : 2150, 2800, 285);
    ort(txbStell[2], 2895, 2105, 480, 360);
    ort(sevfraRahm2, 3450, 1985, 2535, 555);
    // Steps over the pairs 0/1 and 2/3. Both get the same coordinates because each pair is placed
    // within its own frame, sevfraRahm1 or sevfraRahm2.
    for (int i = 0; i <= 3; i += 2) {
        ort(sevoptFSt[i], 120, 243, 1215, 195);
        ort(sevoptFSt[i + 1], 1440, 243, 900, 195);
    }
    ort(fraRahm5, 90, 2528, 5880, 1575);
    ort(labTxt(9), 450, 290, 1000, 255);
    ort(txbMark[0], 1500, 230, 480, 360);
    ort(labTxt(10), 2100, 290, 1350, 255);
    ort(txbMarkFst[0], 3500, 230, 480, 360);
    ort(labTxt(14), 4100, 290, 1700, 255);
    ort(chkStell[5], 120, 700, 1450, 285);
    ort(labTxt(11), 1560, 730, 1250, 255);
    ort(txbMarkFst[1], 2850, 670, 480, 360);
    ort(optFSt[4], 3500, 750, 1250, 255);
    ort(optFSt[5], 4800, 750, 1000, 255);
    ort(labTxt(12), 450, 1170, 1000, 255);
    ort(txbMark[1], 1500, 1100, 480, 360);
    ort(labTxt(13), 2100, 1170, 1500, 255);
    ort(chkStell[4], 6250, 635, 1800, 285);
    ort(txbStell[4], 8580, 575, 600, 360);

    for (int i = 1; i <= 4; ++i) {
        txbStell[i].setVisible(false);
        maxLaenge(txbStell[i], i == 1 || i == 2 ? 3 : 4);
    }
    for (vb::Control* c : {&sevfraRahm1, &sevfraRahm2, &sevfraRahm3, &txbMarkFst[1], &labTxt(11), &optFSt[4], &optFSt[5]})
        c->setVisible(false);
    for (int i = 0; i <= 1; ++i) {
        maxLaenge(txbMark[i], 3);
        maxLaenge(txbMarkFst[i], 3);
    }
    // This constructor checks one button in each group of optionGruppen; a new group needs its own
    // start choice here too.
    sevoptMag[0].setChecked(true);
    sevoptFSt[1].setChecked(true);
    sevoptFSt[3].setChecked(true);
    optFSt[5].setChecked(true);

    // The loco controls, hidden until a loco entry is accepted.
    ort(labK2T, 6250, 1070, 2370, 255);
    ort(txbK2, 8580, 1025, 600, 360);
    maxLaenge(txbK2, 4);
    ort(labTxt2, 6210, 1535, 2055, 255);
    ort(txbVz, 8310, 1475, 240, 360);
    maxLaenge(txbVz, 1);
    ort(txbGeschw, 8580, 1475, 600, 360);
    txbGeschw.setText(QStringLiteral("===="));
    ort(vsbGeschw, 9195, 1475, 330, 330);
    vsbGeschw.setMin(-14);
    vsbGeschw.setMax(5);
    vsbGeschw.setValue(-1);
    ort(fraRahm4, 8385, 1850, 1500, 735);
    ort(optGsArt[0], 120, 100, 1300, 195);
    ort(optGsArt[1], 120, 350, 1300, 195);
    optGsArt[0].setChecked(true);
    ort(fraRicht, 6120, 1925, 2250, 1335);
    const int richtTop[] = {240, 480, 710, 960};
    for (int i = 0; i <= 3; ++i)
        ort(optRicht[i], 120, richtTop[i], 2000, 195);
    optRicht[0].setChecked(true);
    ort(fraLicht, 6120, 3425, 3900, 630);
    const int lichtLeft[] = {120, 940, 1780, 2630};
    for (int i = 0; i <= 3; ++i)
        ort(optLicht[i], lichtLeft[i], 270, 800, 195);
    optLicht[0].setCaption(QStringLiteral("==="));
    optLicht[0].setChecked(true);
    // fraRahm4 is not in the list; its two option buttons are hidden one by one instead.
    for (vb::Control* c : {&labK2T, &txbK2, &labTxt2, &txbVz, &txbGeschw, &vsbGeschw, &optGsArt[0], &optGsArt[1],
                           &fraRicht, &fraLicht})
        c->setVisible(false);

    ort(labTxt3, 200, 210, 1300, 500);
    ort(picFunkt, frei ? 1620 : 1610, 240, 420, 420);
    ort(txbFunkt, 2060, 245, 480, 360);
    maxLaenge(txbFunkt, 4);
    // The value is the function number negated: -1, the start, stands for F1 and -12 for F12.
    ort(vsbFunkt, 2585, 260, 330, 330);
    vsbFunkt.setMin(-12); // functions F1 to F12: the engine and the display know no more
    vsbFunkt.setMax(37);
    vsbFunkt.setValue(-1);
    ort(optFunkt[0], 2900, 170, 750, 195);
    ort(optFunkt[1], 2900, 470, 750, 195);
    optFunkt[0].setChecked(true);
    // Overlaps the option buttons placed just above, so showing both at once would let one cover
    // the other.
    ort(labTxt4, 2950, 160, 950, 500);
    // fraFunkt is hidden as well, so a control in it appears only when both it and the frame are
    // made visible.
    for (vb::Control* c : {&labTxt3, &labTxt4, &picFunkt, &txbFunkt, &vsbFunkt, &optFunkt[0], &optFunkt[1]})
        c->setVisible(false);
}

// Splits sevoptFSt into two groups, so a choice among 0/1 leaves 2/3 alone. The pointers lead into
// this page's own members and must not be kept after the page is destroyed.
std::vector<std::vector<vb::Control*>> KontSeite::optionGruppen()
{
    return {
        {&sevoptFSt[0], &sevoptFSt[1]},
        {&sevoptFSt[2], &sevoptFSt[3]},
        {&optFSt[4], &optFSt[5]},
        {&sevoptMag[0], &sevoptMag[1], &sevoptMag[2]},
        {&optGsArt[0], &optGsArt[1]},
        {&optRicht[0], &optRicht[1], &optRicht[2], &optRicht[3]},
        {&optLicht[0], &optLicht[1], &optLicht[2], &optLicht[3]},
        {&optFunkt[0], &optFunkt[1]},
    };
}

FrmKont::FrmKont()
    : FormState(QStringLiteral("frmKont"))
{
    vb::setWindowFrame(*this, vb::vbFixedDialog, false);
    setWidth(10215);
    setHeight(8430);
    setExtra(QStringLiteral("HelpContextID"), 52);

    ort(picKont, 120, 225, 540, 540);
    ort(slbKNr, 840, 225, 1350, 360);
    // The range hint stands under the number's caption, not on it (the
    // design font's caption ended above 285; ours needs the line).
    ort(labKText, 840, 405, 2250, 210);
    ort(txbKNr, 2250, 225, 600, 360);
    maxLaenge(txbKNr, 4);
    // Colours hold blue in the high byte and red in the low one: 0xFF0000 is blue, 0x0000FF
    // further down is red.
    txbKNr.setForeColor(0xFF0000);
    txbKNr.setFontBold(true);
    txbKNr.setTag(QStringLiteral("false"));
    ort(labTxt0, 900, 600, 1755, 225);
    // labTxt0 holds a copy of the range hint; shown too, the hint would
    // stand twice under the number.
    labTxt0.setVisible(false);
    ort(labGrst, 3450, 0, 1695, 255);
    ort(lstGrSt, 3450, 225, 1500, 450);
    lstGrSt.setTag(QStringLiteral("False"));
    lstGrSt.setValue(-1);
    ort(labKTyp, 7200, 0, 1455, 375);
    ort(lstKArt, 7200, 225, 2700, 840);
    lstKArt.setTag(QStringLiteral("False"));
    lstKArt.setValue(-1);
    ort(chkCheckKont, 120, 780, 3800, 285);
    ort(labCheckKNr, 315, 1110, 2550, 255);
    ort(txtCheckKNr, 2925, 1050, 600, 360);
    ort(labCheckLNr, 3600, 1110, 2000, 255);
    ort(txtCheckLNr, 5655, 1050, 600, 360);
    maxLaenge(txtCheckKNr, 4);
    maxLaenge(txtCheckLNr, 4);
    for (vb::Control* c : {&labCheckKNr, &txtCheckKNr, &labCheckLNr, &txtCheckLNr})
        c->setVisible(false);
    ort(chkPLokNr, 120, 1530, 3210, 285);
    for (int i = 0; i <= 4; ++i) {
        // Fields 600 wide with a gap of 135: the lefts run from 3450 to 6390.
        ort(txtPLokNr[i], 3450 + 735 * i, 1500, 600, 360);
        maxLaenge(txtPLokNr[i], 4);
        txtPLokNr[i].setVisible(false);
    }
    ort(optBel_Frei[0], 120, 1950, 4800, 375);
    ort(optBel_Frei[1], 5700, 1950, 4350, 375);
    optBel_Frei[0].setChecked(true);
    ort(labTxt5, 120, 6600, 3500, 255);
    ort(txbSpZ, 3720, 6540, 495, 360);
    maxLaenge(txbSpZ, 3);
    txbSpZ.setText(QStringLiteral("0"));
    ort(labTxt6, 4350, 6600, 1500, 255);
    ort(chkAutofr, 120, 6930, 3795, 255);
    chkAutofr.setChecked(true);
    // Value 1 is VB's right alignment, which puts the box to the right of its text.
    chkAutofr.setExtra(QStringLiteral("Alignment"), 1);
    ort(labTxt7, 120, 7275, 3500, 255);
    ort(txbZKNr, 3720, 7215, 600, 360);
    maxLaenge(txbZKNr, 4);
    txbZKNr.setText(QStringLiteral("0"));
    ort(labTxt8, 4440, 7080, 1230, 900);
    labTxt8.setForeColor(0x0000FF);
    labTxt8.setFontBold(true);
    labTxt8.setFontSize(6.75);
    ort(sevAkt, 6720, 7380, 2700, 375);
    ort(slbKBez, 120, 7650, 3000, 255);
    ort(txbKBem, 120, 8025, 5775, 285);
    maxLaenge(txbKBem, 60);
    ort(sevKOK, 6450, 7875, 1500, 390);
    sevKOK.setCaption(QStringLiteral("&OK"));
    ort(sevKCanc, 8280, 7875, 1500, 390);
    ort(picBfr_Funkt_a, 40, 200, 420, 420);
    picBfr_Funkt_a.setPicture(QStringLiteral("picBfr_Funkt_a"));
    picBfr_Funkt_a.setVisible(false);
    for (vb::Control* c : {&labKText, &labTxt0})
        c->setFontSize(6.75);
}

namespace {
// Returns the owning pointer by reference so that frmKont_Neu can swap the form; the first one is
// built at the first call, not at program start.
std::unique_ptr<FrmKont>& kontInstanz()
{
    static std::unique_ptr<FrmKont> f = makeForm<FrmKont>();
    return f;
}
} // namespace

// The reference is good only until the next frmKont_Neu; fetch it again instead of storing it.
FrmKont& frmKont() { return *kontInstanz(); }
// The new form is built before the old one is destroyed. If nothing has asked for the form yet,
// the static builds one too, which is then replaced at once.
void frmKont_Neu() { kontInstanz() = makeForm<FrmKont>(); }

} // namespace kvl
