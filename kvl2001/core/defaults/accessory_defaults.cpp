/*
 * Builds the cleared accessory record and writes it over a clamped range, together with the
 * matching entries of the part and VS tables.
 */
#include "kvl2001/core/defaults/accessory_defaults.h"

#include "kvl2001/core/defaults/range.h"
#include "kvl2001/core/globals.h"

namespace kvl {

Mag_Satz defaultAccessory()
{
    Mag_Satz m;
    m.RichtungsLok = -1;
    m.Code = emptyCode();
    return m;
}

void Magn_Init(int16_t& first, int16_t& last)
{
    Glob& g = G();
    if (!clampRange(first, last, boundedLast(g.MaxMag, g.Mag_Tab.ubound())))
        return;
    const Mag_Satz leer = defaultAccessory();
    for (int i = first; i <= last; ++i)
        g.Mag_Tab[i] = leer;
    // Uses last as clamped above: a call with 5 and 8 clears accessories 5..8 but parts 5..16.
    const int lastTeil = boundedLast(2 * last, g.Mag_Teil_Tab.ubound());
    for (int i = first; i <= lastTeil; ++i)
        g.Mag_Teil_Tab[i] = Mag_Teil_Satz{};
    const int lastVS = boundedLast(last, g.VS_Tab.ubound());
    for (int i = first; i <= lastVS; ++i)
        g.VS_Tab[i] = VS_Satz{};
}

} // namespace kvl
