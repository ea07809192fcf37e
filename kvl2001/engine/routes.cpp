/*
 * Turns two symbol clicks on the diagram into setting or releasing a route. FSt_Suchen keeps the
 * first click as the start; the second looks for a route with both ends and calls FSt_Reservieren
 * in mode 3 or FSt_Freigeben in mode 2. Both put their work into a list of steps run under an
 * error trap, so a failing step can be ignored or the list retried. FStD holds the pending request
 * and the running time FSt_Zeit that spaces the switching jobs; at the end it passes to FSt_SchZ,
 * where a following route can continue.
 */
#include "kvl2001/engine/routes.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/accessory_drawing.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/routes.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/diagram_hint.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_colour.h"
#include "platform/vb_convert.h"
#include "platform/vb_msgbox.h"
#include "platform/vb_strings.h"

#include <cstdlib>

namespace kvl {

FSt_Daten& FStD()
{
    // One instance for the whole program, created on first use; the pending click survives between
    // calls in it.
    static FSt_Daten daten;
    return daten;
}

void resetFStDaten() { FStD() = FSt_Daten{}; }

namespace {

bool magArt(int16_t art) { return (art >= 5 && art <= 14) || art == 27 || art == 28; }
bool fstSymbolArt(int16_t art) { return art == 21 || art == 22; }
// A negative MagNr refers to a symbol by its amount: -12 stands for Sym_Tab(12).
int16_t betrag(int16_t v) { return vb::toInt16(std::abs(static_cast<long long>(v))); }

void zeitStarten()
{
    // 0 means start now; any other value is the end time of the preceding chain, and the new jobs
    // are placed behind it.
    const float schz = G().FSt_SchZ;
    FStD().FSt_Zeit = schz != 0.0f ? schz : vb::Timer();
}

void meldung(int16_t r, int farbParam, int zustand)
{
    Glob& g = G();
    vb::Control& l = frmKVL().lblMagnBez;
    l.setForeColor(vb::QBColor(g.FarbParam_Namen(farbParam).Index));
    l.setCaption(Txt().Fahrstrassen_Nr + vorzeichenZahl(r) + QStringLiteral(" ==> ") +
                 vb::UCase(g.Zustand_Texte(zustand).trimmed()) + QStringLiteral(" !"));
}

vb::TrapReport bericht(const char* ort, int16_t position)
{
    // The lambda keeps only the pointer to ort, so callers have to pass a string that outlives the
    // step list, such as a literal.
    return [ort, position](const vb::VbError& fehler, int) {
        int16_t antwort = 0;
        Fehler_Box(QString::fromLatin1(ort), position, fehler, antwort);
        return static_cast<int>(antwort);
    };
}

// Everything a trap leaves through ends with the running time as the start
// of what follows.
void zeitUebergeben() { G().FSt_SchZ = FStD().FSt_Zeit; }

bool pruefenAbgelehnt(int16_t r, int16_t nc)
{
    // True means refuse. With nc 0 an active route, a reserved accessory or an element in state 3
    // refuses; with any other nc only the test for an occupied symbol remains.
    Glob& g = G();
    if (nc == 0 && g.FSt_Kopf(r).Aktiv == -1)
        return true;
    for (int e = 1; e <= g.FSt_Kopf(r).AnzEl; ++e) {
        const FSt_El_Satz el = g.FSt_Elemente(e, r);
        if (el.MagNr > 0) {
            E().MagNr = el.MagNr;
            if (nc == 0 && g.Mag_Tab(el.MagNr).Reserviert == -1)
                return true;
        } else {
            if (nc == 0 && el.FStZustand == 3 && el.MagNr < 0)
                return true;
            // elementStellen writes this 3 when a route is set and elementFreigeben sets it back
            // to 0, so a symbol shared with another set route blocks this one.
            if (g.Sym_Tab(betrag(el.MagNr)).Param2 == 3)
                return true;
        }
    }
    return false;
}

// One element of a route being set; false ends the switching pass.
bool elementStellen(int16_t r, int e, int16_t& auftraege)
{
    Glob& g = G();
    Engine_Daten& ed = E();
    FSt_Daten& d = FStD();
    FSt_El_Satz& el = g.FSt_Elemente(e, r);
    ed.Akt_MagStat = betrag(el.SollStellung);
    g.Sym_Art = el.Art;
    if (el.MagNr > 0) {
        ed.MagNr = el.MagNr;
        // A number beyond the table or a kind that cannot be switched stops all the elements after
        // it as well.
        if (ed.MagNr > g.MaxMag || !magArt(el.Art))
            return false;
        // The wait comes before the job and the switching time after it: from 100.0 with Wartezeit
        // 2 and Schaltdauer 500 the job is due at 102.0, and the next element starts from 102.5.
        d.FSt_Zeit += static_cast<float>(el.Wartezeit);
        float zeit = d.FSt_Zeit;
        int16_t zaehlen = -1;
        Schaltauftrag_Neu(zeit, ed.MagNr, ed.Akt_MagStat, zaehlen);
        auftraege = vb::add16(auftraege, 1);
        Mag_Satz& m = g.Mag_Tab(ed.MagNr);
        // The table shows the new position as soon as the job is filed, before it is due. The
        // reservation keeps other routes from claiming the accessory meanwhile.
        m.Stellung = ed.Akt_MagStat;
        m.Reserviert = -1;
        d.FSt_Zeit += m.Schaltdauer / 1000.0f;
        const int16_t koppel = m.KoppelMag;
        if (koppel != 0) {
            // Magn_Kopplung gets copies, so the loop's own values stay as they are whatever it
            // does with its arguments.
            int16_t n = ed.MagNr, p = ed.Akt_MagStat, z = -1;
            Magn_Kopplung(n, p, z);
            // A distant-signal mark names the accessory itself: it stays
            // reserved by the route.
            if (koppel > 0)
                g.Mag_Tab(koppel).Reserviert = 0;
            // With a coupling the switching time is counted a second time, which leaves room for
            // the coupled accessory's job: 102.5 becomes 103.0.
            d.FSt_Zeit += g.Mag_Tab(ed.MagNr).Schaltdauer / 1000.0f;
        }
        // The position is stored raised by 6, so position 2 gives 8. A released element holds the
        // bare position, which keeps the two states apart.
        g.FSt_Elemente(e, r).FStZustand = vb::add16(g.Mag_Tab(ed.MagNr).Stellung, 6);
    } else {
        el.FStZustand = 3;
        if (el.MagNr < 0) {
            Sym_Satz& s = g.Sym_Tab(betrag(el.MagNr));
            if (fstSymbolArt(s.Art))
                s.Param2 = 3;
        }
    }
    return true;
}

void elementFreigeben(int16_t r, int e)
{
    Glob& g = G();
    Engine_Daten& ed = E();
    FSt_Daten& d = FStD();
    FSt_El_Satz& el = g.FSt_Elemente(e, r);
    if (magArt(el.Art)) {
        if (el.FStZustand <= 7)
            return;
        ed.MagNr = el.MagNr;
        Mag_Satz& m = g.Mag_Tab(ed.MagNr);
        g.Sym_Art = m.Art;
        // GrstBeiFreigabe 1 sends the accessory back to its base position; otherwise it stays
        // where it is and only loses its reservation.
        ed.Akt_MagStat = el.GrstBeiFreigabe == 1 ? betrag(m.Grundstellung) : betrag(m.Stellung);
        int16_t n = ed.MagNr;
        if (g.Betriebs_Flags[0] == -1) {
            el.FStZustand = ed.Akt_MagStat;
            // The reservation is removed before anything is drawn, so the drawing shows the
            // accessory as free.
            m.Reserviert = 0;
            // Kind 27 is only redrawn with its count; it gets no switching job and no coupling.
            if (m.Art == 27) {
                Zei_Zae(diagramPicture(), vb::toInt16(m.X), vb::toInt16(m.Y), m.Zaehlerstand, m.Reserviert);
                return;
            }
            if (el.GrstBeiFreigabe == 1) {
                // Accessories returning to their base position are spaced by their switching time,
                // as when the route is set.
                float zeit = d.FSt_Zeit;
                int16_t zaehlen = -1;
                Schaltauftrag_Neu(zeit, ed.MagNr, ed.Akt_MagStat, zaehlen);
                g.Mag_Tab(n).Stellung = ed.Akt_MagStat;
                d.FSt_Zeit += g.Mag_Tab(n).Schaltdauer / 1000.0f;
            } else {
                // Without a change of position no job is needed, but the symbol is drawn again
                // because its reservation has gone.
                int16_t s = g.Mag_Tab(n).Stellung;
                Magn_Zeichnen(n, s);
            }
            if (g.Mag_Tab(n).KoppelMag != 0) {
                int16_t p = ed.Akt_MagStat, z = -1;
                Magn_Kopplung(n, p, z);
            }
        } else {
            // The link is not started: only the tables and the diagram follow.
            if (el.GrstBeiFreigabe == 1)
                m.Stellung = betrag(m.Grundstellung);
            el.FStZustand = m.Stellung;
            m.Reserviert = 0;
            int16_t s = m.Stellung;
            Magn_Zeichnen(n, s);
        }
    } else if (fstSymbolArt(el.Art)) {
        // This undoes the marking made by elementStellen; with Param2 at 0 the symbol no longer
        // refuses other routes.
        el.FStZustand = 2;
        if (el.MagNr < 0) {
            Sym_Satz& s = g.Sym_Tab(betrag(el.MagNr));
            if (fstSymbolArt(s.Art))
                s.Param2 = 0;
        }
    }
}

bool gleicheSymbole(const FSt_Satz& a, const FSt_Satz& b)
{
    return a.StartX == b.StartX && a.StartY == b.StartY && a.ZielX == b.ZielX && a.ZielY == b.ZielY;
}

int elementZahl(int r)
{
    const auto& kopf = G().FSt_Kopf;
    // The count is taken before the error trap is in force, so an invalid route number gives 0
    // elements here instead of an error.
    return r >= 0 && r <= kopf.ubound() ? kopf(r).AnzEl : 0;
}

int elementZahlFreigabe(int16_t r)
{
    // Works out which route the first step of FSt_Freigeben will pick, without changing r: with
    // route 5 inactive and route 6 joining the same symbols, the count is that of route 6.
    const Glob& g = G();
    int ziel = r;
    if (r >= 0 && r <= g.FSt_Kopf.ubound() && g.FSt_Kopf(r).Aktiv != -1 && r < g.MaxFst && r + 1 <= g.FSt_Kopf.ubound() &&
        gleicheSymbole(g.FSt_Kopf(r), g.FSt_Kopf(r + 1)))
        ziel = r + 1;
    return elementZahl(ziel);
}

void hinweis(const QString& text) { Hinweis_Abl(text); }

QString keineFahrstrasse() { return G().DateiFehler_Texte(7); }

} // namespace

void FSt_Reservieren(int16_t& r, int16_t& Ohne_Pruefung, int16_t& Auftraege, int16_t& Ergebnis)
{
    std::vector<vb::TrapStep> schritte;
    // Retry starts again at the first step, so the job count has to be reset inside the list and
    // not before it.
    schritte.push_back([&] { Auftraege = 0; });
    schritte.push_back([&] {
        if (pruefenAbgelehnt(r, Ohne_Pruefung)) {
            // Ergebnis 0 tells the caller to try another route. exitRoutine skips the remaining
            // steps, including the last one, so the time is handed over here.
            Ergebnis = 0;
            zeitUebergeben();
            vb::exitRoutine();
        }
    });
    schritte.push_back([&] {
        // The route counts as active before its elements are set, so a further request for it is
        // refused from now on.
        Ergebnis = -1;
        G().FSt_Kopf(r).Aktiv = -1;
        int16_t nr = r, zustand = 3;
        FSt_Zeichnen(nr, zustand);
    });
    schritte.push_back([&] { meldung(r, 7, 1); });
    schritte.push_back([] { zeitStarten(); });
    // The elements are steps of their own, so Ignore goes on with the next.
    const int anzahl = elementZahl(r);
    // Once an element has ended the pass, the remaining element steps do nothing, but the closing
    // step still runs and hands the time over. The flag is shared because each step holds its own
    // copy of the pointer.
    auto gestoppt = std::make_shared<bool>(false);
    for (int e = 1; e <= anzahl; ++e)
        schritte.push_back([&, e, gestoppt] {
            if (!*gestoppt && !elementStellen(r, e, Auftraege))
                *gestoppt = true;
        });
    schritte.push_back([] { zeitUebergeben(); });
    vb::runSteps(vb::Trap{bericht("Glo/R/r", 26), [] { zeitUebergeben(); }, vb::RetryFrom::FirstStep}, schritte);
}

void FSt_Freigeben(int16_t& r, int16_t& Flag, int16_t& Ergebnis)
{
    (void)Flag; // callers pass 0; the release does not read it
    std::vector<vb::TrapStep> schritte;
    schritte.push_back([&] {
        Glob& g = G();
        if (g.FSt_Kopf(r).Aktiv == -1) {
            g.FSt_Kopf(r).Aktiv = 0;
            Ergebnis = -1;
            return;
        }
        // An inactive route passes the release on to its successor if both join the same symbols:
        // 5 becomes 6. The caller's r changes too, and all later steps work on the new number.
        if (r < g.MaxFst && gleicheSymbole(g.FSt_Kopf(r), g.FSt_Kopf(r + 1)))
            r = vb::add16(r, 1);
        Ergebnis = -1;
    });
    schritte.push_back([] { zeitStarten(); });
    // The elements are steps of their own, so Ignore goes on with the next;
    // their count is that of the route the first step will release.
    for (int e = 1; e <= elementZahlFreigabe(r); ++e)
        schritte.push_back([&, e] {
            // The number of steps was fixed before r could move on, so each step checks its
            // element against the route now being released.
            if (e <= G().FSt_Kopf(r).AnzEl)
                elementFreigeben(r, e);
        });
    schritte.push_back([&] {
        // Needed in addition to the first step, which clears the mark only for the route first
        // asked for, not for a successor.
        G().FSt_Kopf(r).Aktiv = 0;
        int16_t nr = r, zustand = 2;
        FSt_Zeichnen(nr, zustand);
    });
    schritte.push_back([&] { meldung(r, 6, 0); });
    schritte.push_back([] { zeitUebergeben(); });
    vb::runSteps(vb::Trap{bericht("Glo/R/f", 27), [] { zeitUebergeben(); }, vb::RetryFrom::FirstStep}, schritte);
}

void FSt_Finden(int16_t& i, int16_t& f)
{
    // Works in two stages from i onwards: first a defined route with the right start column, then
    // from there one matching both coordinates. f stays 0 if there is none. i moves on with the
    // search, so an i still at 1 after a search from 1 means that not even the column matched;
    // suchen picks its message by that.
    const Glob& g = G();
    const FSt_Daten& d = FStD();
    for (;;) {
        f = 0;
        int j = i;
        // The bound is tested first, so FSt_Kopf is never read beyond MaxFst.
        while (j <= g.MaxFst && !(g.FSt_Kopf(j).Definiert == -1 && g.FSt_Kopf(j).StartX == d.FSt_PosX[0]))
            ++j;
        if (j > g.MaxFst)
            return;
        i = static_cast<int16_t>(j);
        for (int k = i; k <= g.MaxFst; ++k) {
            const FSt_Satz& s = g.FSt_Kopf(k);
            if (s.Definiert == -1 && s.StartY == d.FSt_PosY[0] && s.StartX == d.FSt_PosX[0]) {
                f = static_cast<int16_t>(k);
                return;
            }
        }
        i = vb::add16(i, 1);
    }
}

namespace {

// The request ends with a refusal: the pending text or "no route (2nd
// symbol)", with a beep.
void ablehnen()
{
    // A stored reason from a refused route takes precedence, since it says more than that no route
    // was found.
    const QString& v = FStD().Verweigert;
    hinweis(!v.isEmpty() ? v : keineFahrstrasse() + QStringLiteral(" (2. Symbol)"));
    vb::ui().beep();
}

// Second part of the search (from the mode test on). Ends the request or
// leaves it to the caller's end.
void zweiterKlick(int16_t m)
{
    Glob& g = G();
    FSt_Daten& d = FStD();
    for (;;) {
        // Both clicks have to be made in the same mode; setting cannot be completed as a release.
        if (m != d.FSt_Modus) {
            hinweis(keineFahrstrasse());
            return;
        }
        int16_t gefunden = 0;
        // The search starts at Akt_FStNr, so routes already tried are not found again.
        for (int r = d.Akt_FStNr; r <= g.MaxFst; ++r) {
            const FSt_Satz& s = g.FSt_Kopf(r);
            if (s.Definiert == -1 && s.StartX == d.FSt_PosX[0] && s.StartY == d.FSt_PosY[0] &&
                s.ZielX == d.FSt_PosX[1] && s.ZielY == d.FSt_PosY[1]) {
                gefunden = static_cast<int16_t>(r);
                break;
            }
        }
        if (gefunden == 0) {
            if (d.Akt_FStNr >= g.MaxFst) {
                ablehnen();
                return;
            }
            // Moving on by at least one route each time makes the loop end at MaxFst at the
            // latest.
            d.Akt_FStNr = vb::add16(d.Akt_FStNr, 1);
            int16_t i = d.Akt_FStNr, f = 0;
            FSt_Finden(i, f);
            if (f == 0) {
                if (i == 1)
                    hinweis(keineFahrstrasse() + QStringLiteral(" (1. Symbol)"));
                else
                    ablehnen();
                return;
            }
            d.Akt_FStNr = f;
            continue;
        }
        d.Akt_FStNr = gefunden;
        d.Verweigert.clear();
        // 0 makes zeitStarten take the present time, so the jobs of a clicked route do not wait
        // behind an earlier chain.
        g.FSt_SchZ = 0.0f;
        // A copy, because FSt_Freigeben may move its route number on to the successor.
        int16_t r = gefunden;
        if (m == 2) {
            int16_t flag = 0;
            FSt_Freigeben(r, flag, d.FSt_Ergebnis);
            return;
        }
        if (m != 3)
            return;
        d.FSt_Ergebnis = -1;
        // nc 0 asks for the full check of reservations.
        int16_t nc = 0, auftraege = 0;
        FSt_Reservieren(r, nc, auftraege, d.FSt_Ergebnis);
        if (d.FSt_Ergebnis != 0)
            return;
        // A refused route is not the end: if routes 4 and 7 have the same ends and 4 is blocked, 7
        // is tried next. If none is left, ablehnen shows this reason.
        d.Verweigert = Txt().Fahrstr_Element_reserviert;
        d.Akt_FStNr = vb::add16(d.Akt_FStNr, 1);
    }
}

void suchen(int16_t m)
{
    Glob& g = G();
    FSt_Daten& d = FStD();
    d.Verweigert.clear();
    // FSt_Anfrage 1 means that a start is waiting for its destination; with any other value this
    // click is the start.
    if (d.FSt_Anfrage != 1) {
        d.FSt_PosX[0] = g.Sym_X;
        d.FSt_PosY[0] = g.Sym_Y;
        d.Akt_FStNr = -1;
        int16_t i = 1, f = 0;
        FSt_Finden(i, f);
        if (f == 0) {
            if (i == 1)
                hinweis(keineFahrstrasse() + QStringLiteral(" (1. Symbol)"));
            else
                ablehnen();
            // A start without a route leaves no request pending, so the next click counts as a
            // first one again.
            d.Akt_FStNr = 0;
            d.FSt_Anfrage = 0;
            return;
        }
        d.FSt_X1 = vb::toInt16(d.FSt_PosX[0]);
        d.FSt_Y1 = vb::toInt16(d.FSt_PosY[0]);
        d.FSt_Modus = m;
        d.Akt_FStNr = f;
        d.FSt_Anfrage = 1;
        return;
    }
    d.FSt_PosX[1] = g.Sym_X;
    d.FSt_PosY[1] = g.Sym_Y;
    zweiterKlick(m);
    // The second click ends the request whatever came of it; another try begins with a new start
    // symbol.
    d.Akt_FStNr = 0;
    d.FSt_Anfrage = 0;
}

} // namespace

void FSt_Suchen(int16_t Modus)
{
    // Retry runs the click again from its start; any other answer drops the
    // request.
    for (;;) {
        try {
            suchen(Modus);
            return;
        } catch (const vb::VbError& fehler) {
            int16_t antwort = 0;
            Fehler_Box(QStringLiteral("Glo/R/s"), 25, fehler, antwort);
            // FSt_Anfrage has not been cleared when an error breaks off the second click, so the
            // repeat is handled as a second click again and the start is kept.
            if (antwort == vb::vbRetry)
                continue;
            FStD().Akt_FStNr = 0;
            FStD().FSt_Anfrage = 0;
            return;
        }
    }
}

} // namespace kvl
