#pragma once
// Bringing up the link to a P50X station: break, rate search, protocol,
// the station's own rate, its special options and the first commands.

#include <cstdint>

namespace kvl {

// The answer of its communication box stays in Antwort: 4 Retry (the caller
// calls again), 2 Cancel (the caller gives the run up).
void IB_Init();
// Special option SO: 0..255, or -1 when the station answers with an error
// or not at all.
int16_t IB_SO_Lesen(int16_t& SO);

} // namespace kvl
