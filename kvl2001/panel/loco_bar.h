#pragma once
// The loco bar of the run mode: one button per loco put into the bar, with
// a small speed bar and a speed label under each; the mouse buttons pick the
// loco for the throttle and drive it slower, faster or stop it reversed.

#include <cstdint>

namespace kvl {

// Rebuilds the bar with at most Anzahl buttons (at most 72).
void Lokleiste_Aufbau(int16_t& Anzahl);
// The throttle's name line for the current loco.
void Lokbez_anzeigen();
void frmKVL_sevLok_Click(int16_t Index);
void frmKVL_sevLok_MouseDown(int16_t Index, int16_t Button);
void frmKVL_sevLok_MouseMove(int16_t Index);
void frmKVL_prbLok_MouseDown(int16_t Index, int16_t Button);

} // namespace kvl
