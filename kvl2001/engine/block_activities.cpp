/*
 * Carries out the parts of an activity record that switch accessories, routes, markers and sound,
 * and answers the two questions asked before an OCCUPIED block runs: is the check contact
 * satisfied, and does the loco fit. The functions take their input from the global tables and
 * leave results there for their callers: Akt_Magnet names a possible counter in Zaehler_MagNr, the
 * route functions leave the last tried route and its result in FStD(), and Pruefkontakt_Erfuellt
 * files a waiting contact. Markers link the activities, since a marker value can serve as a route
 * number.
 */
#include "kvl2001/engine/block_activities.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/counters.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/lock_contacts.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/engine/sound.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "platform/vb_clock.h"

namespace kvl {

void Akt_Ton(const Kont_Aktion& a)
{
    const QString datei = a.WavDatei.trimmed();
    if (!datei.isEmpty())
        Sound_Abspielen(datei);
}

void Akt_Magnet(const Kont_Aktion& a, Block b)
{
    Glob& g = G();
    Engine_Daten& e = E();
    if (a.MagArtikel < 0)
        return;
    e.MagNr = a.MagArtikel;
    const int16_t n = e.MagNr;
    const int16_t st = a.MagStellung;
    if (n < 1 || n > g.MaxMag || st < 2 || st > 4)
        return;
    // An accessory held by a reservation (Reserviert -1) with no AuchReserviert count is left
    // alone, so a contact does not move it under the route.
    if (g.Mag_Tab(n).Reserviert == -1 && g.Mag_Tab(n).AuchReserviert == 0)
        return;
    Magn_Schalten(n, st);
    g.Mag_Tab(n).Stellung = st;
    // Only the OCCUPIED run hands the accessory to the cycle, which clears Zaehler_MagNr before
    // the activities and checks the counter after them.
    if (b == Block::Belegt)
        e.Zaehler_MagNr = n;
    Magn_SperrKont_Setzen(n, st);
    const int16_t koppel = G().Mag_Tab(n).KoppelMag;
    if (koppel == 0)
        return;
    if (const auto& doEvents = drawingHooks().DoEvents)
        doEvents();
    // Magn_Kopplung takes references, so it gets copies; n and st stay as they are for the check
    // below.
    int16_t nn = n, p = st, zaehlen = -1;
    Magn_Kopplung(nn, p, zaehlen);
    Zaehler_Pruefen(koppel, st);
}

// Actions other than 2, 8, 3 and 9 switch nothing but still leave r in Akt_FStNr. When setting,
// alternatives are tried until one reports -1: with r 4 and MaxFst 9, a failed route 4 is followed
// by those of routes 5 to 9 that have the same start and target.
void Akt_Fahrstrasse(int16_t r, int16_t aktion)
{
    if (r < 0)
        return;
    FSt_Daten& d = FStD();
    d.Akt_FStNr = r;
    int16_t null = 0;
    if (aktion == 2 || aktion == 8) {
        FSt_Freigeben(d.Akt_FStNr, null, d.FSt_Ergebnis);
        return;
    }
    if (aktion != 3 && aktion != 9)
        return;
    int16_t auftraege = 0;
    FSt_Reservieren(d.Akt_FStNr, null, auftraege, d.FSt_Ergebnis);
    if (d.FSt_Ergebnis != 0)
        return;
    // Alternatives between the same two symbols, upwards only.
    const Glob& g = G();
    const int16_t letzte = g.MaxFst;
    // Held by value, so the comparison keeps to route r's ends while further routes are being
    // reserved.
    const FSt_Satz k = g.FSt_Kopf(r);
    for (int n = r + 1; n <= letzte; ++n) {
        const FSt_Satz& s = G().FSt_Kopf(n);
        if (s.StartX != k.StartX || s.ZielX != k.ZielX || s.StartY != k.StartY || s.ZielY != k.ZielY)
            continue;
        d.Akt_FStNr = static_cast<int16_t>(n);
        // FSt_Reservieren takes this argument by reference, so it is set back to 0 before the next
        // try.
        null = 0;
        FSt_Reservieren(d.Akt_FStNr, null, auftraege, d.FSt_Ergebnis);
        if (d.FSt_Ergebnis == -1)
            return;
    }
}

void Akt_Marker_Fahrstrasse(const Kont_Aktion& a)
{
    if (a.MarkerFSt <= 0)
        return;
    // The marker's value is the route number: a marker holding 5 sets or releases route 5.
    const int16_t r = G().Marker_Tab(a.MarkerFSt);
    if (r < 1 || r > G().MaxFst)
        return;
    Akt_Fahrstrasse(r, a.MarkerFStAktion);
}

void Akt_Marker_Setzen(const Kont_Aktion& a)
{
    if (a.MarkerNr > 0)
        G().Marker_Tab(a.MarkerNr) = a.MarkerWert;
}

void Akt_Marker_Loeschen(const Kont_Aktion& a)
{
    if (a.MarkerLoeschen > 0)
        G().Marker_Tab(a.MarkerLoeschen) = 0;
}

// With Max_KontNr 100, contact 98 starts the clock and contact 99 stops it.
void Uhrkontakt_Schalten(int16_t k)
{
    Glob& g = G();
    if (k == g.Max_KontNr - 2) {
        DateiDaten& f = FD();
        if (f.UhrSt_Wiederh == 0)
            f.UhrSt_Wiederh = 1;
        // The time of day is taken over only when no model time is set yet and the clock runs at
        // factor 1; otherwise the clock goes on from its stored time.
        if (f.Modellzeit == 0.0f && g.Zeitraffer == 1)
            f.Modellzeit = vb::Timer();
        g.Uhr_Laeuft = -1;
        frmKVL().trmModellZeit.setEnabled(true);
    } else if (k == g.Max_KontNr - 1) {
        g.Uhr_Laeuft = 0;
        frmKVL().trmModellZeit.setEnabled(false);
    } else {
        return;
    }
    if (const auto& doEvents = drawingHooks().DoEvents)
        doEvents();
}

bool Pruefkontakt_Erfuellt(int16_t k)
{
    Glob& g = G();
    const int16_t p = g.Kont_Tab(k).WarteKont;
    // A contact the tables do not hold (from an older file) is not waited for.
    if (p <= 0 || p > highestContact())
        return true;
    const int16_t l = g.Kont_Tab(k).WarteLok;
    const Kont_Satz& pk = g.Kont_Tab(p);
    // WarteLok picks the condition: -3 wants the contact occupied or locked, -2 wants some loco on
    // it, and 0 to MaxLok wants exactly that loco. Another value, such as -1, leaves the condition
    // met.
    bool erfuellt = true;
    if (l == -3)
        erfuellt = pk.Stat == Kont_Belegt || pk.Gesperrt == -1;
    else if (l == -2)
        erfuellt = pk.Loco >= 0;
    else if (l >= 0 && l <= g.MaxLok)
        erfuellt = pk.Loco == l;
    if (erfuellt)
        return true;
    Kont_Zusatz_Satz& z = g.Kont_Zusatz(p);
    // The check contact's row has room for one waiting contact, so a later one takes the place of
    // an earlier one.
    z.WartenderKont = k;
    z.WarteLok = l;
    return false;
}

bool Sonderlok_Passt(int16_t k)
{
    const Glob& g = G();
    const Kont_Satz& c = g.Kont_Tab(k);
    if (c.AnzSpezLok == 0)
        return true;
    int16_t andereLok = -1;
    bool andere = false;
    if (c.Belegt.LokNr == -2 && c.Belegt.LokVonKont > 0 && c.Belegt.LokVonKont <= highestContact()) {
        andere = true;
        andereLok = g.Kont_Tab(c.Belegt.LokVonKont).Loco;
    }
    for (int i = 1; i <= 5; ++i) {
        const int16_t s = c.SpezLok(i);
        // Negative entries are empty places; without this skip an entry of -1 would match a
        // contact that has no loco (Loco -1).
        if (s < 0)
            continue;
        if (s == c.Loco || (andere && s == andereLok))
            return true;
    }
    return false;
}

} // namespace kvl
