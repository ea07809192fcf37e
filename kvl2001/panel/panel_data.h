#pragma once
// The operating panel's own run state: the nesting depth of the throttle
// slider's handler, whether the function panel has been placed once and
// the last button the loco bar built. One instance, reached through P(); a
// re-initialisation resets it.

#include <cstdint>

namespace kvl {

struct Pult_Daten {
    int16_t Hebel_Tiefe = 0;
    // -1 once the function panel was placed; it then follows the loco.
    int16_t Fkt_Anzeige = 0;
    // The loco whose functions the function panel shows, and its last
    // command (+n on, -n off, 0 none).
    int16_t FktAdr = 0;
    int16_t Fkt_Befehl = 0;
    // Index of the loco bar's last button, -1 none.
    int16_t Leiste_Letzter = -1;
};

Pult_Daten& P();
void Pult_Laufzustand_Ruecksetzen();

} // namespace kvl
