/*
 * Lays out the decoder programming window, using loops wherever controls come in numbered rows,
 * pairs or columns. Value boxes have a scroll bar beside them, and the event filter reports when
 * one of the bars listed in kZeilen gains the focus. The base class installs that filter in
 * fertig, after the widgets it compares against have been made.
 */
#include "kvl2001/editors/frm_lodec_view.h"

#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/forms/frm_lodec.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>

namespace kvl {

namespace {
// The row indices have a gap between 5 and 9. Constructor and event filter both run over this
// list, so a row added here gets its widgets and its focus report together.
constexpr int kZeilen[] = {1, 2, 3, 4, 5, 9};
}

FrmLoDecView::FrmLoDecView(FrmLoDec& f, QWidget* parent)
    : DialogAnsicht(f, parent)
    , f_(f)
{
    for (int i : kZeilen) {
        label(f.lblEprom[i], this);
        textBox(f.txbEWert[i], this);
        // Qt scroll bars take no focus by default; without this policy no FocusIn event would
        // arrive for the filter to report.
        scrollBar(f.vscEWert[i], this)->setFocusPolicy(Qt::StrongFocus);
    }
    QGroupBox* einzel = frame(f.fraEinzelCV, this);
    label(f.lblCV[5], einzel);
    textBox(f.txbEWert[0], einzel);
    scrollBar(f.vscEWert[0], einzel)->setFocusPolicy(Qt::StrongFocus);
    label(f.lblCV[4], einzel);
    textBox(f.txbCV_AWert, einzel);
    button(f.sevEprom[3], einzel);
    button(f.sevEprom[4], einzel);

    label(f.lblCV[0], this);
    // Pointers to the five arrays let one loop build all the frames: k = 2 puts both options of
    // optCV29_3 into fraCV29[2].
    vb::ControlArray* paare[] = {&f.optCV29_1, &f.optCV29_2, &f.optCV29_3, &f.optCV29_4, &f.optCV29_5};
    // Frame k holds the pair of its bit: 0 direction, 1 analog, 2 curve,
    // 3 steps, 4 address.
    for (int k = 0; k <= 4; ++k) {
        QGroupBox* rahmen = frame(f.fraCV29[k], this);
        label(f.lblCV29[k], rahmen);
        option((*paare[k])[0], rahmen);
        option((*paare[k])[1], rahmen);
    }

    QGroupBox* kennl = frame(f.fraKennl, this);
    // Each of the 28 steps, 0 to 27, gets a bar, a value, a scroll bar and a caption with the same
    // index.
    for (int i = 0; i <= 27; ++i) {
        QLabel* balken = label(f.sroEprom[i], kennl);
        // A label normally leaves its background unpainted; filling it makes the bar visible as a
        // coloured area.
        balken->setAutoFillBackground(true);
        label(f.lblEprW[i], kennl)->setAlignment(Qt::AlignCenter);
        scrollBar(f.vscEprom[i], kennl);
        label(f.lblGS[i], kennl)->setAlignment(Qt::AlignCenter);
    }
    label(f.Label1, kennl);
    label(f.Label2, kennl);
    label(f.lblCV[1], kennl);

    for (int i = 0; i <= 2; ++i)
        label(f.lblCV67[i], this);
    option(f.sevoptCV67[0], this);
    option(f.sevoptCV67[1], this);
    label(f.lblHinw[1], this)->setAutoFillBackground(true);

    button(f.sevEprom[1], this);
    scrollBar(f.vscAusl, this);
    button(f.sevEprom[2], this);
    scrollBar(f.vscProgr, this);
    button(f.sevInout[0], this);
    button(f.sevInout[1], this);
    button(f.sevEprom[0], this);

    label(f.lblBem[1], this);
    for (int k = 0; k <= 5; ++k)
        picture(f.picDecoder[k], this);
    picture(f.imgBild, this);
    label(f.lblBemerk, this);
    label(f.slbHinweis, this);
    fertig();
}

// Reports the focus through the index of the row and then lets the base class handle the event as
// usual, so the scroll bar still receives it. The typed reference f_ is used because form() gives
// only the general FormState.
bool FrmLoDecView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        for (int i : kZeilen)
            if (watched == widget(f_.vscEWert[i]))
                frmLoDec_vscEWert_GotFocus(static_cast<int16_t>(i));
    return DialogAnsicht::eventFilter(watched, event);
}

} // namespace kvl
