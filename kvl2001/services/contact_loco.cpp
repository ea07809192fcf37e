/*
 * Checks run mode and ranges, then runs two trapped steps: remember the contact in Akt_KontNr and
 * pass its position and the loco number to the Magn_Beschriftung hook.
 */
#include "kvl2001/services/contact_loco.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/service_hooks.h"
#include "platform/error_trap.h"

namespace kvl {

void KontLok_Zeigen(int16_t& Lok, int16_t& Kontakt, int16_t& Zeigen)
{
    Glob& g = G();
    if (g.Ablauf_Aktiv == 0)
        return;
    if (Kontakt < g.MinKont || Kontakt > highestContact() || Lok < 0 || Lok > g.MaxLok)
        return;
    vb::Trap trap;
    // The number of the failing step appears in the error box, and the user's answer goes back to
    // runSteps.
    trap.report = [](const vb::VbError& fehler, int schritt) -> int {
        int16_t antwort = 0;
        Fehler_Box(QStringLiteral("Glo/LN/d"), static_cast<int16_t>(schritt), fehler, antwort);
        return antwort;
    };
    vb::runSteps(trap, {
        [&] { g.Akt_KontNr = Kontakt; },
        [&] {
            // Local copies keep the hook from changing the contact record or the caller's
            // arguments.
            const Kont_Satz& k = g.Kont_Tab(Kontakt);
            int16_t art = k.Art, richtung = k.Richtung, modus = Zeigen == -1 ? 2 : 1, nummer = Lok;
            int32_t x = k.X, y = k.Y;
            if (const auto& schreiben = diensteHooks().Magn_Beschriftung)
                schreiben(art, richtung, modus, nummer, x, y);
        },
    });
}

} // namespace kvl
