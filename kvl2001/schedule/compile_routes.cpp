// Compiler block of the route commands X (by number) and Y (number from a
// marker).

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

// Wert1 stores the action as the character code of its letter: 83 for S, 87 for W, 82 for R, 70
// for F. A route or marker number out of range is pulled to the nearest limit.
int16_t Fpl_FSt_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    const bool marker = f.Bef.startsWith(u'Y');
    z.Befehl = marker ? 'Y' : 'X';
    z.Modus = begrenzt<int16_t>(vb::CInt(vb::Val(f.F1)), 0, marker ? g.AnzMarker : g.MaxFst);
    const QString basis = marker ? t.Fahrstrasse + QStringLiteral(" ") + t.via_Marker_Nr + vb::Str(z.Modus)
                                 : t.Fahrstr + QStringLiteral("-") + t.Nr + vb::Str(z.Modus);
    z.Anzeige = basis;
    const QString c = erstes(f.F2);
    // A missing action letter means S.
    if (c.isEmpty() || c == QStringLiteral("S")) {
        z.Wert1 = 83.0f;
        z.Anzeige = basis + QStringLiteral(" ") + t.stellen;
    } else if (c == QStringLiteral("W")) {
        z.Wert1 = 87.0f;
        const QString w = erstes(f.F3);
        const bool gestellt = w == QStringLiteral("R") || w == QStringLiteral("B");
        // What W waits for is again a letter code: R or B gives 82, while anything else, an empty
        // field included, gives 70.
        z.Wert2 = gestellt ? 82.0f : 70.0f;
        z.Anzeige = t.Warten_auf + QStringLiteral(" ") + basis + QStringLiteral(" ") +
                    UT(g.MagStell_Texte(gestellt ? 40 : 39));
    } else if (c == QStringLiteral("R")) {
        z.Wert1 = 82.0f;
        z.Anzeige = t.Reserviere + QStringLiteral(" ") + basis;
    } else if (c == QStringLiteral("F")) {
        z.Wert1 = 70.0f;
        z.Anzeige = t.Freigeben + QStringLiteral(" ") + basis;
    }
    // An unknown action letter is no error: the line keeps its base text and an unchanged Wert1.
    return 0;
}

} // namespace kvl
