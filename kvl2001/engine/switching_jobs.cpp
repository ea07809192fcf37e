// Step 2 of the cycle: every due switching job.

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/job_rows.h"
#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/services/waits.h"

namespace kvl {

namespace {

bool schalten(int16_t magNr, int16_t stellung)
{
    const auto& magnSchalten = engineHooks().Magn_Schalten;
    return magnSchalten ? magnSchalten(magNr, stellung) : true;
}

void ausfuehren(int j, float jetzt)
{
    Glob& g = G();
    Engine_Daten& e = E();
    e.MagNr = g.Schaltauftrag_Tab(j).MagNr;
    e.Akt_MagStat = g.Schaltauftrag_Tab(j).SollStellung;
    const int16_t magNr = e.MagNr;
    const int16_t stellung = e.Akt_MagStat;
    const bool angenommen = schalten(magNr, stellung);
    Schaltauftrag_Satz& s = g.Schaltauftrag_Tab(j);
    s.Zeit = Auftrag_Erledigt(s.Zeit);
    // A job the switching refused neither stores its state nor locks contacts.
    if (angenommen) {
        g.Mag_Tab(magNr).Stellung = stellung;
        if (const auto& sperren = engineHooks().Magn_SperrKont_Setzen)
            sperren(magNr, stellung);
    }
    if (g.Schaltauftrag_Tab(j).Zaehlen == -1) {
        if (const auto& pruefen = engineHooks().Zaehler_Pruefen)
            pruefen(magNr, stellung);
    }
    g.Schaltauftrag_Tab(j).Zaehlen = 0;
    e.Schaltauftrag_Zeit = jetzt;
}

} // namespace

void Schaltauftraege_Abarbeiten(float Jetzt)
{
    Glob& g = G();
    auto& tab = g.Schaltauftrag_Tab;
    // The guard measures the time since the last switching pass: as elapsed
    // time round midnight it has always come, so midnight never holds
    // switching back.
    if (E().Schaltauftrag_Zeit > 0.0f && Zeit_Vergangen(E().Schaltauftrag_Zeit) < 0.0f)
        return;
    if (jobRowEmpty(tab(0).Zeit))
        return;
    const int letzte = std::min<int>(g.MaxMag, tab.ubound());
    bool ausgefuehrt = false;
    for (int j = 1; j <= letzte; ++j) {
        const float z = tab(j).Zeit;
        if (jobRowEmpty(z))
            break;
        if (!jobRowPending(z) || !Auftrag_Faellig(z, Jetzt))
            continue;
        ausfuehren(j, Jetzt);
        ausgefuehrt = true;
        if (j == letzte)
            break;
        if (naechsteZeileLeer(tab, j)) {
            tab(0).Zeit = EmptyJobTime;
            break;
        }
    }
    if (ausgefuehrt)
        zeileNullSenken(tab, g.MaxMag, Jetzt);
}

} // namespace kvl
