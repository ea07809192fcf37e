/*
 * Finds which contact numbers a loaded schedule depends on and drops remembered ones that no
 * longer exist. The search walks the slot's lines in the shared line table and keeps the largest
 * number; the shortening touches only the run state, never the lines.
 */
#include "kvl2001/schedule/schedule_contacts.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/schedule_data.h"
#include "platform/vb_convert.h"

#include <algorithm>

namespace kvl {

namespace {

// The contact the line names itself; 0 none (0 there is the SET variable,
// or contact record 0 for H, which holds no contact).
int16_t kontaktDerZeile(const FplZeile_Satz& z)
{
    switch (z.Befehl) {
    case 'B':
    case 'K':
        return z.Modus;
    case 'H':
        return z.Modus == 9999 ? int16_t(0) : z.Modus;
    case 'F':
        return z.Modus == 'K' ? vb::CInt(z.Wert1) : int16_t(0);
    default:
        return 0;
    }
}

} // namespace

int16_t Fpl_Hoechster_Kontakt(int slot)
{
    const Glob& g = G();
    if (slot < 1 || slot > g.Fpl_Tab.ubound())
        return 0;
    const Fpl_Satz& s = g.Fpl_Tab(slot);
    if (s.Status == FplStatus_Leer || s.LetzteZeile == 0)
        return 0;
    // The smallest of the three limits wins, so the loop stays inside the line table even when the
    // slot's own figures reach further.
    const int ende = std::min({int(s.LetzteZeile), s.ErsteZeile + s.Kapazitaet, g.FplZeilen.ubound()});
    int16_t hoechster = 0;
    for (int i = std::max<int>(s.ErsteZeile, 0); i <= ende; ++i)
        hoechster = std::max(hoechster, kontaktDerZeile(g.FplZeilen(i)));
    return hoechster;
}

void Fpl_Kontakte_Kuerzen(int16_t hoechste)
{
    // The highest contact itself stays valid: with hoechste 40, 41 becomes 0 and 40 is kept.
    for (int16_t& c : FL().Fpl_LetzterKontakt)
        if (c > hoechste)
            c = 0;
}

} // namespace kvl
