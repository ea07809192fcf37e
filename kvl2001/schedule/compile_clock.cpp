// Compiler block of the model-clock command T.

#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

// Turns a T line into a model-clock time and an action chosen by field 3: S sets the clock, H
// stops it, anything else waits for the time. Hours and minutes are limited to 0 to 23 and 0 to
// 59, so no input gives a fault.
int16_t Fpl_Uhr_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    const Texte& t = Txt();
    z.Befehl = 'T';
    const int16_t h = begrenzt<int16_t>(vb::CInt(vb::Val(f.F1)), 0, 23);
    const double m = begrenzt(vb::Val(f.F2), 0.0, 59.0);
    const QString zeit = t.Modellzeit + (h < 10 ? QStringLiteral(" 0") + CStr(h) : vb::Str(h)) +
                         (m < 10 ? QStringLiteral(":0") : QStringLiteral(":")) + CStr(static_cast<float>(m));
    // Minutes since midnight: 14 and 30 give 870.
    z.Modus = vb::CInt(h * 60 + m);
    z.Wert1 = 0.0f;
    const QString art = vb::UCase(erstes(f.F3));
    if (art == QStringLiteral("S")) {
        // The character code of S, as 72 below is that of H.
        z.Wert2 = 83.0f;
        z.Anzeige = t.Stellen_auf + zeit + QStringLiteral(" ") + t.Uhr;
    } else if (art == QStringLiteral("H")) {
        z.Wert2 = 72.0f;
        z.Anzeige = zeit + t.Uhr + QStringLiteral(" ") + t.anhalten;
    } else {
        z.Wert2 = 0.0f;
        z.Anzeige = zeit + QStringLiteral(" ") + t.Uhr + t.abwarten;
    }
    return 0;
}

} // namespace kvl
