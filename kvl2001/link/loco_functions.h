#pragma once
// Switching one auxiliary function (F1 to F16) of a loco.

#include <cstdint>

namespace kvl {

// FktNr 1..16 turns that function on, -1..-16 off (0: serial triggering's
// plain drive frame). Mirrors the change on the function panel of the
// diagram window when it shows this loco.
void Lok_Funktion(int16_t& LokNr, int16_t& FktNr);

} // namespace kvl
