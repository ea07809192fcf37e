/*
 * Runs the FREE block of a contact as a list of steps under one error trap: checks first, then
 * sound, accessory, routes, markers and the loco command. A check that fails leaves through
 * fertig, which ends the whole run and not just its step. FSt_SchZ carries a time from the route
 * steps to the loco step and is set back to zero at the end.
 */
#include "kvl2001/engine/free_activities.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/block_time.h"
#include "kvl2001/engine/block_activities.h"
#include "kvl2001/engine/loco_activity.h"
#include "kvl2001/services/error_handler.h"
#include "platform/error_trap.h"
#include "platform/vb_clock.h"

namespace kvl {

namespace {

[[noreturn]] void fertig()
{
    G().FSt_SchZ = 0.0f;
    vb::exitRoutine();
}

const Kont_Aktion& block(int16_t k) { return G().Kont_Tab(k).Frei; }

} // namespace

bool Kont_Aktivitaeten_Frei(int16_t Kontakt, int16_t Modus)
{
    const int16_t k = Kontakt;
    float t1 = 0.0f;
    bool zurueckgestellt = false;
    const std::vector<vb::TrapStep> schritte = {
        [&] {
            // The steps can run again from the first one after an error, so a deferral from the
            // broken run must not survive.
            zurueckgestellt = false;
            if (k < G().MinKont || k > highestContact())
                fertig();
        },
        [&] {
            t1 = vb::Timer();
            if (!Sperrzeit_Abgelaufen(G().Kont_Tab(k).SperrEnde))
                fertig();
        },
        [&] {
            if (G().Kont_Tab(k).Gesperrt == -1)
                fertig();
        },
        [&] { Uhrkontakt_Schalten(k); },
        [&] {
            // Under schedule control the clock contact above is still switched, but nothing more.
            if (G().Fpl_Betrieb == 1)
                fertig();
        },
        [&] {
            if (Modus != 4 && !Pruefkontakt_Erfuellt(k)) {
                zurueckgestellt = true;
                fertig();
            }
        },
        [&] {
            if (!Sonderlok_Passt(k))
                fertig();
        },
        [&] { Akt_Ton(block(k)); },
        [&] { Akt_Magnet(block(k), Block::Frei); },
        [&] { G().FSt_SchZ = 0.0f; },
        [&] { Akt_Fahrstrasse(block(k).FStNr1, block(k).FStAktion1); },
        [&] {
            // A time left by the first route moves on by 0.1 before the second, 36000.0 to
            // 36000.1; zero means none and stays.
            if (G().FSt_SchZ > 0.0f)
                G().FSt_SchZ += 0.1f;
        },
        [&] { Akt_Fahrstrasse(block(k).FStNr2, block(k).FStAktion2); },
        [&] { Akt_Marker_Setzen(block(k)); },
        [&] { Akt_Marker_Fahrstrasse(block(k)); },
        [&] { Akt_Marker_Loeschen(block(k)); },
        [&] { Lok_Aktivitaet(k, Block::Frei, t1); },
        [] { G().FSt_SchZ = 0.0f; },
    };
    const vb::TrapReport bericht = [](const vb::VbError& f, int) {
        int16_t antwort = 0;
        Fehler_Box(QStringLiteral("Int/Bfr/T"), 7, f, antwort);
        return static_cast<int>(antwort);
    };
    vb::runSteps(vb::Trap{bericht, [] { G().FSt_SchZ = 0.0f; }, vb::RetryFrom::FirstStep}, schritte);
    return zurueckgestellt;
}

} // namespace kvl
