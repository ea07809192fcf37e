// Compiler block of the condition command F: contact, route, accessory,
// signal, marker, counter, SET variable and model clock.

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Comparison code of markers and counters (v already held in range).
float vergleichsCode(double v, int art)
{
    // Without a comparison sign the value is its own code, meaning equality.
    if (art == 0)
        return static_cast<float>(v);
    // The sign is folded into the value through an offset larger than any value allowed: "<" with
    // 50 gives 100050, ">" with 50 gives 200050. Negative values move away from zero as well, so
    // ">" with -50 gives -200050. Zero takes the negative side: "<" with 0 gives -100000.
    const double versatz = art == u'<' ? 100000.0 : 200000.0;
    return static_cast<float>(v > 0 ? v + versatz : v - versatz);
}

} // namespace

// Field 1 names the kind of thing tested. Each known kind stores its letter in Modus, fills Wert1
// and Wert2 in its own way and builds the text up to the connector, which the shared tail adds. An
// unknown kind, or an unknown state for M and S, returns 13, but the tail still runs, so Befehl
// and Anzeige are set for a faulty line too.
int16_t Fpl_Bedingung_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    z.Befehl = 'F';
    const QString art = f.F1;
    QString text;
    QString verbinder = f.F4;
    int16_t ergebnis = 0;

    if (art == QStringLiteral("K") || art == QStringLiteral("X")) {
        z.Modus = static_cast<int16_t>(art[0].unicode());
        const double n = vb::Val(f.F2);
        if (art == QStringLiteral("K")) {
            z.Wert1 = static_cast<float>(begrenzt<double>(n, 0, g.Max_KontNr));
            text = t.Falls_Kontakt_Nr + vb::Str(z.Wert1);
        } else {
            z.Wert1 = static_cast<float>(std::min<double>(n, g.MaxFst));
            text = t.Falls + QStringLiteral(" ") + t.Fahrstr + QStringLiteral("-") + t.Nr + vb::Str(z.Wert1);
        }
        // Contacts and routes share these letters. B and R both store -1 and differ in wording
        // only, X stores 1, and F, like an unknown letter, leaves Wert2 as it came in.
        const QString c = erstes(f.F3);
        if (c == QStringLiteral("B")) {
            z.Wert2 = -1.0f;
            text += QStringLiteral(" ") + UT(g.Zustand_Texte(1));
        } else if (c == QStringLiteral("F")) {
            text += QStringLiteral(" ") + UT(g.Zustand_Texte(0));
        } else if (c == QStringLiteral("R")) {
            z.Wert2 = -1.0f;
            text += QStringLiteral(" ") + UT(g.MagStell_Texte(40));
        } else if (c == QStringLiteral("X")) {
            z.Wert2 = 1.0f;
            text += QStringLiteral(" gerade Wechsel auf FREI");
        }
    } else if (art == QStringLiteral("M") || art == QStringLiteral("S")) {
        z.Modus = static_cast<int16_t>(art[0].unicode());
        z.Wert1 = static_cast<float>(begrenzt<double>(vb::Val(f.F2), 0, g.MaxMag));
        text = t.Falls + QStringLiteral(" ") + (art == QStringLiteral("M") ? t.Magnet_Nr : t.Signal_Nr) +
               vb::Str(z.Wert1) + QStringLiteral(" = ");
        const QString c = erstes(f.F3);
        // Zero marks a letter that was not recognised; 2, 3 and 4 are the same state numbers the M
        // and S commands store.
        int stellung = 0;
        if (c == QStringLiteral("G"))
            stellung = 2;
        else if (c == QStringLiteral("R"))
            stellung = 3;
        else if (c == QStringLiteral("O") || c == QStringLiteral("S"))
            stellung = 4;
        if (stellung == 0) {
            text += vb::Str(z.Modus) + t.FEHLER;
            ergebnis = 13;
        } else {
            z.Wert2 = static_cast<float>(stellung);
            if (art == QStringLiteral("M"))
                text += UT(g.Zustand_Texte(stellung));
            else
                text += vb::UCase(stellung == 2 ? t.Freie_Fahrt : stellung == 3 ? t.Halt : t.Langsamfahrt);
        }
    } else if (art == QStringLiteral("T")) {
        z.Modus = 'T';
        const double minute = vb::Val(f.F3);
        double stunde = 0;
        int zeichen = 0;
        text = t.Falls + QStringLiteral(" ") + t.Modellzeit;
        // A leading sign is kept as its character code and cut off before the hour is read. "<7"
        // with minute 30 gives Wert1 450 and Wert2 60. Without a sign Wert2 is 0, and the text
        // shows that case as ">=".
        if (f.F2.startsWith(u'<') || f.F2.startsWith(u'>')) {
            zeichen = f.F2[0].unicode();
            stunde = vb::Val(f.F2.mid(1));
            text += QStringLiteral(" ") + f.F2.left(1) + QStringLiteral(" ");
        } else {
            stunde = vb::Val(f.F2);
            text += QStringLiteral(" >= ");
        }
        const int h = vb::CInt(begrenzt(stunde, 0.0, 23.0));
        const int m = vb::CInt(begrenzt(minute, 0.0, 59.0));
        text += zweistellig(h) + QStringLiteral(":") + zweistellig(m);
        z.Wert1 = static_cast<float>(h * 60 + m);
        z.Wert2 = static_cast<float>(zeichen);
        text += QStringLiteral(" ") + t.Uhr_ist;
    } else if (art == QStringLiteral("V")) {
        z.Modus = 'V';
        // The comparison takes a single field here, so the connector stands one field earlier than
        // in the other kinds.
        verbinder = f.F3;
        int zeichen = 0;
        double wert = 0;
        if (f.F2.startsWith(u'<') || f.F2.startsWith(u'>')) {
            zeichen = f.F2[0].unicode();
            wert = vb::Val(f.F2.mid(1));
        } else {
            wert = vb::Val(f.F2);
        }
        // The limit applies after the sign is removed: ">12000" is stored as 9999 with 62, the
        // code of ">", in Wert2.
        z.Wert1 = static_cast<float>(begrenzt(wert, 0.0, 9999.0));
        z.Wert2 = static_cast<float>(zeichen);
        text = t.Falls + QStringLiteral(" ") + t.SET_Variable +
               (zeichen != 0 ? QStringLiteral(" ") + QChar(zeichen) + vb::Str(z.Wert1)
                             : QStringLiteral(" =") + vb::Str(z.Wert1));
    } else if (art == QStringLiteral("D") || art == QStringLiteral("Z")) {
        const bool marker = art == QStringLiteral("D");
        z.Modus = static_cast<int16_t>(art[0].unicode());
        QString op2 = f.F2;
        // Counters are accessories of kind 27, so their numbers end at MaxMag. A number above the
        // limit is replaced in op2, which feeds both the text and Wert1.
        const int grenze = marker ? g.AnzMarker : g.MaxMag;
        if (vb::Val(op2) > grenze)
            op2 = CStr(grenze);
        text = t.Falls + QStringLiteral(" ") + t.Wert + QStringLiteral(" ") + t.von + QStringLiteral(" ") +
               (marker ? t.Marker_Nr : g.Sym_Namen(27) + QStringLiteral("-") + t.Nr) + QStringLiteral(" ");
        z.Wert1 = static_cast<float>(vb::Val(op2));
        // Both upper ends must stay below 100000, the smaller offset in vergleichsCode; otherwise
        // a plain value could be read as a "<" code.
        const double lo = marker ? 0 : -99999;
        const double hi = marker ? 9999 : 99999;
        const QString c = erstes(f.F3);
        if (c == QStringLiteral(">") || c == QStringLiteral("<")) {
            const double v = begrenzt(vb::Val(f.F3.mid(1)), lo, hi);
            text += op2 + QStringLiteral(" ") + c + vb::Str(v);
            z.Wert2 = vergleichsCode(v, c[0].unicode());
        } else if (c == u"U" || c == u"u" || c == u"O" || c == u"o") {
            // The odd and even codes lie above the largest comparison code, 200000 + 99999 =
            // 299999, so they cannot collide with a value.
            z.Wert2 = 300001.0f;
            text += op2 + QStringLiteral(" = ") + t.ungerade;
        } else if (c == u"G" || c == u"g" || c == u"E" || c == u"e") {
            z.Wert2 = 300002.0f;
            text += op2 + QStringLiteral(" = ") + t.gerade;
        } else {
            const double v = begrenzt(vb::Val(f.F3), lo, hi);
            text += op2 + QStringLiteral(" =") + vb::Str(v);
            z.Wert2 = vergleichsCode(v, 0);
        }
    } else {
        ergebnis = 13;
    }

    // The connector is stored as 1 for AND and -1 for OR. Any other content ends the condition
    // with the closing word and leaves Verkn as it came in.
    if (verbinder == QStringLiteral("AND")) {
        z.Verkn = 1;
        z.Anzeige = text + QStringLiteral(" ") + t.UND_Fahrplan_Laden;
    } else if (verbinder == QStringLiteral("OR")) {
        z.Verkn = -1;
        z.Anzeige = text + QStringLiteral(" ") + t.ODER;
    } else {
        z.Anzeige = text + t.dann;
    }
    return ergebnis;
}

} // namespace kvl
