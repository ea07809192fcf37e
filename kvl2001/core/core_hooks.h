#pragma once
// Calls from the core into subsystems that are built on top of it. Each hook
// does nothing until the owning subsystem connects it at program start.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvl {

struct CoreHooks {
    // Empties the layout (mode, answer), called by Initialize.
    std::function<void(int16_t& Modus, int16_t& Antwort)> Anlage_Neu;

    // The central error handler: code, place, button set, text, answer.
    std::function<void(int16_t Code, int16_t Ort, int16_t Knoepfe, const QString& Text, int16_t& Antwort)>
        Fehler_Melden;

    // Ends the program after a start-up error that was neither retried nor
    // ignored.
    std::function<void()> Programm_Beenden;

    // Run-state resets of the other subsystems' data, run by Initialize
    // together with the reset of the global data.
    std::vector<std::function<void()>> Laufzustand_Ruecksetzen;
};

CoreHooks& coreHooks();

// Disconnects every hook (tests start from it).
void resetCoreHooks();

} // namespace kvl
