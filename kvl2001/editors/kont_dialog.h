#pragma once
// The contact definition dialog frmKont: its frame and lifecycle, the
// contact-level handlers, the two activity pages, showing a contact and
// storing it. The handlers work on the state object frmKont() and on the
// edit buffer Kont_Tab(0); the view only passes the user's input on.

#include "kvl2001/forms/frm_kont.h"

#include <cstdint>

namespace kvl {

// Opens the dialog modally for the contact the diagram handed over
// (Akt_KontNr, 0 for a symbol just placed) and returns when it is closed.
void Kont_Dialog_Zeigen();

// A fresh form with every handler connected (the dialog's load).
void frmKont_Laden();

// The frame.
void frmKont_Activate();
void Kont_Init();
void Ueberpr_OK();
void sevKCanc_Click();
void sevAkt_Click();
void frmKont_KeyDown(int16_t& KeyCode, int16_t& Shift);
void frmKont_MouseDown(int16_t Button);
void frmKont_Unload();

// The contact level.
void txbKNr_Change();
void lstGrSt_Click();
void lstKArt_Click();
void txbSpZ_Change();
void chkAutofr_Click();
void txbZKNr_Change();
void txbKBem_Change();
void chkCheckKont_Click();
void chkPLokNr_Click();
void txtCheckKNr_Change();
void txtPLokNr_Change(int Index);

// The pages (the page FREE runs the same with its twin controls).
void optBel_Frei_Click(int Index);
void chkStell_Click(KontSeite& s, int Index);
void txbStell_Change(KontSeite& s, int Index);
void txbMark_Change(KontSeite& s, int Index);
void txbMarkFst_Change(KontSeite& s, int Index);
void labWAV_Change();
void labBfr_WAV_Click();
void sevTon_Click(KontSeite& s);
void txbStell_MouseMove(int Index);
void Lok_Vorbereiten(KontSeite& s);
void optGsArt_Click(KontSeite& s, int Index);
void vsbGeschw_Change(KontSeite& s);
void txbVz_Change(KontSeite& s);
void optRicht_Click(KontSeite& s, int Index);
void vsbFunkt_Change(KontSeite& s);

// Showing and storing.
void KontNr_holen(int16_t n);
void sevKOK_Click();

// The default remark of contact n as OK builds it (without the "Nr." prefix).
QString Kont_Standard_Bemerkung(int16_t n);

} // namespace kvl
