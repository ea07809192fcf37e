/*
 * Saves and restores the tracking table, which holds several alternatives for each contact. Each
 * line names the contact, the alternative and seven values, and the reader puts them straight back
 * into LokV_Tab until it meets Ende_Abschnitt.
 */
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"

#include <algorithm>

namespace kvl {

void ZugV_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    // Contacts and alternatives are both limited by the table bounds as well as by their
    // configured maximum.
    const int lastK = std::min<int>(highestContact(), g.LokV_Tab.ubound(3));
    const int lastA = std::min<int>(g.LokV_Max, g.LokV_Tab.ubound(1));
    for (int k = 1; k <= lastK; ++k) {
        // Alternatives count from 0, so an empty alternative 0 means that the contact writes
        // nothing.
        for (int a = 0; a <= lastA; ++a) {
            // The alternatives of a contact end at the first empty one.
            if (g.LokV_Tab(a, 0, k) <= 0)
                break;
            f.write(k, a, g.LokV_Tab(a, 0, k), g.LokV_Tab(a, 1, k), g.LokV_Tab(a, 2, k), g.LokV_Tab(a, 3, k),
                    g.LokV_Tab(a, 4, k), g.LokV_Tab(a, 5, k), g.LokV_Tab(a, g.LokV_MaxBed, k));
        }
    }
    f.write(Ende_Abschnitt);
}

void ZugV_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    for (;;) {
        const int16_t k = f.inputInt16();
        if (k == Ende_Abschnitt)
            return;
        kontaktImBereich(k);
        const int16_t a = f.inputInt16();
        const int16_t start = kontaktLesen(f);
        g.LokV_Tab(a, 0, k) = start;
        for (int i = 1; i <= 6; ++i)
            g.LokV_Tab(a, i, k) = f.inputInt16();
        // Set with each record read, so an empty section leaves LNV as it was.
        g.LNV = vb::True;
    }
}

} // namespace kvl
