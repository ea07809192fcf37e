#pragma once
// The DIMAX receiver: asks the central once for its system data, then reads
// one frame from the serial input per call, checks it and hands its message
// code to the handler; every call ends by re-arming the receive threshold
// and the run-time timers.

namespace kvl {

void Dimax_Input();

// Connects the link's receiver hook to Dimax_Input and registers the
// receiver's reset with the run-state reset.
void connectDimax();

} // namespace kvl
