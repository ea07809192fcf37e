/*
 * Builds the cleared contact record, with one default action for each of its two blocks, and
 * copies it over a clamped range of Kont_Tab.
 */
#include "kvl2001/core/defaults/contact_defaults.h"

#include "kvl2001/core/defaults/range.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"

namespace kvl {

Kont_Aktion defaultContactAction()
{
    Kont_Aktion a;
    a.FStNr1 = -1;
    a.FStNr2 = -1;
    a.MagArtikel = -1;
    // -1 means no loco; 0 would mean the loco on the activity's own contact.
    a.LokNr = -1;
    a.Licht = -1;
    a.Funktion = -99;
    return a;
}

Kont_Satz defaultContact()
{
    Kont_Satz k;
    // Read at each call, so a later change of Sperrzeit_Std leaves contacts already cleared as
    // they are.
    k.Sperrzeit = G().Sperrzeit_Std;
    k.SpezLok.fill(-1);
    k.Loco = -1;
    k.Code = emptyCode();
    k.Belegt = defaultContactAction();
    k.Frei = defaultContactAction();
    return k;
}

void KontSatz_Init(int16_t& first, int16_t& last)
{
    Glob& g = G();
    if (!clampRange(first, last, boundedLast(highestContact(), g.Kont_Tab.ubound())))
        return;
    const Kont_Satz leer = defaultContact();
    for (int i = first; i <= last; ++i)
        g.Kont_Tab[i] = leer;
}

} // namespace kvl
