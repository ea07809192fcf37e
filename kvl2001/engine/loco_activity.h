#pragma once
// The last activity of a contact's activity block: one loco, picked by
// number or from a contact, gets its light, a target speed from the block's
// speed code, a direction change and a function, as loco commands starting
// at FSt_SchZ; speed 0 or -1 with function 99 halts it at once instead.

#include "kvl2001/core/records/locos.h"
#include "kvl2001/engine/block_activities.h"

#include <cstdint>

namespace kvl {

// Runs the loco item of contact k's OCCUPIED or FREE block; t1 is the time
// the contact's activities started (for the in/out trace line).
void Lok_Aktivitaet(int16_t k, Block b, float t1);

// The target step of the block's speed code v for the loco (not for the
// emergency halt, which the caller takes first).
int16_t Zielstufe_Aus_Code(float v, const Lok_Satz& lok);

} // namespace kvl
