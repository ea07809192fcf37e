// Compiler blocks of the accessory commands M and S, the home position A
// and the marker command D.

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Translates M, S, A and D lines into the record's command, mode and value fields and its display
// text. The entry function picks one of three helpers by the command letter, with M and S sharing
// the default one. Only the marker helper can reject a line, with 13; the others limit numbers or
// fall back to a default form. einzelMagnet tests for types 36 to 39 and affects just the wording
// of an M line, not the stored values.
bool einzelMagnet(const Mag_Satz& m) { return m.Typ >= 36 && m.Typ <= 39; }

// The state letter in field 2 becomes a number in Wert1: G gives 2, R gives 3, O or S gives 4. Any
// other letter leaves Wert1 as it came in.
void magnetUebersetzen(FplZeile_Satz& z, const FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    const bool signal = f.Bef.startsWith(u'S');
    z.Befehl = signal ? 'S' : 'M';
    z.Modus = begrenzt<int16_t>(vb::CInt(vb::Val(f.F1)), 0, g.MaxMag);
    bool einzel = false;
    bool zaehler = false;
    QString text;
    if (signal) {
        text = t.Signal_Nr + vb::Str(z.Modus) + QStringLiteral(" = ");
    } else {
        // The record named on the line, without the bounds above.
        const Mag_Satz& m = g.Mag_Tab(vb::CInt(vb::Val(f.F1)));
        if (einzelMagnet(m)) {
            einzel = true;
            text = t.Einzel_Magnet_mit_1_Eingang + vb::Str(z.Modus) + QStringLiteral(" ");
        } else if (m.Art == 27) {
            // Kind 27 is worded as a counter, and its G and R texts come from entries 14 and 15 in
            // place of 2 and 3.
            zaehler = true;
            text = g.Sym_Namen(27) + QStringLiteral(" ") + t.Nr + vb::Str(z.Modus) + QStringLiteral(" = ");
        } else {
            text = t.Magnet_Nr + vb::Str(z.Modus) + QStringLiteral(" = ");
        }
    }
    const QString c = erstes(f.F2);
    if (c == QStringLiteral("G")) {
        z.Wert1 = 2.0f;
        if (signal) {
            text += UT(t.Freie_Fahrt);
        } else if (einzel) {
            text += t.mit + QStringLiteral(" ") + t.T2_Teil_gruen;
        } else if (zaehler) {
            // A counter's text is complete here; the early return keeps the closing word at the
            // end of the function from being added.
            z.Anzeige = text + UT(g.Zustand_Texte(14));
            return;
        } else {
            text += UT(g.Zustand_Texte(2));
        }
    } else if (c == QStringLiteral("R")) {
        z.Wert1 = 3.0f;
        if (signal) {
            text += UT(t.Halt);
        } else if (einzel) {
            text += t.mit + QStringLiteral(" ") + t.T1_Teil_rot;
        } else if (zaehler) {
            z.Anzeige = text + UT(g.Zustand_Texte(15));
            return;
        } else {
            text += UT(g.Zustand_Texte(3));
        }
    } else if (c == QStringLiteral("O") || c == QStringLiteral("S")) {
        z.Wert1 = 4.0f;
        text += signal ? UT(t.Langsamfahrt) : UT(g.Zustand_Texte(4));
    }
    z.Anzeige = text + QStringLiteral(" ") + t.stellen;
}

// The letter from field 1 limits the command's scope through Modus: M gives 1, C or K gives 2, F
// or R gives 3. Anything else gives 0 with the combined text, so this command has no fault case.
void grundstellungUebersetzen(FplZeile_Satz& z, const FplFelder& f)
{
    const Texte& t = Txt();
    z.Befehl = 'A';
    const QString c = erstes(f.F1);
    if (c == QStringLiteral("M")) {
        z.Modus = 1;
        z.Anzeige = t.Nur_Magnetartikel;
    } else if (c == QStringLiteral("C") || c == QStringLiteral("K")) {
        z.Modus = 2;
        z.Anzeige = t.Nur_Kontakte_Grundstellung;
    } else if (c == QStringLiteral("F") || c == QStringLiteral("R")) {
        z.Modus = 3;
        z.Anzeige = t.Nur_Fahrstrassen_Grundstellung;
    } else {
        z.Modus = 0;
        z.Anzeige = t.Magn_Artikel_Kontakte;
    }
}

int16_t markerUebersetzen(FplZeile_Satz& z, const FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    QString f1 = f.F1;
    if (vb::Val(f1) < 0)
        return 13;
    // The cap is applied to a local copy that feeds both Modus and the text, so the two agree and
    // the field itself is untouched. With 50 markers, 80 becomes 50 in both.
    if (vb::Val(f1) > g.AnzMarker)
        f1 = CStr(g.AnzMarker);
    z.Modus = vb::CInt(vb::Val(f1));
    z.Wert1 = static_cast<float>(begrenzt(vb::Val(f.F2), -99999.0, 99999.0));
    z.Befehl = 'D';
    // The limited value decides the wording: anything but zero defines the marker, zero is shown
    // as deleting it.
    z.Anzeige = z.Wert1 != 0.0f ? t.Definiere_Marker + t.Nr + QStringLiteral(" ") + f1 + QStringLiteral(" ") + t.mit +
                                      QStringLiteral(" ") + t.Wert + QStringLiteral(" ") + vb::Str(z.Wert1)
                                : t.Marker_Nr + QStringLiteral(" ") + f1 + QStringLiteral(" ") + t.loeschen;
    return 0;
}

} // namespace

// Needs a non-empty Bef, since its first character selects the helper.
int16_t Fpl_Magnet_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    switch (f.Bef[0].unicode()) {
    case u'A':
        grundstellungUebersetzen(z, f);
        return 0;
    case u'D':
        return markerUebersetzen(z, f);
    default:
        magnetUebersetzen(z, f);
        return 0;
    }
}

} // namespace kvl
