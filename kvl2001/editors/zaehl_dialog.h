#pragma once
// The universal counter dialog frmZaehl: edits the buffer Mag_Tab(0) and
// copies it into record MagNr on OK.

#include <cstdint>

namespace kvl {

void frmZaehl_Laden();
// The opener's call: load, show modally; a close by the window system acts
// as Cancel.
void Zaehl_Dialog_Zeigen();

void frmZaehl_Activate();
void ZaeNr_holen();
void ZaeNr_speichern();

void Zae_txbMNr_Change();
void Zae_lstGrSt_Click();
void Zae_lstGrSt_KeyPress(int16_t& KeyAscii);
void Zae_txbZWert_Change(int Index);
void Zae_vsbMagD_Change();
void Zae_txbMagD_Change();
void Zae_chkMagn_Click(int Index);
void Zae_txbZNr_Change();
void Zae_chkVert_Click();
void Zae_txbKNr_Change(int Index);
void Zae_txbSnr_Change(int Index);
void Zae_txbMagBez_Change();
void Zae_sevMOK_Click();
void Zae_sevMCanc_Click();

} // namespace kvl
