#pragma once
// Track power and the halt of all locos, for every station family.

namespace kvl {

// GO: track power on again; the status line reports the link.
void Interf_Freigabe();
// STOP: track power off.
void Interf_Nothalt();
// Halts every loco with power kept on, remembering each one's step.
void Loks_Anhalten();

} // namespace kvl
