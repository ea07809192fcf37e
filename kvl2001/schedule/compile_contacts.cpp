// Compiler blocks of the contact commands B (set), K (wait) and H (loco on
// a contact into a SET variable).

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

// Compiles the three contact commands. H keeps the source contact in Modus and the target slot in
// Wert1, and returns early. B and K share the contact number and the state letter, then part: B
// may add a loco number, K a connector. No path returns a fault; contact numbers are limited, and
// unknown letters leave their field as it came in.
int16_t Fpl_Kontakt_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    const QChar bef = f.Bef[0];
    z.Befehl = static_cast<int16_t>(bef.unicode());

    if (bef == u'H') {
        if (f.F1.startsWith(u'?')) {
            // With "?" no fixed contact is named: 9999 takes the place of the number, and field 2
            // is not read.
            z.Modus = 9999;
            z.Anzeige = t.Hole + QStringLiteral(" ") + t.Lok_Nr + QStringLiteral(" ") + t.von + QStringLiteral(" ") +
                        t.T1_belegtem_Kontakt;
            return 0;
        }
        z.Modus = begrenzt<int16_t>(vb::CInt(vb::Val(f.F1)), 0, g.Max_KontNr);
        const QString p = t.Hole + QStringLiteral(" ") + t.Lok_Nr + QStringLiteral(" ") + t.von + QStringLiteral(" ") +
                          t.Kontakt_Nr + vb::Str(z.Modus) + QStringLiteral(" --> ") + t.SET_Variable;
        const double ziel = vb::Val(f.F2);
        // A target counts only above 0 and up to AnzFpl. With 12 slots, 3 is stored and shown as
        // [3], while 15 leaves Wert1 alone and shows [].
        if (ziel > 0 && ziel <= g.AnzFpl) {
            z.Wert1 = static_cast<float>(ziel);
            z.Anzeige = p + QStringLiteral("[") + vb::Trim(f.F2) + QStringLiteral("]");
        } else {
            z.Anzeige = p + QStringLiteral("[]");
        }
        return 0;
    }

    // Up to the layout's highest number, also where the tables end below it:
    // such a contact is not placed, which the run says.
    z.Modus = begrenzt<int16_t>(vb::CInt(vb::Val(f.F1)), 0, g.Max_KontNr);
    QString text = bef == u'B' ? t.Belege_Kontakt + vb::Str(z.Modus) + QStringLiteral(" =>")
                               : t.Kontakt_Nr + vb::Str(z.Modus);
    const QString zustand = erstes(f.F2);
    if (zustand == QStringLiteral("B")) {
        z.Wert1 = -1.0f;
        text += QStringLiteral(" ") + UT(g.Zustand_Texte(1));
    } else if (zustand == QStringLiteral("F")) {
        z.Wert1 = 1.0f;
        text += QStringLiteral(" ") + UT(g.Zustand_Texte(0));
    }
    if (bef == u'B') {
        // The test for an empty field matters because 0 has a meaning of its own here: it selects
        // the SET variable in place of a loco number.
        if (zustand == QStringLiteral("B") && !f.F3.isEmpty() && vb::Val(f.F3) >= 0) {
            z.Wert2 = static_cast<float>(vb::Val(f.F3));
            text += z.Wert2 != 0.0f ? QStringLiteral(" ") + t.mit + QStringLiteral(" ") + t.Lok_Nr + vb::Str(z.Wert2)
                                    : QStringLiteral(" ") + t.mit + QStringLiteral(" ") + t.SET_Variable;
        }
        z.Anzeige = text;
        return 0;
    }
    // The connector goes into Wert2, with the same 1 and -1 that the condition command keeps in
    // Verkn.
    if (f.F3 == QStringLiteral("AND")) {
        z.Wert2 = 1.0f;
        z.Anzeige = text + QStringLiteral(" ") + t.UND_Fahrplan_Laden;
    } else if (f.F3 == QStringLiteral("OR")) {
        z.Wert2 = -1.0f;
        z.Anzeige = text + QStringLiteral(" ") + t.ODER;
    } else {
        z.Anzeige = text + t.abwarten;
    }
    return 0;
}

} // namespace kvl
