/*
 * Holds the engine's one run state, built on first use; both resets assign into it, so references
 * from E() stay valid.
 */
#include "kvl2001/engine/engine_data.h"

namespace kvl {

namespace {
Engine_Daten& instanz()
{
    static Engine_Daten daten;
    return daten;
}
} // namespace

Engine_Daten& E() { return instanz(); }

void resetEngineDaten() { instanz() = Engine_Daten{}; }

void Engine_Laufzustand_Ruecksetzen()
{
    const bool laeuft = instanz().Takt_Laeuft;
    instanz() = Engine_Daten{};
    instanz().Takt_Laeuft = laeuft;
}

} // namespace kvl
