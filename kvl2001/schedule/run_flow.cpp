// Run-time blocks of the flow commands: labels, G, R, U, E, W and V.

#include "kvl2001/core/globals.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Carries out jumps, subroutine calls and returns, repetitions, variable settings and the end of a
// schedule. These work by changing LaufZeile, which names the line last dealt with, so a target is
// entered as the line before it. Return line, repetition start and counters are kept per slot, one
// of each, so a second call or repetition opened inside the first replaces its values.
QString sprungziel(int zeile)
{
    const Texte& t = Txt();
    return QStringLiteral("  <") + t.ZNr + QStringLiteral("=") + CStr(zeile - Fpl_Akt().ErsteZeile + 1) +
           QStringLiteral(">");
}

} // namespace

void Fpl_Ablauf_Ausfuehren(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    const int slot = l.Fpl_AktNr;
    Fpl_Satz& s = Fpl_Akt();

    switch (z.Befehl) {
    case 'G': {
        const int16_t ziel = g.Fpl_AdrZeile(z.Modus, slot);
        // An address without a line leaves LaufZeile alone, and the schedule goes on behind the
        // jump.
        if (ziel > 0) {
            l.Fpl_AnzText += sprungziel(ziel);
            s.LaufZeile = static_cast<int16_t>(ziel - 1);
        }
        Fpl_Zeigen();
        return;
    }
    case 'R': {
        // A positive Wert1 is handed to the subroutine in the slot's variable; otherwise the
        // variable keeps its value.
        if (z.Wert1 > 0)
            g.Fpl_SetVar(slot) = vb::CInt(z.Wert1);
        const int16_t ziel = g.Fpl_AdrZeile(z.Modus, slot);
        l.Fpl_AnzText += sprungziel(ziel);
        Fpl_Zeigen();
        // Has to be saved before the jump changes LaufZeile. It is the line of the call itself, so
        // after the return the run goes on with the line behind it.
        g.Fpl_Ruecksprung(slot) = s.LaufZeile;
        // A subroutine on the very first line of the table is reached too.
        if (ziel > 0)
            s.LaufZeile = static_cast<int16_t>(ziel - 1);
        return;
    }
    case 'E':
        if (z.Wert2 == 1.0f) {
            Fpl_Zeigen(FplAnzeige::Erzwungen);
            s.Status = FplStatus_Beendet;
            s.LaufZeile = 0;
            Fpl_Label_Farbe(slot, FplFarbe_Schwarz);
        } else if (z.Modus == 1) {
            g.Fpl_WdhLauf(slot) = vb::add16(g.Fpl_WdhLauf(slot), 1);
            l.Fpl_AnzText += QStringLiteral(" <") + CStr(g.Fpl_WdhLauf(slot)) + QStringLiteral(". ") + t.mal +
                             QStringLiteral(">");
            // The pass just finished is already counted: with a count of 3 the first two ends jump
            // back, and the third clears the counters and goes on.
            if (g.Fpl_WdhLauf(slot) < g.Fpl_WdhZahl(slot)) {
                // Returns to the W line, so the run resumes behind it; carrying out W again would
                // set the count anew.
                s.LaufZeile = g.Fpl_WdhStart(slot);
            } else {
                g.Fpl_WdhZahl(slot) = 0;
                g.Fpl_WdhStart(slot) = 0;
                g.Fpl_WdhLauf(slot) = 0;
            }
            Fpl_Zeigen();
        } else if (z.Wert1 == 1.0f) {
            // Without an open call the slot starts over at its own first line.
            const int16_t zurueck = g.Fpl_Ruecksprung(slot);
            s.LaufZeile = zurueck != 0 ? zurueck : static_cast<int16_t>(s.ErsteZeile - 1);
            g.Fpl_Ruecksprung(slot) = 0;
            Fpl_Zeigen();
        } else {
            Fpl_Zeigen();
        }
        return;
    case 'W':
        g.Fpl_WdhStart(slot) = s.LaufZeile;
        if (z.Modus == 0) {
            g.Fpl_WdhZahl(slot) = g.Fpl_SetVar(slot);
            l.Fpl_AnzText += QStringLiteral(" <") + CStr(g.Fpl_WdhZahl(slot)) + QStringLiteral(">");
        } else {
            g.Fpl_WdhZahl(slot) = z.Modus;
        }
        Fpl_Zeigen();
        return;
    case 'V':
        // Verkn names the slot whose variable is set, with 0 meaning the own one.
        g.Fpl_SetVar(z.Verkn != 0 ? z.Verkn : slot) = z.Modus;
        Fpl_Zeigen();
        return;
    default: // "!" and U
        Fpl_Zeigen();
        return;
    }
}

} // namespace kvl
