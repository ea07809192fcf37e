// Compiler blocks of the loco commands L (drive) and C (function).

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Highest speed step for the digital system set in DigSysNr: 14 for numbers 1, 2, 4, 5 and 6, and
// 126 for the rest, 3 included. The B and S branches use it as their limit.
int16_t grenzeStufen()
{
    switch (G().DigSysNr) {
    case 1: case 2: case 4: case 5: case 6:
        return 14;
    default:
        return 126;
    }
}

// "n%" as a share of the highest step, held within 0.01 .. 0.99 (or the
// same below 0 for a lowering).
double anteil(double w)
{
    // "50%" gives 0.5, "100%" gives 0.99 and "0%" gives 0.01, so a percentage does not reach 0 or
    // 1, values that the caller reads as "unchanged" and as one whole step.
    w /= 100.0;
    return w < 0 ? begrenzt(w, -0.99, -0.01) : begrenzt(w, 0.01, 0.99);
}

// Other letters, or an empty field, leave Wert2 and the text as they were.
void licht(FplZeile_Satz& z, const FplFelder& f, QString& text)
{
    const Glob& g = G();
    const Texte& t = Txt();
    const QString c = erstes(vb::Trim(f.F5));
    if (c == QStringLiteral("0") || c == QStringLiteral("A")) {
        z.Wert2 = 1.0f;
        text += QStringLiteral(" ") + t.Licht + QStringLiteral(" ") + vb::UCase(g.MagStell_Texte(36));
    } else if (c == QStringLiteral("1") || c == QStringLiteral("E")) {
        z.Wert2 = -1.0f;
        text += QStringLiteral(" ") + t.Licht + QStringLiteral(" ") + vb::UCase(g.MagStell_Texte(35));
    }
}

// The codes lie above 126, the highest step, so they share Wert1 with plain steps without a clash.
// 0 means that the field names no speed and has to be read as a number.
float standard(const QString& f3)
{
    const QString c = erstes(f3);
    if (c == QStringLiteral("L"))
        return 991.0f;
    if (c == QStringLiteral("M"))
        return 992.0f;
    if (c == QStringLiteral("H"))
        return 993.0f;
    return 0.0f;
}

QString standardText(float code)
{
    const Texte& t = Txt();
    if (code == 991.0f)
        return t.Geschw_langsam;
    if (code == 992.0f)
        return t.Geschw_mittlere;
    if (code == 993.0f)
        return t.Geschw_hohe;
    // Reached with 997, the code the B branch sets for ALT or OLD.
    return t.Geschw_alte_bevor_0;
}

void lokUebersetzen(FplZeile_Satz& z, const FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    z.Befehl = 'L';
    // An out-of-range loco number is pulled to the nearest limit here, whereas the C command
    // refuses it.
    z.Modus = begrenzt<int16_t>(vb::CInt(vb::Val(f.F1)), 0, g.MaxLok);
    QString text = t.Lok_Dru + vb::Str(z.Modus);
    const int16_t lim = grenzeStufen();
    const QString art = erstes(f.F2);

    if (art == QStringLiteral("D") || art == QStringLiteral("U")) {
        // -150 marks the reversal in Wert1, and Verkn tells the direction: -1 for R, 1 for V. With
        // neither letter Verkn keeps its incoming value. Speed and light fields are not read for
        // these lines.
        z.Wert1 = -150.0f;
        text += QStringLiteral(" ") + t.Richtung_umkehren;
        if (f.F3.startsWith(u'R')) {
            z.Verkn = -1;
            text += QStringLiteral(" ") + t.rueckwaerts;
        } else if (f.F3.startsWith(u'V')) {
            z.Verkn = 1;
            text += QStringLiteral(" ") + t.vorwaerts;
        }
        z.Anzeige = text;
        return;
    }

    if (art == QStringLiteral("B")) {
        const QString drei = vb::Left(f.F3, 3);
        double w = 0;
        if (drei == QStringLiteral("ALT") || drei == QStringLiteral("OLD")) {
            w = 997.0;
        } else if (standard(f.F3) != 0.0f) {
            w = standard(f.F3);
        } else {
            w = vb::Val(f.F3);
            // A plain number is held within the step range both ways: with a limit of 14, "20"
            // becomes 14 and "-20" becomes -14.
            w = f.F3.endsWith(u'%') ? anteil(w) : begrenzt<double>(w, -lim, lim);
        }
        // The codes must be tested first, since they would also pass the w >= 1 test below and be
        // stored as steps.
        if (w == 991.0 || w == 992.0 || w == 993.0 || w == 997.0) {
            text += QStringLiteral(" ") + standardText(static_cast<float>(w));
            z.Wert1 = static_cast<float>(w);
        } else if (w >= 0.01 && w <= 0.99) {
            text += QStringLiteral(" ") + t.Geschw_erhoehen_um + QStringLiteral(" ") + f.F3 + QStringLiteral(" ") +
                    t.von + QStringLiteral(" max.");
            // Shares are shifted by 1000 and whole steps multiplied by 1000, so both kinds fit in
            // Wert1: "20%" becomes 1000.2 and "-20%" becomes -1000.2, while "5" becomes 5000 and
            // "-5" becomes -5000.
            z.Wert1 = static_cast<float>(w + 1000.0);
        } else if (w >= -0.99 && w <= -0.01) {
            text += QStringLiteral(" ") + t.Geschw_verringern_um + QStringLiteral(" ") + f.F3 + QStringLiteral(" ") +
                    t.von + QStringLiteral(" max.");
            z.Wert1 = static_cast<float>(w - 1000.0);
        } else if (w >= 1) {
            text += QStringLiteral(" ") + t.Geschw_erhoehen_um + vb::Str(static_cast<float>(std::abs(w)));
            z.Wert1 = static_cast<float>(w * 1000.0);
        } else if (w != 0) {
            text += QStringLiteral(" ") + t.Geschw_verringern_um + vb::Str(static_cast<float>(std::abs(w)));
            z.Wert1 = static_cast<float>(w * 1000.0);
        } else {
            text += QStringLiteral(" ") + t.Geschw_unveraendert;
            // An exact zero, as from an empty field, ends here; "0%" does not, because anteil
            // lifts it to 0.01.
            z.Wert1 = 999.0f;
        }
        licht(z, f, text);
        z.Anzeige = text;
        return;
    }

    bool lichtLesen = false;
    if (art == QStringLiteral("S")) {
        float code = standard(f.F3);
        if (code == 0.0f) {
            double w = vb::Val(f.F3);
            if (f.F3.endsWith(u'%'))
                w = anteil(w);
            // An absolute speed has no negative side, so "-50%" ends as 0, which is the stop.
            code = static_cast<float>(w);
            if (code < 0)
                code = 0;
            if (code > lim)
                code = lim;
        }
        z.Wert1 = code;
        // Here the light field counts only after an F in F4; the B branch reads it without that
        // condition.
        lichtLesen = f.F4.startsWith(u'F');
    }
    // Works from the record, so a line whose letter is none of D, U, B and S is described by the
    // Wert1 it came in with.
    const float code = z.Wert1;
    if (code == 991.0f || code == 992.0f || code == 993.0f)
        text += QStringLiteral(" ") + standardText(code);
    else if (code >= 1)
        text += QStringLiteral(" ") + t.Geschwindigkeit + vb::Str(code);
    else if (code != 0)
        text += QStringLiteral(" ") + t.Geschwindigkeit + QStringLiteral(" ") + f.F3 + QStringLiteral(" ") + t.von +
                QStringLiteral(" max.");
    else
        text += QStringLiteral(" ") + t.anhalten;
    if (lichtLesen)
        licht(z, f, text);
    z.Anzeige = text;
}

void funktionUebersetzen(FplZeile_Satz& z, const FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    z.Befehl = 'C';
    const double lok = vb::Val(f.F1);
    if (lok < 0 || lok > g.MaxLok) {
        // Kept as a C line (so the file keeps it) that does nothing.
        z.Modus = -1;
        return;
    }
    z.Modus = vb::CInt(lok);
    const QString f2 = vb::UCase(vb::Trim(f.F2));
    const QString nummer = f2.startsWith(u'F') ? f2.mid(1) : f2;
    bool taste = false;
    // The number is compared as text, so "F3" and "3" both match key 3, but "03" and "17" match
    // none.
    for (int k = 1; k <= 16 && !taste; ++k)
        taste = nummer == CStr(k);
    QString text;
    if (taste) {
        z.Wert1 = static_cast<float>(vb::Val(nummer));
        text = t.F_Modul_Adr + f.F1 + QStringLiteral("  ") + (f2.startsWith(u'F') ? f2 : QStringLiteral("F") + f2);
    } else if (f2.startsWith(u'P') && f2.size() > 1) {
        const double k = vb::roundHalfEven(vb::Val(f2.mid(1)));
        // Pictures count from 2 to FktBild_Anzahl. A number outside leaves the record with its
        // loco but without value or text.
        if (k <= 1 || k > g.FktBild_Anzahl)
            return;
        // The offset of 100 keeps pictures apart from keys 1 to 16: "P5" is stored as 105.
        z.Wert1 = static_cast<float>(k + 100);
        text = t.F_Modul_Adr + f.F1 + QStringLiteral("  ") + f2 + QStringLiteral("=") +
               g.FktBild_Namen(static_cast<int>(k));
    } else {
        return;
    }
    const QString s = vb::UCase(vb::Trim(f.F3));
    const QString ausloesen = vb::LCase(t.Ausloesen);
    if (s == QStringLiteral("1") || s == QStringLiteral("EIN") || s == QStringLiteral("ON") || s == QStringLiteral("E")) {
        z.Anzeige = text + QStringLiteral(" --> ") + t.EIN + QStringLiteral(" ") + ausloesen;
    } else if (s == QStringLiteral("0") || s == QStringLiteral("AUS") || s == QStringLiteral("OFF") ||
               s == QStringLiteral("A")) {
        z.Anzeige = text + QStringLiteral(" --> ") + t.AUS + QStringLiteral(" ") + ausloesen;
        // The sign carries the state: key 3 switched off is -3, picture 5 switched off is -105. A
        // missing or unknown state keeps the positive value, the same as for EIN; just the text
        // differs.
        z.Wert1 = -z.Wert1;
    } else {
        z.Anzeige = text + QStringLiteral(" ") + ausloesen;
    }
}

} // namespace

int16_t Fpl_Lok_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    // Both branches report 0, so unusable fields do not become a compile error here.
    if (f.Bef.startsWith(u'L'))
        lokUebersetzen(z, f);
    else
        funktionUebersetzen(z, f);
    return 0;
}

} // namespace kvl
