#pragma once
// The drive command of a loco: speed step (0 stop), -1 emergency stop or
// -150 direction change, direction (1 forward, -1 backward) and light (-1
// on), for every station family, with the double-traction partner.

#include <cstdint>

namespace kvl {

void Lok_Fahren(int16_t LokNr, int16_t Stufe, int16_t Richtung, int16_t Licht, int16_t& Fkt_nachsenden,
                int16_t& Bremsen_FS1);

} // namespace kvl
