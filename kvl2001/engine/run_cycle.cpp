/*
 * Drives one timer tick of the running operation: the timer is stopped, stale hold times are
 * cleared, and the job steps run in a fixed order, all with the one clock value read at the start.
 * A flag in the shared engine data keeps a tick that arrives during a wait from starting a second
 * pass. An error escaping a step is reported with that step's number, and the pass still ends by
 * restarting the timer.
 */
#include "kvl2001/engine/run_cycle.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/engine/due_times.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/error_handler.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

#include <algorithm>

namespace kvl {

namespace {

constexpr float EineStunde = 3600.0f;

// 0 means no time is set, so it never counts as old; a lag of exactly 3600 s does not count yet.
bool lange_vorbei(float zeit, float jetzt)
{
    const float rueckstand = Zeit_Rueckstand(zeit, jetzt);
    return zeit > 0.0f && rueckstand > EineStunde;
}

void ereignisseLaufenLassen()
{
    if (const auto& doEvents = drawingHooks().DoEvents)
        doEvents();
}

// Ends the pass as its step 7 does.
void passEnde(int schwelle)
{
    FrmKVL& f = frmKVL();
    f.trfCom.setRThreshold(schwelle);
    ereignisseLaufenLassen();
    f.trmTimer1.setEnabled(true);
}

} // namespace

void Alte_Zeiten_Loeschen(float Jetzt)
{
    Glob& g = G();
    const int letzterKont = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int k = 1; k <= letzterKont; ++k) {
        Kont_Satz& kont = g.Kont_Tab(k);
        if (kont.SperrEnde < SperrEnde_Magnet && lange_vorbei(kont.SperrEnde, Jetzt))
            kont.SperrEnde = 0.0f;
    }
    const int letzteLok = std::min<int>(g.MaxLok, g.Lok_Tab.ubound());
    for (int l = 0; l <= letzteLok; ++l) {
        Lok_Satz& lok = g.Lok_Tab(l);
        if (lange_vorbei(lok.AuftragEnde, Jetzt))
            lok.AuftragEnde = 0.0f;
        // Fkt_Zeit has its own upper bound, so it is checked apart from Lok_Tab's.
        if (l <= g.Fkt_Zeit.ubound() && lange_vorbei(g.Fkt_Zeit(l), Jetzt))
            g.Fkt_Zeit(l) = 0.0f;
    }
}

void frmKVL_trmTimer1_Timer()
{
    if (E().Takt_Laeuft)
        return;
    E().Takt_Laeuft = true;
    // Clears the flag on each way out, early return included. It is created after the nesting
    // test, so a skipped tick leaves the outer pass's flag alone.
    struct Freigabe {
        ~Freigabe() { E().Takt_Laeuft = false; }
    } freigabe;
    FrmKVL& f = frmKVL();

    // Step 1.
    f.trmTimer1.setEnabled(false);
    const int schwelle = f.trfCom.rThreshold();
    const float jetzt = vb::Timer();

    int schritt = 1;
    try {
        Alte_Zeiten_Loeschen(jetzt);
        schritt = 2;
        Schaltauftraege_Abarbeiten(jetzt);
        schritt = 3;
        Lokauftraege_Abarbeiten(jetzt);
        schritt = 4;
        Kontaktereignis_Abarbeiten(jetzt);
        schritt = 6;
        // Leaving here keeps the timer off and does not write the threshold back.
        if (!Verbindungsschritt(jetzt))
            return;
    } catch (const vb::VbError& fehler) {
        // No trap of the pass's callees took it: reported, and the pass
        // ends as its last step would.
        Fehler_Melden(static_cast<int16_t>(fehler.number()), static_cast<int16_t>(schritt), 2,
                      QStringLiteral("trmTimer1"), G().Antwort);
    }
    // Step 7.
    passEnde(schwelle);
}

} // namespace kvl
