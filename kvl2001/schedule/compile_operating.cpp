// Compiler block of the operating lines "/": trace switch T, information I
// and message M. Their case is kept; the text of I and M is cut from the
// line by position.

#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

int16_t Fpl_Bedienung_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    const Texte& t = Txt();
    z.Befehl = '/';
    if (f.F1 == QStringLiteral("T")) {
        z.Modus = 'T';
        if (f.F2.startsWith(u'1')) {
            z.Wert1 = -1.0f;
            z.Anzeige = QStringLiteral("TRACE ") + t.einschalten + QStringLiteral("!");
        } else if (f.F2.startsWith(u'0')) {
            z.Anzeige = QStringLiteral("TRACE ") + t.ausschalten + QStringLiteral("!");
        } else {
            return 13;
        }
        return 0;
    }
    const QString text = vb::Trim(vb::Mid(vb::Trim(f.Zeile), 6));
    if (f.F1 == QStringLiteral("I")) {
        z.Modus = 'I';
        z.Anzeige = QStringLiteral("INFO: ") + text;
        return 0;
    }
    if (f.F1 == QStringLiteral("M")) {
        z.Modus = 'M';
        z.Anzeige = vb::UCase(vb::Left(t.Meldung_beantwortet, 7)) + QStringLiteral(": ") + text;
        return 0;
    }
    return 13;
}

} // namespace kvl
