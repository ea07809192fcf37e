#pragma once
// The two schedule dialogs: frmFpl asks for the slot a schedule file goes
// into (its answer in the main window's Fpl_Platz and in Fpl_LadeNr, 0 when
// cancelled); frmFPL_St collects start, end and unload requests per slot or
// for all slots and commits them to Fpl_StartStop with "Fortsetzung".

#include <cstdint>

namespace kvl {

void frmFpl_Form_Load();
void frmFpl_vsbFNr_Change();
void frmFpl_sevFOK_Click();
void frmFpl_sevFCanc_Click();
void frmFpl_Form_KeyDown(int16_t& KeyCode, int16_t& Shift);
// Shows frmFpl afresh; returns when it is closed.
void Fpl_Dialog_Zeigen(bool modal);

void frmFPL_St_Form_Load();
void frmFPL_St_vsbPFNr_Change();
// The request buttons: 1 start, 2 end, 3 unload.
void frmFPL_St_Anfrage(int16_t Code);
void frmFPL_St_sevForts_Click();
void frmFPL_St_sevAbbr_Click();
void frmFPL_St_Form_KeyDown(int16_t& KeyCode, int16_t& Shift);
// Closing by the close box: the same as "Abbruch".
void frmFPL_St_Form_QueryUnload();
// Shows frmFPL_St afresh; returns when it is closed.
void FplSt_Dialog_Zeigen();

} // namespace kvl
