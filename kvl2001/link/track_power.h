#pragma once
// Track power and the halt of all locos, for every station family.

namespace kvl {

// GO: track power on again; the status line reports the link. While GO is
// barred (GO_Gesperrt) it does nothing: the station gets no power-on and a
// closed port stays closed.
void Interf_Freigabe();
// True from the program end's own off until a cancel of its dialog has
// closed the port; after an end chosen there, until the process has ended.
bool Ende_Haelt_Strom_Aus();
// No GO may go out: the program's end holds the power off, or the user's
// off stands (off_mark.h). Every sender of a GO asks this first.
bool GO_Gesperrt();
// STOP: track power off.
void Interf_Nothalt();
// The in/out trace's line naming the way that sends the power-off next, so
// that each off on the line is seen with the path that sent it.
void Nothalt_Weg(const char* Weg);
// Halts every loco with power kept on, remembering each one's step.
void Loks_Anhalten();

} // namespace kvl
