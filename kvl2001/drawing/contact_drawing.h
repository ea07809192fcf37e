#pragma once
// Redraws one contact track on the diagram picture in a new state. In run
// mode a briefly reporting contact (reed contact, circuit track) stays shown
// occupied until its block time has run out, a blocked contact shows state 4,
// deferred activities start once a free contact's block time is over, and
// under schedule operation a coupled contact is shown in step.

#include <cstdint>

namespace kvl {

// Contact n must lie within Kont_Tab (else error 9 to the caller).
void Kont_Zeichnen(int16_t& contact, int16_t& state);

} // namespace kvl
