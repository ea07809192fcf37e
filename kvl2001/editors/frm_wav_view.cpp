/*
 * Lays out the sound dialog from the form's controls and hooks its painting: each paint event goes
 * to the base class first and then to frmWav_Paint().
 */
#include "kvl2001/editors/frm_wav_view.h"

#include "kvl2001/editors/wav_dialog.h"
#include "kvl2001/forms/frm_wav.h"

namespace kvl {

FrmWavView::FrmWavView(FrmWav& f, QWidget* parent)
    : DialogAnsicht(f, parent)
{
    pictureBox(f.Pic1, this);
    label(f.sevWAV, this);
    textBox(f.txbWNr, this);
    label(f.lblTBem, this);
    button(f.sevWAus, this);
    textBox(f.txbWav, this);
    label(f.sevWBez, this);
    textBox(f.txbWBez, this);
    button(f.sevWTest, this);
    button(f.sevWCanc, this);
    button(f.sevWOK, this);
    fertig();
}

void FrmWavView::paintEvent(QPaintEvent* event)
{
    // The base paints first, so that it cannot cover what frmWav_Paint() draws.
    DialogAnsicht::paintEvent(event);
    frmWav_Paint();
}

} // namespace kvl
