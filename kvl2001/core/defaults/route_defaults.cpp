/*
 * Clears route heads and route elements over a clamped range of routes. The two routines are
 * independent, so emptying a route completely takes both calls.
 */
#include "kvl2001/core/defaults/route_defaults.h"

#include "kvl2001/core/defaults/range.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/routes.h"

namespace kvl {

void FSt_Init(int16_t& first, int16_t& last)
{
    Glob& g = G();
    if (!clampRange(first, last, boundedLast(g.MaxFst, g.FSt_Kopf.ubound())))
        return;
    for (int r = first; r <= last; ++r)
        g.FSt_Kopf[r] = FSt_Satz{};
}

void FStEl_Init(int16_t& first, int16_t& last)
{
    Glob& g = G();
    // The route is the second index of FSt_Elemente and the element the first, hence ubound(2)
    // here and ubound(1) below.
    if (!clampRange(first, last, boundedLast(g.MaxFst, g.FSt_Elemente.ubound(2))))
        return;
    const int lastEl = boundedLast(g.MaxFstEl, g.FSt_Elemente.ubound(1));
    for (int r = first; r <= last; ++r)
        for (int e = 0; e <= lastEl; ++e)
            g.FSt_Elemente(e, r) = FSt_El_Satz{};
}

} // namespace kvl
