#include "kvl2001/files/files_data.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/service_data.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/file_table.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

// Opens LadeDatei as file number 1 for output, lets schreiben fill it and
// closes it, which puts the new text in place of the old file. File number
// 1 is thrown away first rather than closed: after a failed attempt it
// holds the unfinished text, which must never replace the last good file.
template <class Schreiben>
void speichern(const QString& pfad, Schreiben schreiben)
{
    vb::files().abandon(1);
    D().LadeDatei = pfad;
    vb::files().open(D().LadeDatei, vb::OpenMode::Output, 1);
    schreiben();
    vb::files().close(1);
}

} // namespace

void Anlage_Sichern(int16_t& modus, int16_t& slot, int16_t& antwort)
{
    Glob& g = G();
    const vb::Trap trap{
        [&antwort](const vb::VbError& fehler, int) {
            Fehler_Melden(static_cast<int16_t>(fehler.number()), 0, vb::vbRetryCancel,
                          Txt().Datei + QLatin1Char(' ') + Txt().Ausgabe + QLatin1Char(' ') + D().LadeDatei,
                          antwort);
            return static_cast<int>(antwort);
        },
        [] {
            vb::files().abandon(1);
            frmKVL().setMousePointer(vbDefault);
        },
    };
    // Retry runs the failing step again; the writing step is the whole save.
    vb::runSteps(trap, {
        [] { frmKVL().setMousePointer(vbHourglass); },
        [&] {
            if (modus == 0)
                speichern(FD().AnlagePfad, [] { Anlage_Schreiben(); });
            else if (modus == 1)
                speichern(g.Fpl_Dateien(slot), [&] {
                    int16_t m = 1;
                    int16_t f = 0;
                    Fahrplan_Schreiben(m, slot, f);
                });
        },
        [] { frmKVL().setMousePointer(vbDefault); },
    });
}

} // namespace kvl
