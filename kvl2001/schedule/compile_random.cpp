// Compiler blocks of the random command I and the queue command Q.

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_error.h"

#include <algorithm>

namespace kvl {

namespace {

// The slot digit of the line when it names a slot that exists, else 0.
int16_t zielSlot(const FplFelder& f)
{
    // Zero, negative and too large digits all give 0, which the callers take as "no slot named".
    const double d = vb::Val(f.F5);
    return d > 0 && d <= G().AnzFpl ? vb::CInt(d) : int16_t(0);
}

void zufallUebersetzen(FplZeile_Satz& z, const FplFelder& f)
{
    const Texte& t = Txt();
    z.Befehl = 'I';
    // Held within the range of long long first: a larger number still meets
    // the overflow of toInt16, but no undefined conversion on the way.
    const double modus = std::clamp(vb::Int(vb::Val(f.F1)), -1e18, 1e18);
    // The lower bound is narrowed to 16 bits before it is limited: "12000" becomes 9999, but
    // "40000" meets the overflow first. The upper bound below is limited as a double, so there
    // "40000" simply becomes 9999.
    z.Modus = begrenzt<int16_t>(vb::toInt16(static_cast<long long>(modus)), 0, 9999);
    z.Wert1 = static_cast<float>(begrenzt(vb::Int(vb::Val(f.F2)), 0.0, 9999.0));
    z.Anzeige = t.Erzeuge_Zufallszahl_zwischen + QStringLiteral(" ") + CStr(z.Modus) + QStringLiteral(" ") + t.und +
                QStringLiteral(" ") + CStr(z.Wert1) + QStringLiteral(" =>SETVar");
    z.Verkn = zielSlot(f);
    // The digit is shown as typed, but just when the slot exists; otherwise the brackets stay
    // empty.
    z.Anzeige += z.Verkn != 0 ? QStringLiteral("[") + vb::Trim(f.F5) + QStringLiteral("]") : QStringLiteral("[]");
}

void queueUebersetzen(FplZeile_Satz& z, const FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    z.Befehl = 'Q';
    if (f.F1.isEmpty())
        throw vb::VbError(5); // no mode letter to take the code of
    // Modus keeps the character code of the mode letter. It and Verkn are set before the letter is
    // checked, so an unknown letter leaves a Q line without text or values.
    z.Modus = static_cast<int16_t>(f.F1[0].unicode());
    z.Verkn = zielSlot(f);
    if (!QStringLiteral("AEGMPSV").contains(f.F1[0]))
        return;
    double q = vb::Val(f.F2);
    // A queue number outside 0 to Fpl_QueueAnzahl is replaced by 9, not by the nearest limit.
    if (q < 0 || q > g.Fpl_QueueAnzahl)
        q = 9;
    z.Wert1 = static_cast<float>(q);
    QString p = t.Queue_Nr + vb::Str(z.Wert1) + QStringLiteral(" ");
    if (z.Verkn > 0)
        p = QStringLiteral("[") + vb::Trim(f.F5) + QStringLiteral(":]") + p;
    const QChar art = f.F1[0];
    double v = 0;
    // M and V take no number, so F3 is ignored for them and Wert2 stays as it came in.
    if (art != u'M' && art != u'V') {
        v = vb::Val(f.F3);
        if (art == u'G' || art == u'S') {
            // Out-of-range values fall to 0 instead of the nearest limit. G and S have just an
            // upper bound, since S needs negative numbers to step backwards; P allows -9999 to
            // 9999, A and E allow 0 to 9999. "P" with 12000 therefore adds 0.
            if (v > g.Fpl_QueueLaenge)
                v = 0;
        } else if (art == u'P') {
            if (v < -9999 || v > 9999)
                v = 0;
        } else if (v < 0 || v > 9999) {
            v = 0;
        }
        z.Wert2 = static_cast<float>(v);
    }
    const QString wert = vb::Str(z.Wert2);
    switch (art.unicode()) {
    case u'A':
        z.Anzeige = p + t.Feldanfang_auf_Wert + wert;
        break;
    case u'E':
        z.Anzeige = p + t.naechstes_Feld_auf_Wert + wert;
        break;
    case u'G':
        z.Anzeige = p + vb::LCase(t.Gehe_zu) + t.Feld + QStringLiteral(" ") + t.Nr + wert;
        break;
    case u'M':
        z.Anzeige = p + QStringLiteral("Move ") + t.SET_Variable + QStringLiteral(" => ") + t.akt + QStringLiteral(" ") +
                    t.Feld;
        break;
    case u'P':
        z.Anzeige = p + t.addiere + QStringLiteral(" ") + wert;
        break;
    case u'S':
        // One text supplies both halves, its first 4 and last 9 characters, with the number set
        // between them; a translation has to keep these lengths.
        z.Anzeige = p + vb::Left(t.Step_n_Feld_er, 4) + vb::Str(std::abs(z.Wert2)) + vb::Right(t.Step_n_Feld_er, 9) +
                    QStringLiteral(" ") + (z.Wert2 >= 0 ? t.vorwaerts : t.rueckwaerts);
        break;
    // Only V gets here, because the letter check above let seven letters through and six have
    // their own case.
    default:
        z.Anzeige = p + t.Wert_akt_Feld_SET_Variable;
        break;
    }
}

} // namespace

int16_t Fpl_Zufall_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    if (f.Bef.startsWith(u'I'))
        zufallUebersetzen(z, f);
    else
        queueUebersetzen(z, f);
    return 0;
}

} // namespace kvl
