/*
 * Fills the hook tables of the main window and the schedules with engine functions; a lambda
 * stands between where the hook passes its arguments differently.
 */
#include "kvl2001/app/connect_run_commands.h"

#include "kvl2001/engine/accessory_reports.h"
#include "kvl2001/engine/home_position.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/engine/model_clock.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/schedule/schedule_hooks.h"
#include "kvl2001/services/clock_entries.h"

namespace kvl {

void Laufbefehle_Verbinden()
{
    MainWindowHooks& m = mainWindowHooks();
    m.Grundstellung_Schalten = [](const QString& art, int16_t modus) {
        // The hook's text is const, so the engine function works on a local copy, and nothing it
        // writes there reaches the caller.
        QString a = art;
        Grundstellung_Schalten(a, modus);
    };
    m.Magn_Update = Magn_Update;
    m.Anlage_Update = Anlage_Update;
    m.Magn_Status_Abfrage = Magn_Status_Abfrage;
    // FD() is read at each call, not at wiring, so the current model time and repeat value are
    // used; i goes by reference and can carry a result back.
    m.UhrSt_naechste = [](int16_t& i) { UhrSt_naechste(i, FD().Modellzeit, FD().UhrSt_Wiederh); };
    m.Modellzeit_Tick = frmKVL_trmModellZeit_Timer;
    // The keys pass the loco's light word as the third argument.
    m.Lok_Befehl = [](int16_t lok, int16_t geschw, int16_t licht, int16_t wert, int16_t wechsel, int16_t anzeige,
                      float start) { Lok_Befehl(lok, geschw, licht, wert, wechsel, anzeige, start); };

    // Assigned without adapters, so the engine's parameter lists must stay compatible with these
    // hooks.
    ScheduleHooks& s = scheduleHooks();
    s.Lok_Befehl = Lok_Befehl;
    s.Grundstellung_Schalten = Grundstellung_Schalten;
}

} // namespace kvl
