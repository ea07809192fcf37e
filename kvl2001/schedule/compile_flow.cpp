// Compiler blocks of the flow commands and labels: "!", G, R, U, E, W, V,
// and the slot's label table.

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/compile.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

namespace kvl {

namespace {

// Compiles the flow commands and keeps a table of label names and their lines for each slot.
// Definitions (! and U) and jumps (G and R) all go through Fpl_Adresse and store the entry's index
// in Modus, so a jump may stand before its label: the first mention creates the entry, the
// definition fills in the line. E, W and V use no labels. doppeltMelden shows both places of a
// repeated definition in a message box and changes nothing itself.
void doppeltMelden(const FplFelder& f, int frueher)
{
    const Glob& g = G();
    const Texte& t = Txt();
    const int erste = g.Fpl_Tab(f.Slot).ErsteZeile;
    const auto stelle = [&](int zeile) {
        // Counted from the slot's first line: index 204 in a slot starting at 200 is shown as 5.
        return QStringLiteral("<") + CStr(f.Slot) + u':' + CStr(zeile - erste + 1) + QStringLiteral(">: ") +
               g.FplZeilen(zeile).Quelltext;
    };
    const QString text = g.DateiFehler_Texte(1) + QStringLiteral(" ") + t.Fahrplan_laden + QStringLiteral(": \n\"") +
                         g.Fpl_Dateien(f.Slot) + QStringLiteral("\"\n") + g.FehlerTexte(16) + u'\n' +
                         t.definiert_bei + u'\n' + stelle(f.Index) + u'\n' + t.und_auch_bei + u'\n' + stelle(frueher) +
                         u'\n' + t.Bitte_vor_Start_korrigieren;
    vb::MsgBox(text, vb::vbCritical, QStringLiteral("26016 ") + g.FehlerTexte(16));
}

// Definitions and jumps are cut alike, so labels that agree in their first 12 characters are one
// label.
QString name12(const FplFelder& f) { return vb::Left(f.F1, 12); }

} // namespace

int16_t Fpl_Adresse(FplFelder& f, bool Definieren, bool Doppelt)
{
    Glob& g = G();
    const QString name = name12(f);
    const QString gesucht = vb::Trim(name);
    // Names are entered from the front, so the first empty entry shows that the name is not in the
    // table yet and is also the place to put it.
    for (int n = 1; n <= g.MaxFplAdr; ++n) {
        QString& eintrag = g.Fpl_AdrName(n, f.Slot);
        int16_t& zeile = g.Fpl_AdrZeile(n, f.Slot);
        if (vb::Trim(eintrag).isEmpty()) {
            // An empty name takes no entry: the next new name uses it.
            if (gesucht.isEmpty())
                return static_cast<int16_t>(n);
            eintrag = name;
            // A mere jump leaves the line unset; a line of 0 therefore means named but not yet
            // defined.
            if (Definieren)
                zeile = static_cast<int16_t>(f.Index);
            return static_cast<int16_t>(n);
        }
        if (vb::Trim(eintrag) == gesucht) {
            if (Definieren) {
                // Only "!" asks for this report; a repeated U passes silently. In both cases the
                // later definition replaces the earlier line.
                if (Doppelt && zeile != 0)
                    doppeltMelden(f, zeile);
                zeile = static_cast<int16_t>(f.Index);
            }
            return static_cast<int16_t>(n);
        }
    }
    f.AdressenVoll = true;
    return 0;
}

int16_t Fpl_Ablauf_Uebersetzen(FplZeile_Satz& z, FplFelder& f)
{
    const Glob& g = G();
    const Texte& t = Txt();
    const QChar bef = f.Bef[0];
    z.Befehl = static_cast<int16_t>(bef.unicode());
    const QString name = name12(f);

    if (bef == u'!' || bef == u'G' || bef == u'R' || bef == u'U') {
        const bool definieren = bef == u'!' || bef == u'U';
        const int16_t n = Fpl_Adresse(f, definieren, bef == u'!');
        // Entries count from 1, which leaves 0 free to signal a full table.
        if (n == 0)
            return 26013;
        z.Modus = n;
        if (bef == u'!') {
            z.Anzeige = QStringLiteral("!") + name;
        } else if (bef == u'G') {
            z.Anzeige = t.Gehe_zu + name;
        } else if (bef == u'U') {
            z.Anzeige = t.Unterprogramm + QStringLiteral(" ") + name;
        } else {
            const float wert = static_cast<float>(vb::Val(f.F2));
            z.Anzeige = t.Rufe_UP + name;
            if (wert != 0.0f)
                z.Anzeige += QStringLiteral(" ") + t.mit + QStringLiteral(":") + CStr(wert);
            // The text above shows the value as given, while the stored one is held to 0 to 9999.
            z.Wert1 = begrenzt(wert, 0.0f, 9999.0f);
        }
        return 0;
    }

    if (bef == u'E') {
        // Each form of E marks a different field: W sets Modus, U sets Wert1, an empty field sets
        // Wert2. Any other letter sets none of them and shows the bare end text.
        const QString c = vb::Trim(erstes(f.F1));
        z.Anzeige = t.Ende;
        if (c == QStringLiteral("W")) {
            z.Modus = 1;
            z.Anzeige += t.Wiederhole;
        } else if (c == QStringLiteral("U")) {
            z.Wert1 = 1.0f;
            z.Anzeige += t.Unterprogramm;
        } else if (c.isEmpty()) {
            z.Wert2 = 1.0f;
            z.Anzeige += t.Fahrplan_Nr + CStr(f.Slot);
        }
        return 0;
    }

    if (bef == u'W') {
        // A count of 0 is worded as taking the number of repeats from the SET variable.
        const int16_t zahl = begrenzt<int16_t>(vb::CInt(vb::Val(f.F1)), 0, 9999);
        z.Modus = zahl;
        z.Anzeige = zahl == 0 ? t.Wiederhole + QStringLiteral(" SETVar ") + t.mal
                              : t.Wiederhole + CStr(zahl) + QStringLiteral(" ") + t.mal;
        return 0;
    }

    // V
    if (vb::Val(f.F1) < 0)
        return 13;
    // Negative input has already been turned away, so the stored value lies between 0 and 9999.
    const int16_t wert = std::min<int16_t>(vb::CInt(vb::Val(f.F1)), 9999);
    z.Modus = wert;
    const double ziel = vb::Val(f.F5);
    const QString kopf = t.Setze_die + QStringLiteral(" ") + t.SET_Variable;
    // The target must be a whole number from 1 to AnzFpl. 2.5 fails the last test, leaves Verkn as
    // it came in and shows empty brackets.
    if (ziel >= 1 && ziel <= g.AnzFpl && ziel == static_cast<int>(ziel)) {
        z.Verkn = static_cast<int16_t>(ziel);
        z.Anzeige = kopf + QStringLiteral("[") + CStr(z.Verkn) + QStringLiteral("] ==>") + CStr(wert);
    } else {
        z.Anzeige = kopf + QStringLiteral("[] ==> ") + CStr(wert);
    }
    return 0;
}

} // namespace kvl
