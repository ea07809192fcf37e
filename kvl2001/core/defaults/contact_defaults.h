#pragma once
// Defaults of the contact records.

#include "kvl2001/core/records/contacts.h"

#include <cstdint>

namespace kvl {

// The activity block of a cleared contact: no route, accessory, loco or function.
Kont_Aktion defaultContactAction();

// A cleared contact record (block time Sperrzeit_Std, no special locos, no loco).
Kont_Satz defaultContact();

// Clears contacts first .. last. first is raised to 0, last lowered to
// the highest contact and to the top of Kont_Tab; both are written back. (0, 0) clears
// the editor's buffer only.
void KontSatz_Init(int16_t& first, int16_t& last);

} // namespace kvl
