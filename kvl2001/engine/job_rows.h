#pragma once
// Upkeep of row 0 of a job table: it holds a time that marks that a job may
// be pending, 99999 when none is. The cycle raises it and lowers it again to
// the most overdue pending row.

#include "kvl2001/core/jobs.h"
#include "kvl2001/engine/due_times.h"

#include <algorithm>

namespace kvl {

// Lowers row 0 to the most overdue pending row among rows 1 up to the first
// empty one (not beyond limit); row 0 keeps its value when it is more overdue.
template <class Satz>
void zeileNullSenken(vb::Table<Satz>& tab, int limit, float jetzt)
{
    const int letzte = std::min(limit, tab.ubound());
    for (int i = 1; i <= letzte; ++i) {
        const float z = tab(i).Zeit;
        if (jobRowEmpty(z))
            break;
        if (!jobRowPending(z))
            continue;
        const float null = tab(0).Zeit;
        if (jobRowEmpty(null) || Zeit_Rueckstand(z, jetzt) > Zeit_Rueckstand(null, jetzt))
            tab(0).Zeit = z;
    }
}

// Whether row i + 1 is empty (or beyond the table).
template <class Satz>
bool naechsteZeileLeer(const vb::Table<Satz>& tab, int i)
{
    return i + 1 > tab.ubound() || jobRowEmpty(tab(i + 1).Zeit);
}

} // namespace kvl
