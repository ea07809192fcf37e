#pragma once
// The run-time engine's own run state: the cycle's switching guard, the time
// of the latest feedback evaluation, the CTS state of the 6050 link and the
// accessory being handled. One instance, reached through E(); a
// re-initialisation resets it (Laufzustand_Ruecksetzen).

#include <cstdint>

namespace kvl {

struct Engine_Daten {
    // Clock reading of the last pass that executed a switching job; 0 none.
    float Schaltauftrag_Zeit = 0.0f;
    // Clock reading of the latest feedback evaluation, due time of the
    // OCCUPIED events Kont_Auswerten files.
    float Auswerte_Zeit = 0.0f;

    // CTS of the 6050 link: -1 holding; the time it was lost (0 none); the
    // start of the serial handler's CTS wait. The watchdog's counting passes
    // are the link's CTS_Zaehler, which the interface start clears.
    int16_t CTS_Ok = 0;
    float CTS_Verlustzeit = 0.0f;
    float CTS_Wartebeginn = 0.0f;

    // The accessory and state of the switching job being executed.
    int16_t MagNr = 0;
    int16_t Akt_MagStat = 0;
    // The counter accessory named by the last contact activity.
    int16_t Zaehler_MagNr = 0;

    // A pass of the cycle is under way (a tick meanwhile is skipped).
    bool Takt_Laeuft = false;
};

Engine_Daten& E();
// A fresh instance (tests start from it).
void resetEngineDaten();
// The engine's part of the run-state reset; the pass guard stays as it is,
// since a re-initialisation can run from inside a pass.
void Engine_Laufzustand_Ruecksetzen();

} // namespace kvl
