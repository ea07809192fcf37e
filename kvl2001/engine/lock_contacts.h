#pragma once
// The feedback contacts an accessory locks in its position: ten locked at
// green or the third position, ten at red or the third position.

#include <cstdint>

namespace kvl {

// Locks and releases the contacts of accessory a for position p, which the
// accessory's record already holds. A contact another accessory still holds
// stays locked.
void Magn_SperrKont_Setzen(int16_t a, int16_t p);

} // namespace kvl
