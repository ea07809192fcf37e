#include "kvl2001/core/contact_references.h"

#include "kvl2001/core/defaults/contact_defaults.h"
#include "kvl2001/core/globals.h"

#include <algorithm>

namespace kvl {

namespace {

// Drops the entries of list[von .. bis] above hoechste; the rest move up in
// their order and the end fills with 0.
void listeKuerzen(int16_t hoechste, int n, int von, int bis)
{
    auto& sperr = G().Mag_SperrKont;
    int ziel = von;
    for (int s = von; s <= bis; ++s) {
        const int16_t k = sperr(s, n);
        if (k <= hoechste)
            sperr(ziel++, n) = k;
    }
    for (; ziel <= bis; ++ziel)
        sperr(ziel, n) = 0;
}

// Drops the alternatives of target k whose start lies above hoechste; the
// later ones move up, the freed ones at the end are empty.
void alternativenKuerzen(int16_t hoechste, int k)
{
    auto& v = G().LokV_Tab;
    const int letzte = v.ubound(1);
    const int bedingungen = v.ubound(2);
    int ziel = 0;
    for (int a = 0; a <= letzte; ++a) {
        if (v(a, 0, k) > hoechste)
            continue;
        if (ziel != a)
            for (int s = 0; s <= bedingungen; ++s)
                v(ziel, s, k) = v(a, s, k);
        ++ziel;
    }
    for (; ziel <= letzte; ++ziel)
        for (int s = 0; s <= bedingungen; ++s)
            v(ziel, s, k) = s == 0 ? int16_t(-1) : int16_t(0);
}

// Where a contact goes, what a contact record made of it goes too. A wait
// on it could never be met, so the activities that waited on it could never
// run: both blocks become empty, as the editor stores a block with nothing
// chosen (0 there would be "no wait", and they would run at once). An
// activity whose loco was the one on it ("?") loses its loco item; 0 there
// would be the loco on the activity's own contact.
void kontaktKuerzen(int16_t hoechste, Kont_Satz& k)
{
    if (k.WarteKont > hoechste) {
        k.WarteKont = 0;
        k.WarteLok = -1;
        k.Belegt = defaultContactAction();
        k.Frei = defaultContactAction();
    }
    for (Kont_Aktion* a : {&k.Belegt, &k.Frei}) {
        if (a->LokVonKont <= hoechste)
            continue;
        if (a->LokNr == -2) {
            a->LokNr = -1;
            a->Geschw = 0.0f;
            a->Fahrtrichtung = 0;
            a->Licht = -1;
            a->Funktion = -99;
        }
        a->LokVonKont = 0;
    }
}

// A contact coupled from one that goes takes its back-link from the
// contacts that stay, as reading the layout derives it.
void kopplungenNachziehen(int16_t hoechste)
{
    auto& tab = G().Kont_Tab;
    const int letzter = std::min<int>(hoechste, tab.ubound());
    for (int p = 1; p <= letzter; ++p) {
        Kont_Satz& k = tab(p);
        if (k.GekoppeltVon <= hoechste)
            continue;
        k.GekoppeltVon = 0;
        k.Gekoppelt = 0;
        for (int i = 1; i <= letzter; ++i)
            if (tab(i).KoppelKont == p) {
                k.GekoppeltVon = static_cast<int16_t>(i);
                k.Gekoppelt = -1;
            }
    }
}

} // namespace

int16_t Hoechste_Kontaktnummer_Belegt()
{
    auto& g = G();
    int16_t hoechste = 0;
    const auto feld = [&hoechste](const int16_t& n) { hoechste = std::max(hoechste, n); };
    // An erased contact or accessory keeps some fields, which nothing reads
    // or saves: only the records in use count.
    for (int i = 1; i <= g.Kont_Tab.ubound(); ++i) {
        if (g.Kont_Tab(i).Art == 0)
            continue;
        hoechste = std::max<int16_t>(hoechste, static_cast<int16_t>(i));
        Kontaktfelder(g.Kont_Tab(i), feld);
    }
    for (int n = 1; n <= g.Mag_Tab.ubound(); ++n) {
        if (g.Mag_Tab(n).Art <= 0)
            continue;
        Kontaktfelder(g.Mag_Tab(n), feld);
        if (n <= g.Mag_SperrKont.ubound(2))
            for (int s = 0; s <= std::min(Sperrkontakte - 1, g.Mag_SperrKont.ubound(1)); ++s)
                feld(g.Mag_SperrKont(s, n));
    }
    for (int e = 0; e <= g.UhrSt_Zeit.ubound(); ++e)
        Kontaktfelder(g.UhrSt_Zeit(e), feld);
    for (int e = 0; e <= g.UhrSt_Takt.ubound(); ++e)
        Kontaktfelder(g.UhrSt_Takt(e), feld);
    for (int k = 1; k <= g.LokV_Tab.ubound(3); ++k)
        for (int a = 0; a <= g.LokV_Tab.ubound(1); ++a)
            if (g.LokV_Tab(a, 0, k) > 0) {
                hoechste = std::max<int16_t>(hoechste, static_cast<int16_t>(k));
                feld(g.LokV_Tab(a, 0, k));
            }
    return hoechste;
}

std::vector<int16_t> Wartende_Kontakte(int16_t hoechste)
{
    const auto& tab = G().Kont_Tab;
    std::vector<int16_t> wartende;
    for (int i = 1; i <= std::min<int>(hoechste, tab.ubound()); ++i)
        if (tab(i).Art != 0 && tab(i).WarteKont > hoechste)
            wartende.push_back(static_cast<int16_t>(i));
    return wartende;
}

void Kontaktverweise_Kuerzen(int16_t hoechste)
{
    auto& g = G();
    const auto feld = [hoechste](int16_t& n) {
        if (n > hoechste)
            n = 0;
    };
    for (int i = 0; i <= g.Kont_Tab.ubound(); ++i) {
        kontaktKuerzen(hoechste, g.Kont_Tab(i));
        Kontaktfelder(g.Kont_Tab(i), feld);
    }
    for (int n = 0; n <= g.Mag_Tab.ubound(); ++n)
        Kontaktfelder(g.Mag_Tab(n), feld);
    if (g.Mag_SperrKont.ubound(1) == Sperrkontakte - 1)
        for (int n = 0; n <= g.Mag_SperrKont.ubound(2); ++n)
            for (int von = 0; von < Sperrkontakte; von += Sperrkontakte_Liste)
                listeKuerzen(hoechste, n, von, von + Sperrkontakte_Liste - 1);
    for (int e = 0; e <= g.UhrSt_Zeit.ubound(); ++e)
        Kontaktfelder(g.UhrSt_Zeit(e), feld);
    for (int e = 0; e <= g.UhrSt_Takt.ubound(); ++e)
        Kontaktfelder(g.UhrSt_Takt(e), feld);
    for (int k = 0; k <= std::min<int>(hoechste, g.LokV_Tab.ubound(3)); ++k)
        alternativenKuerzen(hoechste, k);
    kopplungenNachziehen(hoechste);
}

} // namespace kvl
