/*
 * Puts the tracking table into its empty state, contact by contact. Each of the three loops is
 * bounded by a limit and by the matching table dimension; with LokV_Max 9 and LokV_MaxBed 6 a
 * contact has 10 alternatives of 7 slots.
 */
#include "kvl2001/core/defaults/tracking_defaults.h"

#include "kvl2001/core/defaults/range.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"

namespace kvl {

void ZugV_Init()
{
    Glob& g = G();
    const int lastKont = boundedLast(highestContact(), g.LokV_Tab.ubound(3));
    const int lastAlt = boundedLast(g.LokV_Max, g.LokV_Tab.ubound(1));
    const int lastBed = boundedLast(g.LokV_MaxBed, g.LokV_Tab.ubound(2));
    for (int k = 0; k <= lastKont; ++k)
        for (int a = 0; a <= lastAlt; ++a)
            for (int s = 0; s <= lastBed; ++s)
                g.LokV_Tab(a, s, k) = (s == 0) ? int16_t(-1) : int16_t(0);
}

} // namespace kvl
