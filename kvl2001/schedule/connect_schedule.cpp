/*
 * Hooks the schedule engine into the core and file layers, so that they can reset a run, save and
 * restore its position, and load a schedule through callbacks.
 */
#include "kvl2001/schedule/connect_schedule.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/schedule/loader.h"
#include "kvl2001/schedule/schedule_data.h"

namespace kvl {

void Schedule_Verbinden()
{
    // This appends to a list, so a second call would register the reset twice; the hooks below are
    // merely overwritten.
    coreHooks().Laufzustand_Ruecksetzen.push_back(Fpl_Laufzustand_Ruecksetzen);
    // The check point keeps the line and the slot being executed.
    filesHooks().Fpl_Stand = [](int16_t& zeile, int16_t& nr) {
        zeile = FL().Fpl_AktZeile[0];
        nr = FL().Fpl_AktNr;
    };
    filesHooks().Fpl_Stand_Setzen = [](int16_t zeile, int16_t nr) {
        FL().Fpl_AktZeile[0] = zeile;
        FL().Fpl_AktNr = nr;
    };
    filesHooks().Fahrplan_Datei_Einlesen = [](int16_t& slot, int16_t& antwort) { Fahrplan_Datei_Laden(slot, antwort); };
}

} // namespace kvl
