#pragma once
// Train-tracking rules are a three-dimensional table of 16-bit values
// [alternative, slot, target contact]: slot 0 the start contact (-1 empty),
// slots 1..6 conditions coded as position * 1000 + accessory number.

#include <cstdint>

namespace kvl {

inline int16_t trackingConditionPosition(int16_t bedingung) { return static_cast<int16_t>(bedingung / 1000); }
inline int16_t trackingConditionAccessory(int16_t bedingung) { return static_cast<int16_t>(bedingung % 1000); }
inline int16_t trackingCondition(int16_t stellung, int16_t magNr)
{
    return static_cast<int16_t>(stellung * 1000 + magNr);
}

} // namespace kvl
