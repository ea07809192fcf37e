/*
 * Makes the widgets of the contact dialog: the general fields directly in the window, then one set
 * of nested frames for each contact page. The constructor calls seite once per page, so both pages
 * and any change to them share the same code. Each widget's parent decides which frame it moves
 * and hides with, and the base class binds it to its state.
 */
#include "kvl2001/editors/frm_kont_view.h"

#include "kvl2001/editors/kont_dialog.h"

#include <QGroupBox>
#include <QLineEdit>

namespace kvl {

FrmKontView::FrmKontView(FrmKont& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    pictureBox(f.picKont, this);
    label(f.slbKNr, this);
    label(f.labKText, this);
    textBox(f.txbKNr, this);
    label(f.labTxt0, this);
    label(f.labGrst, this);
    list(f.lstGrSt, this);
    label(f.labKTyp, this);
    list(f.lstKArt, this);
    checkBox(f.chkCheckKont, this);
    label(f.labCheckKNr, this);
    textBox(f.txtCheckKNr, this);
    label(f.labCheckLNr, this);
    textBox(f.txtCheckLNr, this);
    checkBox(f.chkPLokNr, this);
    for (int i = 0; i <= 4; ++i)
        textBox(f.txtPLokNr[i], this);
    option(f.optBel_Frei[0], this);
    option(f.optBel_Frei[1], this);
    // The pages have to exist before the loop further down, which uses the result of widget() for
    // the first page's number boxes without a null check; seite makes boxes 1 to 4.
    for (KontSeite& s : f.seite)
        seite(s);
    label(f.labTxt5, this);
    textBox(f.txbSpZ, this);
    label(f.labTxt6, this);
    checkBox(f.chkAutofr, this);
    label(f.labTxt7, this);
    textBox(f.txbZKNr, this);
    label(f.labTxt8, this);
    button(f.sevAkt, this);
    label(f.slbKBez, this);
    textBox(f.txbKBem, this);
    button(f.sevKOK, this);
    button(f.sevKCanc, this);
    picture(f.picBfr_Funkt_a, this);
    // Moving the mouse over a number box of the page OCCUPIED sets its tip.
    for (int i = 1; i <= 4; ++i)
        widget(f.seite[0].txbStell[i])->setMouseTracking(true);
    // Comes after the pages so that their widgets get the event filter too. The mouse tracking set
    // just before is needed because Qt otherwise sends moves only while a button is held.
    fertig();
}

void FrmKontView::seite(KontSeite& s)
{
    QGroupBox* p = frame(s.fraKont, this);
    checkBox(s.chkStell[0], p);
    label(s.labWAV, p);
    button(s.sevTon, p);
    checkBox(s.chkStell[3], p);
    textBox(s.txbStell[3], p);
    // The frame only groups the options on screen. Which of them excludes which is decided by the
    // control states, as option() switches off Qt's own exclusion.
    QGroupBox* r3 = frame(s.sevfraRahm3, p);
    for (int i = 0; i <= 2; ++i)
        option(s.sevoptMag[i], r3);
    checkBox(s.chkStell[1], p);
    textBox(s.txbStell[1], p);
    // One option array is split over two frames: entries 0 and 1 belong here, 2 and 3 to the frame
    // made next.
    QGroupBox* r1 = frame(s.sevfraRahm1, p);
    option(s.sevoptFSt[0], r1);
    option(s.sevoptFSt[1], r1);
    checkBox(s.chkStell[2], p);
    textBox(s.txbStell[2], p);
    QGroupBox* r2 = frame(s.sevfraRahm2, p);
    option(s.sevoptFSt[2], r2);
    option(s.sevoptFSt[3], r2);
    QGroupBox* r5 = frame(s.fraRahm5, p);
    label(s.labTxt(9), r5);
    textBox(s.txbMark[0], r5);
    label(s.labTxt(10), r5);
    textBox(s.txbMarkFst[0], r5);
    label(s.labTxt(14), r5);
    checkBox(s.chkStell[5], r5);
    label(s.labTxt(11), r5);
    textBox(s.txbMarkFst[1], r5);
    option(s.optFSt[4], r5);
    option(s.optFSt[5], r5);
    label(s.labTxt(12), r5);
    textBox(s.txbMark[1], r5);
    label(s.labTxt(13), r5);
    checkBox(s.chkStell[4], p);
    textBox(s.txbStell[4], p);
    label(s.labK2T, p);
    textBox(s.txbK2, p);
    label(s.labTxt2, p);
    textBox(s.txbVz, p);
    QLineEdit* anzeige = textBox(s.txbGeschw, p);
    // Must follow textBox, which sets read-only from the Locked property; the box then shows its
    // value but takes no typing.
    anzeige->setReadOnly(true);
    scrollBar(s.vsbGeschw, p);
    QGroupBox* r4 = frame(s.fraRahm4, p);
    option(s.optGsArt[0], r4);
    option(s.optGsArt[1], r4);
    QGroupBox* richtung = frame(s.fraRicht, p);
    for (int i = 0; i <= 3; ++i)
        option(s.optRicht[i], richtung);
    QGroupBox* licht = frame(s.fraLicht, p);
    for (int i = 0; i <= 3; ++i)
        option(s.optLicht[i], licht);

    // Its parent is the window and not the page frame p, so hiding or moving p does not affect it.
    QGroupBox* funkt = frame(s.fraFunkt, this);
    label(s.labTxt3, funkt);
    picture(s.picFunkt, funkt);
    QLineEdit* funktion = textBox(s.txbFunkt, funkt);
    funktion->setReadOnly(true);
    scrollBar(s.vsbFunkt, funkt);
    option(s.optFunkt[0], funkt);
    option(s.optFunkt[1], funkt);
    label(s.labTxt4, funkt);
}

} // namespace kvl
