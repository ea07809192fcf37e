/*
 * Re-arms finished clock entries in both clock tables when the day changes.
 */
#include "kvl2001/core/defaults/clock_entries.h"

#include "kvl2001/core/globals.h"

namespace kvl {

namespace {

template <class Satz>
void rearmDone(vb::Table<Satz>& tab)
{
    for (int i = 0; i <= tab.ubound(); ++i)
        if (tab[i].Zustand == -1)
            tab[i].Zustand = 1;
}

} // namespace

void rearmClockEntriesAtMidnight(int16_t& uhrStWiederh)
{
    if (uhrStWiederh > 0) {
        Glob& g = G();
        rearmDone(g.UhrSt_Zeit);
        rearmDone(g.UhrSt_Takt);
    }
    // Cleared only after re-arming, so the next midnight changes nothing; values above 1 stay and
    // repeat.
    if (uhrStWiederh == 1)
        uhrStWiederh = 0;
}

} // namespace kvl
