// Run-time block of the route commands X and Y: set, reserve, release, and
// wait for a route state.

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// One try to set a route, a statement of its own: Retry after an error in
// it does not set a route tried before again.
void reservieren(int16_t r, int16_t& schaltungen, int16_t& ergebnis)
{
    Fpl_Schritt([&] {
        int16_t route = r;
        int16_t modus = 0;
        schaltungen = 0;
        ergebnis = 0;
        FSt_Reservieren(route, modus, schaltungen, ergebnis);
    });
}

// Sets route r, or the first following route with the same start and end
// when r is refused; the number of switchings filed by the last try.
int16_t stellen(int16_t r, bool text)
{
    const Glob& g = G();
    FplLauf& l = FL();
    int16_t schaltungen = 0;
    int16_t ergebnis = 0;
    reservieren(r, schaltungen, ergebnis);
    if (ergebnis == -1)
        return schaltungen;
    const FSt_Satz& a = g.FSt_Kopf(r);
    for (int j = r + 1; j <= g.MaxFst; ++j) {
        const FSt_Satz& b = g.FSt_Kopf(j);
        if (b.StartX != a.StartX || b.StartY != a.StartY || b.ZielX != a.ZielX || b.ZielY != a.ZielY)
            continue;
        FStD().Akt_FStNr = static_cast<int16_t>(j);
        reservieren(static_cast<int16_t>(j), schaltungen, ergebnis);
        if (ergebnis == -1) {
            if (text)
                l.Fpl_AnzText += QStringLiteral(" (") + CStr(j) + QStringLiteral(")");
            return schaltungen;
        }
    }
    return schaltungen;
}

void freigeben(int16_t r)
{
    Fpl_Schritt([&] {
        int16_t route = r;
        int16_t modus = 1;
        int16_t ergebnis = 0;
        FSt_Freigeben(route, modus, ergebnis);
        FStD().Akt_FStNr = route;
    });
}

} // namespace

void Fpl_FSt_Ausfuehren(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    const int slot = l.Fpl_AktNr;
    Fpl_Satz& s = Fpl_Akt();
    int16_t r = z.Befehl == 'Y' ? g.Marker_Tab(z.Modus) : z.Modus;
    if (r == 0)
        r = g.Fpl_SetVar(slot);
    FStD().Akt_FStNr = r;
    if (r > g.MaxFst || g.FSt_Kopf(r).Definiert != -1) {
        Fpl_Zeigen(FplAnzeige::Ruhig);
        Fpl_Nicht_Vorhanden(r, false);
        return;
    }
    if (z.Wert1 == 83.0f || z.Wert1 == 82.0f) {
        const int16_t schaltungen = stellen(r, true);
        l.Fpl_AnzText += QStringLiteral(" (") + CStr(schaltungen) + QStringLiteral(" ") + t.Schaltungen +
                         QStringLiteral(" ") + t.ausgeloest + QStringLiteral(")");
        Fpl_Zeigen();
        return;
    }
    if (z.Wert1 == 70.0f) {
        freigeben(r);
        l.Fpl_AnzText += QStringLiteral(" (") + CStr(FStD().Akt_FStNr) + QStringLiteral(")");
        Fpl_Zeigen();
        return;
    }
    if (z.Wert1 != 87.0f) {
        Fpl_Zeigen();
        return;
    }
    if (s.WarteZeile == 0) {
        s.WarteZeile = s.LaufZeile;
        if (z.Befehl == 'Y')
            l.Fpl_AnzText += QStringLiteral(" (") + CStr(r) + QStringLiteral(")");
        Fpl_Zeigen(FplAnzeige::Erzwungen);
    }
    const int16_t gewollt = z.Wert2 == 82.0f ? vb::True : vb::False;
    if (g.Fpl_Wartet(slot) != -1 && g.FSt_Kopf(r).Aktiv != gewollt) {
        Fpl_Bleiben();
        return;
    }
    g.Fpl_Wartet(slot) = 0;
    s.WarteZeile = 0;
    frmAbl().picGlBild.setDrawWidth(3);
    if (z.Wert2 != 70.0f)
        stellen(r, false);
    else
        freigeben(r);
    l.Fpl_AnzText = vb::Trim(t.Ende) + QStringLiteral(": ") + l.Fpl_AnzText;
    if (z.Befehl == 'Y')
        l.Fpl_AnzText += QStringLiteral(" (") + CStr(FStD().Akt_FStNr) + QStringLiteral(")");
    l.Einzug = true;
    Fpl_Zeigen();
}

} // namespace kvl
