/*
 * Sets up the start state of the decoder programming window in one constructor run. It first adds
 * element 9 to the three main-row arrays, then places the CV rows, the single-CV panel, the CV29
 * pairs, the speed table and the buttons. The scroll bars get their limits through bereich, which
 * stores negated numbers, so code that reads or writes a bar must change the sign. Controls inside
 * a frame are placed relative to that frame's corner.
 */
#include "kvl2001/forms/frm_lodec.h"

#include "kvl2001/forms/frm_kont.h"
#include "platform/window_frame.h"

namespace kvl {

namespace {

// A scroll bar for the numbers lo..hi (it holds their negatives).
void bereich(vb::Control& c, int lo, int hi)
{
    // Negating swaps the ends: 1..9999 becomes Min -9999 and Max -1. The upper arrow lowers the
    // bar's value, say from -3 to -4, and so raises the number from 3 to 4.
    c.setMin(-hi);
    c.setMax(-lo);
}

} // namespace

FrmLoDec::FrmLoDec() : FormState(QStringLiteral("frmLoDec"))
{
    vb::setWindowFrame(*this, vb::vbFixedSingle, false);
    setWidth(12780);
    setHeight(8700);
    setExtra(QStringLiteral("HelpContextID"), 43);

    // The arrays are declared only up to index 5, so element 9 has to be loaded before the row
    // loop below uses it.
    lblEprom.load(9);
    vscEWert.load(9);
    txbEWert.load(9);

    // Main rows, one above the other.
    int zeile = 0;
    for (int i : {1, 2, 3, 4, 5, 9}) {
        // The row is counted by zeile, not by the CV number, so CV 9 lands in the sixth row at 240
        // + 420 * 5 = 2340, right below CV 5.
        const int y = 240 + 420 * zeile++;
        lblEprom[i].move(120, y, 3420, 300);
        txbEWert[i].move(3600, y - 60, 800, 330);
        // Only the box of row 1 accepts typing; the other rows are locked.
        txbEWert[i].setExtra(QStringLiteral("Locked"), i != 1);
        txbEWert[i].setExtra(MaxLength_Eigenschaft, 5);
        vscEWert[i].move(4420, y - 60, 255, 330);
    }
    // The lower limits differ: rows 1, 3 and 4 start at 1, while rows 2, 5 and 9 also allow 0.
    bereich(vscEWert[1], 1, 9999);
    vscEWert[1].setExtra(QStringLiteral("LargeChange"), 100);
    bereich(vscEWert[2], 0, 255);
    bereich(vscEWert[3], 1, 255);
    bereich(vscEWert[4], 1, 255);
    bereich(vscEWert[5], 0, 255);
    bereich(vscEWert[9], 0, 255);

    // Single-CV panel.
    fraEinzelCV.move(120, 2880, 4600, 1380);
    lblCV[5].move(120, 300, 900, 255);
    txbEWert[0].move(1080, 240, 600, 330);
    txbEWert[0].setExtra(QStringLiteral("Locked"), true);
    vscEWert[0].move(1700, 240, 255, 330);
    // This bar picks a CV number rather than a value, which is why it starts at 1.
    bereich(vscEWert[0], 1, 255);
    lblCV[4].move(2160, 300, 700, 255);
    txbCV_AWert.move(2880, 240, 700, 330);
    txbCV_AWert.setExtra(MaxLength_Eigenschaft, 4);
    sevEprom[3].move(120, 720, 2100, 450);
    sevEprom[4].move(2340, 720, 2100, 450);

    // CV29 option pairs.
    lblCV[0].move(120, 4380, 4600, 255);
    lblCV[0].setCaption(QStringLiteral("NMRA / CV29"));
    lblCV[0].setTag(QStringLiteral("0"));
    // Gathers the five separate option arrays so that the loop can reach them by index; their
    // order must match the frames and titles, as paare[k] goes into fraCV29[k].
    vb::ControlArray* paare[] = {&optCV29_1, &optCV29_2, &optCV29_3, &optCV29_4, &optCV29_5};
    for (int k = 0; k <= 4; ++k) {
        fraCV29[k].move(120, 4680 + 540 * k, 4700, 510);
        lblCV29[k].move(120, 200, 1700, 255);
        vb::ControlArray& paar = *paare[k];
        // The coordinates are the same for each k because they count from the pair's own frame;
        // the frames are what lie 540 apart.
        paar[0].move(1860, 200, 1150, 255);
        paar[1].move(3020, 200, 1620, 255);
        paar[0].setChecked(true);
    }
    fraCV29[0].setCaption(QStringLiteral("CV29"));
    optCV29_4[0].setCaption(QStringLiteral("14"));
    optCV29_4[1].setCaption(QStringLiteral("28"));
    optCV29_5[0].setCaption(QStringLiteral("<128"));
    optCV29_5[1].setCaption(QStringLiteral(">=128"));

    // Speed table: bars on a base line at 3080 twips, the scroll bars and
    // step numbers below it, the values above.
    fraKennl.move(4920, 120, 7680, 3980);
    for (int i = 0; i <= 27; ++i) {
        const int x = 720 + 245 * i;
        // Top 3050 plus height 30 ends on the base line at 3080. A bar that grows must move its
        // top up by the same amount to keep standing on it.
        sroEprom[i].move(x, 3050, 200, 30);
        sroEprom[i].setBackColor(0xC08000);
        lblEprW[i].move(x - 20, 200, 245, 200);
        lblEprW[i].setCaption(QStringLiteral("0"));
        lblEprW[i].setFontSize(6);
        vscEprom[i].move(x, 3120, 200, 330);
        bereich(vscEprom[i], 0, 255);
        lblGS[i].move(x - 20, 3470, 245, 200);
        // Element i stands for step i + 1 and CV 67 + i, so the last one, 27, is step 28 and CV
        // 94.
        lblGS[i].setCaption(QString::number(i + 1));
    }
    // Same number as the caption of sevoptCV67[0], the option checked below, so the two agree at
    // the start.
    sroEprom[0].setTag(QStringLiteral("255"));
    Label1.move(60, 3470, 640, 200);
    Label2.move(60, 200, 640, 200);
    lblCV[1].move(60, 3720, 7560, 200);
    QString nummern = QStringLiteral("CV's:  ");
    for (int cv = 67; cv <= 94; ++cv)
        nummern += QString::number(cv) + QStringLiteral(" ");
    // trimmed() drops the space that the loop leaves after 94; the two spaces after the colon lie
    // inside the text and stay.
    lblCV[1].setCaption(nummern.trimmed());
    lblCV[1].setFontSize(7);

    lblCV67[0].move(4920, 4200, 700, 255);
    lblCV67[1].move(5640, 4200, 500, 255);
    sevoptCV67[0].move(6160, 4200, 800, 255);
    sevoptCV67[0].setCaption(QStringLiteral("255"));
    sevoptCV67[0].setChecked(true);
    sevoptCV67[1].move(6980, 4200, 800, 255);
    sevoptCV67[1].setCaption(QStringLiteral("63"));
    lblCV67[2].move(7800, 4200, 600, 255);
    lblHinw[1].move(8460, 4200, 300, 255);
    lblHinw[1].setBackColor(0x0000FF);
    lblHinw[1].setVisible(false);

    // Buttons with their range choices.
    sevEprom[1].move(4920, 4620, 4300, 450);
    vscAusl.move(9240, 4620, 255, 450);
    bereich(vscAusl, 1, 6);
    vscAusl.setValue(-1);
    sevEprom[2].move(4920, 5160, 4300, 450);
    vscProgr.move(9240, 5160, 255, 450);
    bereich(vscProgr, 0, 6);
    sevInout[0].move(9720, 4620, 2880, 450);
    sevInout[1].move(9720, 5160, 2880, 450);
    sevEprom[0].move(9720, 5700, 2880, 450);

    // Maker line, maker picture (a copy of one of the stored ones), note.
    lblBem[1].move(4920, 5760, 4600, 255);
    imgBild.move(4920, 6120, 1200, 900);
    imgBild.setPicture(QStringLiteral("picDecoder_0"));
    // The stored pictures lie hidden on the same spot as imgBild, which shows one of them by its
    // name and starts with number 0.
    for (int k = 0; k <= 5; ++k) {
        picDecoder[k].move(4920, 6120, 1200, 900);
        picDecoder[k].setPicture(QStringLiteral("picDecoder_") + QString::number(k));
        picDecoder[k].setVisible(false);
    }
    lblBemerk.move(6300, 6240, 6300, 1080);
    slbHinweis.move(120, 7920, 12480, 330);
}

} // namespace kvl
