#pragma once
// Calls of the run-time cycle and the feedback evaluation into the parts of
// the engine and the panel that are built after them: accessory switching,
// lock contacts, counters, the contact activities, the direction arrows and
// the throttle panel. Each does nothing until its owner connects it.

#include <cstdint>
#include <functional>

namespace kvl {

struct EngineHooks {
    // Switches the accessory into the state; false when it refused the job
    // (message 26025), so the cycle neither stores the state nor sets the
    // lock contacts. Unconnected: accepted, nothing sent.
    std::function<bool(int16_t MagNr, int16_t Stellung)> Magn_Schalten;
    std::function<void(int16_t MagNr, int16_t Stellung)> Magn_SperrKont_Setzen;
    std::function<void(int16_t MagNr, int16_t Stellung)> Zaehler_Pruefen;

    // The contact's OCCUPIED activities (mode 0 from the cycle, 4 for a
    // waiting entry) and its FREE activities.
    std::function<void(int16_t KontNr, int16_t Modus)> Kont_Aktivitaeten;
    std::function<void(int16_t KontNr, int16_t Modus)> Kont_Aktivitaeten_Frei;

    // The direction arrows bound to a loco, the loco bar and the throttle.
    std::function<void(int16_t LokNr, int16_t Richtung)> Richtungspfeile_Lok;
    std::function<void(int16_t LokNr, int16_t Fahrstufe, int16_t Richtung)> Lokleiste_Stand;
    std::function<void(int16_t Fahrstufe)> Fahrpult_Anzeigen;

    // The link's loco commands and the XpressNet feedback request, connected
    // by Engine_Verbinden once the link has them.
    std::function<void(int16_t Lok, int16_t Fahrstufe, int16_t Richtung, int16_t Licht, int16_t& Randstufe,
                       int16_t& Bremsen)>
        Lok_Fahren;
    std::function<void(int16_t& Lok, int16_t& Funktion)> Lok_Funktion;
    std::function<void(int16_t KontNr)> Lenz_RM_Anfrage;
};

EngineHooks& engineHooks();
// Disconnects every hook (tests start from it).
void resetEngineHooks();

} // namespace kvl
