#pragma once
// Track power and the halt of all locos, for every station family.

namespace kvl {

// GO: track power on again; the status line reports the link. While the
// program's end holds the power off (Ende_Strom_Aus) it does nothing: the
// station gets no power-on and a closed port stays closed.
void Interf_Freigabe();
// True from the program end's own off until a cancel of its dialog has
// closed the port; after an end chosen there, until the process has ended.
bool Ende_Haelt_Strom_Aus();
// STOP: track power off.
void Interf_Nothalt();
// The in/out trace's line naming the way that sends the power-off next, so
// that each off on the line is seen with the path that sent it.
void Nothalt_Weg(const char* Weg);
// Halts every loco with power kept on, remembering each one's step.
void Loks_Anhalten();

} // namespace kvl
