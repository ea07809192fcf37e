// Compiler blocks of the delay Z and the sound P.

#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

int16_t Fpl_Verzoegerung_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    const Texte& t = Txt();
    if (f.Bef.startsWith(u'Z')) {
        z.Befehl = 'Z';
        z.Modus = begrenzt<int16_t>(vb::CInt(vb::Val(f.F1)), 0, 999);
        const QString s = CStr(z.Modus);
        const QString sekunden = z.Modus > 9 ? s.left(s.size() - 1) + u',' + s.right(1) : QStringLiteral("0,") + s;
        z.Anzeige = t.Zeitverzoegerung + QStringLiteral(" ") + sekunden + QStringLiteral(" ") + vb::Left(t.Sekunde_n, 3) +
                    QStringLiteral(".");
        return 0;
    }
    z.Befehl = 'P';
    // A field above "99" or not above "0" (compared as text) names a file.
    if (f.F1 > QStringLiteral("99") || f.F1 <= QStringLiteral("0")) {
        z.Modus = 0;
        z.Anzeige = vb::Left(t.Sound_Geraeusch_Nr, t.Sound_Geraeusch_Nr.size() - 4) + QStringLiteral(": ") + f.F1;
    } else {
        z.Modus = vb::CInt(vb::Val(f.F1));
        z.Anzeige = t.Sound_Geraeusch_Nr + QStringLiteral(" ") + f.F1;
    }
    return 0;
}

} // namespace kvl
