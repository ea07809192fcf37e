#pragma once
// The throttle of the run panel: the current loco's number, slider, speed
// bar with its standard-speed marks, and the stop, light, direction, loco
// step and loco data buttons. Every drive goes through the link's and the
// engine's loco routines.

#include <cstdint>

namespace kvl {

// The number label changed: makes its loco current.
void frmKVL_lblLokNr_Change();
// The slider was moved (also the speed keys).
void frmKVL_sliGSHebel_Scroll();
// Colours the standard-speed marks for the shown speed.
void frmKVL_lblGeschw_Change();
// The speed bar's colour for the current loco's direction.
void frmKVL_prbGSAnz_Farbe();
void frmKVL_picStndGS_Click(int16_t Index);
void frmKVL_picStop_Click();
void frmKVL_picLicht_Click();
void frmKVL_picUmschalt_MouseUp(int16_t Button);
void frmKVL_picLokWahl_MouseDown(int16_t Button);
void frmKVL_picLokWahl_Click();
void frmKVL_picLokTB_Click();
// The mouse over a run panel hides the loco picture preview.
void frmKVL_picTools_MouseMove();

} // namespace kvl
