#pragma once
// Calls of the run-time cycle and the feedback evaluation into the parts of
// the engine that are built after them: accessory switching, lock contacts,
// counters and the contact activities. Each does nothing until its owner
// connects it. (The direction arrows, the loco bar and the throttle panel
// are the link's hooks, link_hooks.h, which the cycle calls as well.)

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
    // waiting entry) and its FREE activities; the latter answers true when
    // its check contact deferred the block (the caller keeps the mark).
    std::function<void(int16_t KontNr, int16_t Modus)> Kont_Aktivitaeten;
    std::function<bool(int16_t KontNr, int16_t Modus)> Kont_Aktivitaeten_Frei;

    // The loco command of the contact's OCCUPIED block (Frei false) or FREE
    // block, started at FSt_SchZ; t1 is the time the activities started.
    std::function<void(int16_t KontNr, bool Frei, float t1)> Lok_Aktivitaet;

    // Shows the model-clock dialog frmUhr, modal or modeless (its window
    // connects it). Unconnected: nothing is shown.
    std::function<void(bool Modal)> frmUhr_Zeigen;

};

EngineHooks& engineHooks();
// Disconnects every hook (tests start from it).
void resetEngineHooks();

} // namespace kvl
