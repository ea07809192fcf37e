/*
 * Builds the DIP-switch window from its state object. The switch pictures are children of the
 * block picture, so they are placed relative to it and move with it, while the address range and
 * the eight contact numbers are read-only boxes on the window.
 */
#include "kvl2001/settings/frm_rmlgb_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace kvl {

FrmRMLGBView::FrmRMLGBView(FrmRMLGB& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    label(f.lblBem, this)->setWordWrap(true);
    QGroupBox* typ = frame(f.fraTyp, this);
    label(f.lblHinw4, typ)->setWordWrap(true);
    label(f.lblHinw3, typ);
    QWidget* block = picture(f.picDIPbild, this);
    // The background comes before the switches because Qt stacks later siblings on top; made last,
    // it would cover them.
    picture(f.piBild, block);
    for (int k = 1; k <= 8; ++k)
        picture(f.picDIP[k], block);
    picture(f.picZif, block);
    label(f.lblHinw1, this)->setWordWrap(true);
    label(f.lblHinw2, this)->setWordWrap(true);
    label(f.lblHinw5, this);
    label(f.sevAdr[0], this);
    textBox(f.txbAdr[0], this)->setReadOnly(true);
    QScrollBar* adresse = scrollBar(f.vscAdr, this);
    // The step sizes come from the state object's own properties, so arrow and page clicks move by
    // the amounts set there.
    adresse->setSingleStep(f.vscAdr.extra(QStringLiteral("SmallChange")).toInt());
    adresse->setPageStep(f.vscAdr.extra(QStringLiteral("LargeChange")).toInt());
    label(f.sevAdr[1], this);
    textBox(f.txbAdr[1], this)->setReadOnly(true);
    label(f.lblHinw6, this);
    picture(f.Picture1, this);
    label(f.lblHinw7, this);
    label(f.sevHinw3, this);
    for (int i = 1; i <= 8; ++i)
        textBox(f.sevKNr[i], this)->setReadOnly(true);
    label(f.sevHinweis, this)->setWordWrap(true);
    button(f.sevOK, this);
    fertig();
}

} // namespace kvl
