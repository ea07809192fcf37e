// Compiler block of the load command N. A missing file or a slot digit
// beyond the slots turns the line into a message line instead of failing
// the load of the schedule that holds it.

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_paths.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"
#include "platform/rare32.h"

namespace kvl {

int16_t Fpl_Laden_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    const QString ziffer = vb::Trim(f.F5);
    const double slot = vb::Val(ziffer);
    if (slot > g.AnzFpl) {
        z.Befehl = '/';
        z.Modus = 'M';
        z.Anzeige = QStringLiteral(" * ") + t.LADE_FEHLER + QStringLiteral(" N * ") + ziffer + QStringLiteral(" (> max. ") +
                    t.Wert + QStringLiteral(")");
        return 0;
    }
    const QString datei = vb::Trim(f.F1);
    const QString pfad = Fpl_Pfad(datei, g.Fpl_Dateien(f.Slot));
    if (datei.isEmpty() || vb::Exist(pfad) == 0) {
        z.Befehl = '/';
        z.Modus = 'M';
        z.Anzeige = QStringLiteral(" * ") + t.LADE_FEHLER + QStringLiteral(" ") + t.Datei + QStringLiteral(" ") + datei +
                    QStringLiteral(" ") + t.fehlt;
        return 0;
    }
    z.Befehl = 'N';
    const QString start = f.F2.isEmpty() ? QStringLiteral("1") : f.F2;
    if (slot >= 1)
        z.Verkn = vb::CInt(slot);
    z.Anzeige = t.Laden + QStringLiteral(": ") + datei + QStringLiteral("  (") +
                (slot >= 1 ? ziffer + QStringLiteral(":") : QString()) + start + QStringLiteral(")");
    FplLadeZiel ziel;
    ziel.Datei = pfad;
    if (!f.F3.isEmpty()) {
        z.Modus = -1;
        z.Anzeige += QStringLiteral(" St-Fpl:") + f.F3;
        ziel.Marke = f.F3;
    } else {
        const int16_t zeile = vb::CInt(vb::Val(start) - 1);
        z.Modus = zeile > g.MaxFplBef - 1 || zeile < 0 ? int16_t(0) : zeile;
    }
    FL().LadeZiele.insert(f.Index, ziel);
    return 0;
}

} // namespace kvl
