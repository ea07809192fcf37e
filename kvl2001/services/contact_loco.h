#pragma once
// The loco number beside a contact on the diagram in run mode.

#include <cstdint>

namespace kvl {

// While run mode is active, writes (Zeigen -1) or erases (any other value)
// the loco number beside the contact. A contact outside MinKont ..
// highestContact() or a loco outside 0 .. MaxLok draws nothing.
void KontLok_Zeigen(int16_t& Lok, int16_t& Kontakt, int16_t& Zeigen);

} // namespace kvl
