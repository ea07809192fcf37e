#pragma once
// The model clock: its tick advances the model time by the tick interval
// times the time-lapse factor, starts a new model day past 86400 s, shows
// HH:MM in txbUhr and triggers the clock-controlled contacts; the clock
// field's double click opens the clock dialog and its tool tip names the
// next entry.

namespace kvl {

// The tick of trmModellZeit (also run at once by the jump to the next entry).
void frmKVL_trmModellZeit_Timer();
void frmKVL_txbUhr_DblClick();
void frmKVL_txbUhr_MouseMove();

} // namespace kvl
