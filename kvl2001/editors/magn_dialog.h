#pragma once
// The accessory dialog frmMagn: frame, OK and storing; layout by kind and
// drive type; loading an accessory; the input fields. It edits the buffer
// Mag_Tab(0) and copies it on OK into record MagNr, its part record or its
// distant-signal companion.

#include <QString>

#include <cstdint>

namespace kvl {

void frmMagn_Laden();
// The opener's call: load, show modally; a close by the window system acts
// as Cancel.
void Magn_Dialog_Zeigen();

// Frame.
void frmMagn_Activate();
void MagNr_Pruef();
void MagNr_speichern();
void Magn_sevMOK_Click();
void Magn_sevMCanc_Click();

// Layout by kind and drive type.
void Magn_Typ_Anzeige(int16_t Art);
void optMagTyp_Click(int Index);
void Magn_lstGrSt_Click();
void Magn_lstGrSt_KeyPress(int16_t& KeyAscii);
void Magn_chkMagn_Click(int Index);
void Magn_chkVert_Click();

// Loading.
void MagNr_holen();

// Input fields.
void Magn_txbMNr_Change(int Index);
void Magn_vsbMagD_Change();
void Magn_txbMagD_Change();
void Magn_txbZNr_Change();
void Magn_txbRiWLNr_Change();
void Magn_txbSnr_Change(int Index);
void Magn_txbKNr_Change(int Index);
void Magn_txbMagBez_Change();

// Shared by the parts of the dialog.
namespace magn {
bool wahr(const QString& tag);
// OK by the three marks, else by the part letter of a one-input single
// magnet whose half is free.
void okRegel();
// The preview: the symbol in its basic state, then in the buffer's state.
void vorschau();
// The basic variant of the edited symbol (Palette_Basis of Palette_Index).
int16_t basis();
void sperrZeilenZeigen(bool an);
} // namespace magn

} // namespace kvl
