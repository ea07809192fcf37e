#pragma once
// Defaults of the accessory records.

#include "kvl2001/core/records/accessories.h"

#include <cstdint>

namespace kvl {

// A cleared accessory: no direction loco, code "   ", everything else 0.
Mag_Satz defaultAccessory();

// Clears accessories first .. last in Mag_Tab and VS_Tab and parts
// first .. 2 x last in Mag_Teil_Tab. first is raised to 0, last lowered to
// MaxMag and to the top of Mag_Tab; both are written back. The lock contacts
// (Mag_SperrKont) are not touched.
void Magn_Init(int16_t& first, int16_t& last);

} // namespace kvl
