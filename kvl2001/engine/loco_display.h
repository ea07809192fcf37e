#pragma once
// A loco's state shown to the user: the throttle panel of the main window
// for the panel's current loco, the loco's button in the loco bar, the
// choice of the panel's loco, the direction arrows bound to a loco, and the
// refresh timer that fetches the state of arrow locos driven elsewhere.

#include <cstdint>

namespace kvl {

// Shows Geschw for AktLokNr; a value above the slider's maximum is lowered
// to it and handed back.
void Fahrpult_Anzeigen(int16_t& Geschw);
// Speed and direction (1 forward, else reverse) on the loco's bar button.
void Lokleiste_Stand(int16_t& Lok, int16_t& Geschw, int16_t& Richtung);
// Makes Lok the panel's current loco.
void Lok_Waehlen(int16_t Lok);
// Files switching jobs for the direction arrows of Lok whose aspect the new
// direction (1 forward, -1 reverse) changes; called before the new
// direction is stored.
void Richtungspfeile_Lok(int16_t& Lok, int16_t& Richtung);
// The tick of trmPrLok.
void frmKVL_trmPrLok_Timer();

} // namespace kvl
