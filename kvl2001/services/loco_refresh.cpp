/*
 * Switches the main window's refresh timer by whether an accessory follows a polled loco, checking
 * one given loco first and then scanning the accessories.
 */
#include "kvl2001/services/loco_refresh.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"

#include <algorithm>

namespace kvl {

namespace {

bool abgefragt(int16_t lok)
{
    const auto& g = G();
    return lok >= 0 && lok <= g.Lok_Tab.ubound() && g.Lok_Tab(lok).Abfragen == -1;
}

} // namespace

void PrLok_Timer(int16_t& Lok)
{
    const auto& g = G();
    // Without these conditions the timer keeps its present state; it is not switched off here.
    if (g.DigSysNr < 7 || g.ComPortNr == 0 || g.Ablauf_Aktiv == 0)
        return;
    vb::Control& timer = frmKVL().trmPrLok;
    const int16_t letzter = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
    if (Lok != -1) {
        for (int m = 1; m <= letzter; ++m) {
            if (g.Mag_Tab(m).RichtungsLok == Lok && abgefragt(Lok)) {
                timer.setEnabled(true);
                return;
            }
        }
    }
    // Also reached when the given loco gave no match, since another accessory may still need the
    // timer.
    bool gefunden = false;
    for (int m = 1; m <= letzter && !gefunden; ++m) {
        const int16_t lok = g.Mag_Tab(m).RichtungsLok;
        gefunden = lok > 0 && abgefragt(lok);
    }
    timer.setEnabled(gefunden);
}

} // namespace kvl
