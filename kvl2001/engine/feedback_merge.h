#pragma once
// The feedback merge: the receivers' newest bytes into the contact image
// BufRM, then the contacts of the groups of eight that may have changed are
// evaluated. And the trigger that makes one contact act as if reported.

#include <cstdint>

namespace kvl {

// Called by every receiver after it stored new feedback bytes: RM_Mischen
// under contact control, RM_Mischen_Fpl under schedule control.
void RM_Uebernehmen();
void RM_Mischen();
void RM_Mischen_Fpl();

// Triggers a contact as if it had been reported occupied.
void Kont_Ausloesen(int16_t KontNr);

} // namespace kvl
