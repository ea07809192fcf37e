// Steps 3 and 5 of the cycle: the loco jobs of the speed ramps, direction
// changes, stops and functions.

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/job_rows.h"
#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/loco_functions.h"
#include "kvl2001/services/small_helpers.h"

#include <cstdlib>

namespace kvl {

namespace {

void zeileLeeren(Lok_Auftrag_Satz& a)
{
    // The row gets a done mark derived from its old time, not the empty mark: the scan stops at
    // the first empty row and would otherwise miss the jobs behind it.
    a.Zeit = Auftrag_Erledigt(a.Zeit);
    a.LokNr = 0;
    a.Fahrstufe = 0;
    a.Fahrtrichtung = 0;
    a.Licht = 0;
    a.Auftragsart = 0;
    a.Anzeigen = 0;
    a.Antwortflag = 0;
}

// Step 3.1: a halted loco drops the jobs before its ramp end; an emergency
// halt drops every job.
bool verdraengt(const Lok_Auftrag_Satz& a)
{
    Glob& g = G();
    if (g.Nothalt_aktiv == -1)
        return true;
    const Lok_Satz& lok = g.Lok_Tab(a.LokNr);
    // With AuftragEnde at 100, a halted loco loses its job for 95 and keeps the one for 105.
    return lok.HaltZeit != 0.0f && Zeit_Spaeter(lok.AuftragEnde, a.Zeit);
}

// The numeric value of the throttle panel's loco caption.
double panelLok() { return Val(frmKVL().lblLokNr.caption()); }

void fahrpult(int16_t fahrstufe)
{
    if (const auto& zeigen = linkHooks().Fahrpult_Anzeigen)
        zeigen(fahrstufe);
}

void anzeigen(int16_t lokNr, int16_t fahrstufe, int16_t richtung)
{
    Glob& g = G();
    const double imPult = panelLok();
    // A loco not in the panel updates only its bar button. For the one in the panel, a negative
    // step is not shown.
    if (imPult != lokNr) {
        if (const auto& leiste = linkHooks().Lokleiste_Stand) {
            int16_t l = lokNr, s = fahrstufe, r = richtung;
            leiste(l, s, r);
        }
    } else if (fahrstufe >= 0) {
        g.AktLokNr = lokNr;
        fahrpult(fahrstufe);
    }
    // The partner's number can carry a sign, so its amount is compared: with DoppelLok -12 and
    // loco 12 in the panel, the panel shows the step of this loco.
    const int16_t partner = g.Lok_Tab(lokNr).DoppelLok;
    if (partner > DoppelLok_Keine && imPult == std::abs(partner) && fahrstufe >= 0) {
        g.AktLokNr = static_cast<int16_t>(std::abs(partner));
        fahrpult(fahrstufe);
    }
}

void fahren(int i)
{
    Glob& g = G();
    Lok_Auftrag_Satz& a = g.Lok_Auftrag_Tab(i);
    const int16_t l = a.LokNr;
    Lok_Satz& lok = g.Lok_Tab(l);
    if (a.Fahrstufe == -1 || a.Auftragsart == -99)
        lok.Fahrstufe = 0;
    // The arrows have to be told before the new direction is stored below, because
    // Richtungspfeile_Lok compares with the old one. The value passed is the stored direction
    // reversed.
    if (lok.Fahrtrichtung != a.Fahrtrichtung) {
        if (const auto& pfeile = linkHooks().Richtungspfeile_Lok) {
            int16_t lokNr = l, x = lok.Fahrtrichtung == -1 ? int16_t(1) : int16_t(-1);
            pfeile(lokNr, x);
        }
    }
    g.Lok_Tab(l).Fahrtrichtung = a.Fahrtrichtung;
    g.Lok_Tab(l).Licht = a.Licht;
    int16_t bremsen = a.Auftragsart == -99 && g.Lok_Tab(l).Soforthalt == -1 ? int16_t(-1) : int16_t(0);
    // The row's values are copied before sending, and everything after the call looks the row up
    // by its index again, so no reference taken earlier is used once the call returns.
    const int16_t fahrstufe = a.Fahrstufe, richtung = a.Fahrtrichtung, licht = a.Licht;
    int16_t randstufe = a.Antwortflag;
    Lok_Fahren(l, fahrstufe, richtung, licht, randstufe, bremsen);
    g.Lok_Auftrag_Tab(i).Antwortflag = randstufe;
    if (g.Lok_Auftrag_Tab(i).Anzeigen == -1)
        anzeigen(l, fahrstufe, richtung);
}

void ausfuehren(int i)
{
    Glob& g = G();
    const int16_t art = g.Lok_Auftrag_Tab(i).Auftragsart;
    // -99 and 99 go out as drive commands; any other kind is itself the function number, with its
    // sign.
    if (art == -99 || art == 99) {
        fahren(i);
    } else {
        int16_t lok = g.Lok_Auftrag_Tab(i).LokNr, f = art;
        Lok_Funktion(lok, f);
    }
    zeileLeeren(g.Lok_Auftrag_Tab(i));
}

} // namespace

void Lokauftraege_Abarbeiten(float Jetzt)
{
    Glob& g = G();
    auto& tab = g.Lok_Auftrag_Tab;
    // An empty row 0 stands for a table without pending jobs and saves the scan.
    if (tab.ubound() < 0 || jobRowEmpty(tab(0).Zeit))
        return;
    const int letzte = std::min<int>(g.AnzLokAuftrag, tab.ubound());
    bool ausgefuehrt = false;
    for (int i = 1; i <= letzte; ++i) {
        const float z = tab(i).Zeit;
        if (jobRowEmpty(z))
            break;
        if (!jobRowPending(z))
            continue;
        // This comes before the due test, so a halted loco's jobs are dropped even when their time
        // is still ahead.
        if (verdraengt(tab(i))) {
            zeileLeeren(tab(i));
            continue;
        }
        if (!Auftrag_Faellig(z, Jetzt))
            continue;
        ausfuehren(i);
        ausgefuehrt = true;
    }
    if (!ausgefuehrt)
        return;

    // Step 5: row 0 marks the most overdue pending row; with none left the
    // table is emptied.
    tab(0).Zeit = EmptyJobTime;
    zeileNullSenken(tab, g.AnzLokAuftrag, Jetzt);
    if (!jobRowEmpty(tab(0).Zeit))
        return;
    // Done rows are not empty rows, so each is set back to empty until the first one that already
    // is; the table then starts afresh at row 1.
    for (int i = 1; i <= letzte && !jobRowEmpty(tab(i).Zeit); ++i)
        tab(i).Zeit = EmptyJobTime;
}

} // namespace kvl
