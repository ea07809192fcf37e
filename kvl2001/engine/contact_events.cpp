// Step 4 of the cycle: one due contact event, the one in the lowest row.

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/block_time.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/engine/contact_evaluation.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/job_rows.h"
#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/engine/train_tracking.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/services/contact_loco.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "platform/file_channel.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"

namespace kvl {

namespace {

void zeichnen(int16_t k, int16_t stat) { Kont_Zeichnen(k, stat); }

// The flag alone is not enough: freiTeilZwei prints to the file number directly, so the file must
// be open as well.
bool inOutTrace() { return G().TraceInOut == -1 && vb::files().isOpen(TraceInOutDateiNr); }

// Serves the trace text only: for a locked contact an event state of 3 is shown as 9, while the
// table gets the plain state.
int16_t folgeStat(int16_t k, int16_t s) { return G().Kont_Tab(k).Gesperrt == -1 ? int16_t(s + 6) : s; }

void alleBilderLoeschen(int16_t k)
{
    Glob& g = G();
    kontaktBitLoeschen({&g.BufRM, &g.BufTr, &g.BufTrn, &g.BufTra, &g.BufRMa}, k);
}

// Train tracking for a contact whose tracked mark is 0, and the move of the
// loco the rule left on the start contact.
void verfolgen(int16_t k)
{
    Glob& g = G();
    if (g.Kont_Tab(k).OhneVerfolgung != 0)
        return;
    int16_t s = 0;
    Lok_Verfolgen(k, s);
    // The start number is used as an index below, so a value outside the table ends the hand-over,
    // as does 0 for no start contact.
    if (s <= 0 || s > highestContact())
        return;
    if (g.Kont_Tab(s).Loco < 0 || g.Kont_Tab(k).Loco != -1)
        return;
    g.Kont_Tab(k).Loco = g.Kont_Tab(s).Loco;
    int16_t lok = g.Kont_Tab(k).Loco, start = s, ziel = k, aus = 0, an = -1;
    // The loco's display is changed on the start contact while the table still has it there, then
    // the record is cleared, then the loco is shown on k.
    KontLok_Zeigen(lok, start, aus);
    g.Kont_Tab(s).Loco = -1;
    lok = g.Kont_Tab(k).Loco;
    KontLok_Zeigen(lok, ziel, an);
}

void aktivitaeten(int16_t k, int16_t modus)
{
    if (const auto& a = engineHooks().Kont_Aktivitaeten)
        a(k, modus);
}

// Step 4.4.5: the contact another one waits for.
void warteEintrag(int16_t k)
{
    Glob& g = G();
    if (k > g.Kont_Zusatz.ubound())
        return;
    // A copy, because the run of the waiting contact below can file a new entry in the same row.
    const Kont_Zusatz_Satz w = g.Kont_Zusatz(k);
    if (w.WartenderKont == 0)
        return;
    // Example: contact 12 waits at contact 20 for loco 7. When 20 becomes occupied, 12 is run only
    // if loco 7 is recorded on 20; with -2 or -3 it is run whatever the loco.
    const bool jedeLok = w.WarteLok == -2 || w.WarteLok == -3;
    if (!jedeLok && w.WarteLok != g.Kont_Tab(k).Loco)
        return;
    // Akt_KontNr names the waiting contact during its run and is set back to k at the end, because
    // k's own activities still follow.
    g.Akt_KontNr = w.WartenderKont;
    verfolgen(w.WartenderKont);
    // Mode 4 leaves out the check; with another mode the contact could be filed as waiting again
    // instead of running.
    aktivitaeten(w.WartenderKont, 4);
    if (jedeLok)
        Warten_Ereignisse(0.055f);
    // The entry is cleared after the run, so the next occupation of k does not run the same
    // contact again.
    g.Kont_Zusatz(k) = Kont_Zusatz_Satz{0, -1};
    g.Akt_KontNr = k;
}

// Handles a due OCCUPIED event in a fixed order: state and drawing, tracking, a contact waiting
// for k, k's own activities, the counter check, and last the retiring of the row. Tracking
// precedes the waiting contact because that one may ask for the loco now on k.
void belegt(int i, int16_t k, int16_t s, float jetzt)
{
    Glob& g = G();
    if (g.TraceInOut == -1) {
        const Kont_Satz& kont = g.Kont_Tab(k);
        Trace_InOut(QStringLiteral("M"),
                    vb::itemText(jetzt) + QStringLiteral(">=") + vb::itemText(g.Zeitauftrag_Tab(i).Zeit) +
                        QString::number(k) + QStringLiteral(" ->set  Stat=") + QString::number(kont.Stat) +
                        QStringLiteral(" following->") + QString::number(folgeStat(k, s)) +
                        QStringLiteral(" block time=") + vb::itemText(kont.SperrEnde),
                    -1);
    }
    g.Kont_Tab(k).Stat = s;
    zeichnen(k, g.Kont_Tab(k).Stat);
    verfolgen(k);
    warteEintrag(k);
    // The waiting contact's run may have moved locos, so tracking is tried once more before k's
    // activities look at its loco.
    verfolgen(k);
    if (g.Fpl_Betrieb == 0) {
        zeichnen(k, g.Kont_Tab(k).Stat);
        // Cleared first, so that a number found afterwards comes from an accessory switched in
        // this run and not from an earlier contact.
        E().Zaehler_MagNr = 0;
        aktivitaeten(k, 0);
        const int16_t zaehler = E().Zaehler_MagNr;
        if (zaehler > 0) {
            if (const auto& pruefen = engineHooks().Zaehler_Pruefen)
                pruefen(zaehler, g.Mag_Tab(zaehler).Stellung);
        }
    }
    // The row is looked up again after the activities, which may have filed new events. A time
    // already below 0 is left as it is.
    Zeitauftrag_Satz& z = g.Zeitauftrag_Tab(i);
    if (z.Zeit >= 0.0f)
        z.Zeit = Auftrag_Erledigt(z.Zeit);
    // Without a block time the contact is not held; for DigSysNr 11 its bits are also wiped from
    // all five images, so that the next report shows up as a change.
    if (g.Kont_Tab(k).Sperrzeit == 0) {
        if (g.DigSysNr == 11)
            alleBilderLoeschen(k);
        zeichnen(k, g.Kont_Tab(k).Stat);
    }
}

// Steps 4.5.1 to 4.5.4. False when the event was moved on by the coupled
// contact's block time: it falls due again later, the row stays pending.
bool freiTeilEins(int i, int16_t k, float jetzt)
{
    // Runs owed FREE activities, then deals with the coupled contact. If that one has a block
    // time, the event passes here twice: the first time it is put off and KoppelErledigt is set,
    // the second time it goes through.
    Glob& g = G();
    if (g.Kont_Tab(k).Stat == 2 && g.Kont_Tab(k).FreiAusstehend == -1) {
        const auto& frei = engineHooks().Kont_Aktivitaeten_Frei;
        // A block deferred by its check contact keeps its mark.
        if (!(frei && frei(k, 0)))
            g.Kont_Tab(k).FreiAusstehend = 0;
    }
    const int16_t c = g.Kont_Tab(k).KoppelKont;
    if (c <= 0)
        return true;
    if (g.Kont_Tab(c).Sperrzeit > 0) {
        if (g.Kont_Tab(k).KoppelErledigt == 0 && g.Fpl_Betrieb == 0) {
            Kont_Satz& kont = g.Kont_Tab(k);
            // A locked contact has no time to extend: it becomes free and the row stays due, so
            // the next pass continues with it.
            if (kont.SperrEnde >= SperrEnde_Magnet) {
                kont.Stat = 2;
            } else {
                zeichnen(k, 3);
                const float dazu = static_cast<float>(g.Kont_Tab(c).Sperrzeit);
                // With the row at 1004.8 and 3 s for the coupled contact, the event falls due
                // again at 1007.8, and SperrEnde moves along so that the contact stays held until
                // then.
                g.Zeitauftrag_Tab(i).Zeit += dazu;
                // Without an activity time of its own the contact is held
                // from now on, not from midnight.
                Kont_Satz& kk = g.Kont_Tab(k);
                kk.SperrEnde = (kk.SperrEnde > 0.0f ? kk.SperrEnde : jetzt) + dazu;
            }
            g.Kont_Tab(k).KoppelErledigt = -1;
            return false;
        }
        if (g.Kont_Tab(c).Stat > 2 && g.Kont_Tab(c).KontArt > 2)
            zeichnen(c, 2);
        const int16_t d = g.DigSysNr;
        if (g.Kont_Tab(k).KontArt > 2 && g.Fpl_Betrieb == 1 && (d == 3 || (d >= 7 && d <= 11))) {
            int16_t kont = k;
            Lenz_RM_Anfrage(kont);
        }
    } else if (g.Kont_Tab(c).Stat > 2 && g.Kont_Tab(c).KontArt > 2) {
        zeichnen(c, 2);
    }
    return true;
}

// Completes the FREE event. A lock mark in SperrEnde outlives it, whereas a block time that has
// run out is set to 0, which means no activity time.
void freiTeilZwei(int i, int16_t k, int16_t s, float jetzt)
{
    Glob& g = G();
    const bool trace = inOutTrace();
    if (trace)
        vb::file(TraceInOutDateiNr)
            .print(jetzt, QStringLiteral(">="), g.Zeitauftrag_Tab(i).Zeit, vb::Str(k).trimmed(),
                   QStringLiteral("->free  block time till= "), g.Kont_Tab(k).SperrEnde);
    Zeitauftrag_Satz& z = g.Zeitauftrag_Tab(i);
    if (g.Kont_Tab(k).SperrEnde >= SperrEnde_Magnet) {
        g.Kont_Tab(k).Stat = 2;
        // The bits go together with the state; left set, they would report a contact that has just
        // been freed as occupied. It is not redrawn in this case.
        kontaktBitLoeschen({&g.BufRM, &g.BufTrn, &g.BufTra, &g.BufRMa}, k);
        if (z.Zeit >= 0.0f)
            z.Zeit = Auftrag_Erledigt(z.Zeit);
    } else {
        if (trace)
            vb::file(TraceInOutDateiNr)
                .print(QStringLiteral(" Stat="), g.Kont_Tab(k).Stat, QStringLiteral(" following->"),
                       folgeStat(k, s));
        g.Kont_Tab(k).Stat = s;
        if (g.Kont_Tab(k).Gesperrt == -1 && g.DigSysNr == 11)
            alleBilderLoeschen(k);
        if (z.Zeit >= 0.0f)
            z.Zeit = Auftrag_Erledigt(z.Zeit);
        zeichnen(k, g.Kont_Tab(k).Stat);
        if (g.DigSysNr == 11)
            alleBilderLoeschen(k);
        // At the pass's time, as every due time of the pass.
        if (Sperrzeit_Abgelaufen(g.Kont_Tab(k).SperrEnde, jetzt))
            g.Kont_Tab(k).SperrEnde = 0.0f;
    }
    if (trace)
        vb::file(TraceInOutDateiNr).print(QStringLiteral(" block time="), g.Kont_Tab(k).SperrEnde);
    // From now on the next FREE event is again extended once by the coupled contact's block time.
    g.Kont_Tab(k).KoppelErledigt = 0;
}

// An event for a contact the settings no longer have is retired, with a
// line in the in/out trace, so it cannot hold back the events behind it.
void ausserhalb(int i, int16_t k)
{
    Glob& g = G();
    Zeitauftrag_Satz& z = g.Zeitauftrag_Tab(i);
    Trace_InOut(QStringLiteral("M"),
                QStringLiteral("Kontakt ") + QString::number(k) + QStringLiteral(" > Max_KontNr ") +
                    QString::number(highestContact()) + QStringLiteral(": Ereignis verworfen"),
                -1);
    z.Zeit = Auftrag_Erledigt(z.Zeit);
}

} // namespace

// Handles at most one event per pass. Row 0 is no event but tells whether there is work at all: if
// it is empty, the table is not searched. The events start at row 1 and lie without gaps, so the
// first empty row ends the search.
void Kontaktereignis_Abarbeiten(float Jetzt)
{
    Glob& g = G();
    auto& tab = g.Zeitauftrag_Tab;
    if (tab.ubound() < 1 || jobRowEmpty(tab(0).Zeit))
        return;
    // Limited by both the setting and the real table size, so a larger Max_KontNr does not read
    // past the end.
    const int letzte = std::min<int>(g.Max_KontNr, tab.ubound());
    int i = 0;
    for (int r = 1; r <= letzte; ++r) {
        const float z = tab(r).Zeit;
        if (jobRowEmpty(z))
            break;
        // The lowest due row wins, not the earliest time: at 1000, with row 2 due at 999 and row 3
        // at 998, row 2 is taken and row 3 waits for the next pass.
        if (jobRowPending(z) && Auftrag_Faellig(z, Jetzt)) {
            i = r;
            break;
        }
    }
    if (i > 0) {
        const int16_t k = tab(i).KontNr;
        const int16_t s = tab(i).NeuStat;
        if (k < 1 || k > highestContact()) {
            ausserhalb(i, k);
        } else {
            g.Akt_KontNr = k;
            // State 3 is the OCCUPIED event; any other state is treated as FREE.
            if (s == 3) {
                belegt(i, k, s, Jetzt);
            } else {
                // The event was put off, so its row must stay. Returning here also leaves row 0
                // filled, which keeps the table being searched in the next passes.
                if (!freiTeilEins(i, k, Jetzt))
                    return;
                freiTeilZwei(i, k, s, Jetzt);
            }
        }
        // Step 8.
        if (naechsteZeileLeer(g.Zeitauftrag_Tab, i))
            g.Zeitauftrag_Tab(i).Zeit = EmptyJobTime;
        // Row 0 is emptied so that the time of the event just handled does not linger there; the
        // call below then sets it from the remaining rows.
        g.Zeitauftrag_Tab(0).Zeit = EmptyJobTime;
    }
    // Step 9.
    zeileNullSenken(g.Zeitauftrag_Tab, g.Max_KontNr, Jetzt);
}

} // namespace kvl
