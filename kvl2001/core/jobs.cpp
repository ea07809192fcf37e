/*
 * Files timed jobs into the contact and accessory tables and empties all three job tables, the
 * loco one included. Both writers build a row from their arguments and pass it to fileJobTrapped,
 * which lowers row 0, then stores the row, and hands errors and full tables to the two hooks. The
 * clearing routines walk up from row 0 and stop at the first empty row, so they rely on the empty
 * rows lying together at the top.
 */
#include "kvl2001/core/jobs.h"

#include "kvl2001/core/globals.h"
#include "platform/error_trap.h"

namespace kvl {

namespace {

// The writers trap run-time errors: lowering row 0 and filing the row are the
// two steps that Retry repeats and Ignore skips.
template <class Satz>
void fileJobTrapped(vb::Table<Satz>& tab, int limit, const Satz& job, const QString& ort, int16_t position,
                    const QString& tabelle, int16_t nr)
{
    vb::Trap trap;
    trap.report = [&](const vb::VbError& fehler, int) -> int {
        FehlerBoxHook& box = jobsFehlerBox();
        if (!box)
            throw fehler;
        int16_t antwort = 0;
        box(ort, position, fehler, antwort);
        return antwort;
    };
    // Row 0 goes first: left lowered for a job that finds no room, it is merely earlier than
    // necessary, whereas a stored job due before row 0 would break the table's rule.
    vb::runSteps(trap, {
        [&] { lowerJobRowZero(tab, job.Zeit); },
        [&] {
            if (storeJobRow(tab, limit, job) == 0)
                if (const TabelleVollHook& voll = jobsTabelleVoll())
                    voll(tabelle, nr, job.Zeit);
        },
    });
}

void clearLocoJob(Lok_Auftrag_Satz& a)
{
    a.Zeit = EmptyJobTime;
    a.LokNr = 0;
    a.Fahrstufe = 0;
    a.Fahrtrichtung = 1;
    a.Licht = 0;
    a.Auftragsart = -1;
}

void clearLocoJobs(Glob& g)
{
    // AnzLokAuftrag is computed from MaxLok, not from the table's size, so the table's top caps
    // it.
    const int last = std::min<int>(g.AnzLokAuftrag, g.Lok_Auftrag_Tab.ubound());
    for (int i = 0; i <= last; ++i) {
        Lok_Auftrag_Satz& a = g.Lok_Auftrag_Tab[i];
        // Row 0 counts too: 99999 there means nothing is pending and ends the loop before any row
        // is touched.
        if (jobRowEmpty(a.Zeit))
            break;
        clearLocoJob(a);
    }
}

} // namespace

FehlerBoxHook& jobsFehlerBox()
{
    static FehlerBoxHook hook;
    return hook;
}

TabelleVollHook& jobsTabelleVoll()
{
    static TabelleVollHook hook;
    return hook;
}

void Zeitauftrag_Eintragen(int16_t& kontNr, int16_t& neuStat, float& zeit)
{
    Zeitauftrag_Satz job;
    job.Zeit = zeit;
    job.KontNr = kontNr;
    job.NeuStat = neuStat;
    // Max_KontNr can lie above the contact tables; fileJob stops at the table.
    fileJobTrapped(G().Zeitauftrag_Tab, G().Max_KontNr, job, QStringLiteral("Int/Co/I"), 5,
                   QStringLiteral("Zeitauftrag_Tab"), kontNr);
}

void Schaltauftrag_Neu(float& zeit, int16_t magNr, int16_t sollStellung, int16_t& zaehlen)
{
    Schaltauftrag_Satz job;
    job.Zeit = zeit;
    job.MagNr = magNr;
    job.SollStellung = sollStellung;
    job.Zaehlen = zaehlen;
    fileJobTrapped(G().Schaltauftrag_Tab, G().MaxMag, job, QStringLiteral("Int/Ma/I"), 13,
                   QStringLiteral("Schaltauftrag_Tab"), magNr);
}

void LokAuftrag_Init()
{
    Glob& g = G();
    if (g.MaxLok == 0)
        return;
    // The cap keeps the count within 16 bits: 100 locos give 6000, but 547 uncapped would give
    // 32820, above 32767.
    g.AnzLokAuftrag = g.MaxLok > 100 ? int16_t(6000) : static_cast<int16_t>(60 * g.MaxLok);
    clearLocoJobs(g);
}

void Auftraege_Init()
{
    Glob& g = G();

    // Contact events, and the wait entries of the same contacts. Every loop
    // over contact-indexed tables stops at the table's top: Max_KontNr need
    // not be a multiple of 16.
    const int lastKont = std::min<int>(g.Max_KontNr, g.Zeitauftrag_Tab.ubound());
    for (int i = 0; i <= lastKont; ++i) {
        Zeitauftrag_Satz& z = g.Zeitauftrag_Tab[i];
        if (jobRowEmpty(z.Zeit))
            break;
        z = Zeitauftrag_Satz{EmptyJobTime, 0, 0};
        if (g.Kont_Zusatz.contains(i))
            g.Kont_Zusatz[i] = Kont_Zusatz_Satz{0, -1};
    }

    // Uses AnzLokAuftrag as it stands, without recomputing it from MaxLok.
    clearLocoJobs(g);

    const int lastMag = std::min<int>(g.MaxMag, g.Schaltauftrag_Tab.ubound());
    for (int i = 0; i <= lastMag; ++i) {
        Schaltauftrag_Satz& s = g.Schaltauftrag_Tab[i];
        if (jobRowEmpty(s.Zeit))
            break;
        s = Schaltauftrag_Satz{EmptyJobTime, 0, 0, 0};
    }
}

} // namespace kvl
