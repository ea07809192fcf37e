#pragma once
// The proximity of the editor's hit tests: an element lies under the pointer
// when its x and its y are each within 7 pixels of the pointer's (bounds
// included); only its reference point counts.

#include "kvl2001/core/records/accessories.h"

#include <cstdint>

namespace kvl {

inline bool Im_Umkreis(float zeiger, int32_t wert)
{
    const double v = zeiger;
    return v - 7 <= wert && v + 7 >= wert;
}

// The y is tested first, as the original does.
inline bool Punkt_Im_Umkreis(float x, float y, int32_t px, int32_t py)
{
    return Im_Umkreis(y, py) && Im_Umkreis(x, px);
}

// A single magnet drawn as two parts (palette symbols 36 to 39).
inline bool Zweiteilig(const Mag_Satz& m) { return m.Art == 5 && m.Typ >= 36 && m.Typ <= 39; }

} // namespace kvl
