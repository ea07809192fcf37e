// Run-time block of the model-clock command T: wait for a model time, set
// and start the clock, or stop it.

#include "kvl2001/core/globals.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

// Wert2 chooses the work: 72 stops the clock, any other value but 0 sets and starts it, and 0
// waits for the model time in Modus, counted in minutes. A waiting line is visited again through
// Fpl_Bleiben until the time is reached.
void Fpl_Uhr_Ausfuehren(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    FrmKVL& k = frmKVL();
    const int slot = l.Fpl_AktNr;
    Fpl_Satz& s = Fpl_Akt();

    if (z.Wert2 != 0.0f) {
        Fpl_Zeigen(FplAnzeige::Ruhig);
        if (z.Wert2 == 72.0f) {
            k.txbUhr.setVisible(false);
            k.trmModellZeit.setEnabled(false);
            g.Uhr_Laeuft = 0;
            return;
        }
        // Modus 754 gives 12 hours and 34 minutes, and a Modellzeit of 45240 seconds.
        g.Uhr_Stunden = static_cast<int16_t>(z.Modus / 60);
        g.Uhr_Minuten = static_cast<int16_t>(z.Modus - g.Uhr_Stunden * 60);
        FD().Modellzeit = static_cast<float>(z.Modus) * 60.0f;
        k.txbUhr.setText(zweistellig(g.Uhr_Stunden) + QStringLiteral(":") + zweistellig(g.Uhr_Minuten));
        k.trmModellZeit.setEnabled(true);
        g.Uhr_Laeuft = vb::True;
        k.txbUhr.setVisible(true);
        return;
    }

    // WarteZeile is 0 only on the first visit, so the start time is noted once.
    if (s.WarteZeile == 0) {
        l.Fpl_AnzText += QStringLiteral(" ") + t.war + (g.Uhr_Stunden >= 10 ? QStringLiteral(": ") : QStringLiteral(": 0")) +
                         CStr(g.Uhr_Stunden) + (g.Uhr_Minuten >= 10 ? QStringLiteral(":") : QStringLiteral(":0")) +
                         CStr(g.Uhr_Minuten) + QStringLiteral(")");
        s.WarteZeile = s.LaufZeile;
        Fpl_Zeigen(FplAnzeige::Erzwungen);
    }
    const int jetzt = g.Uhr_Stunden * 60 + g.Uhr_Minuten;
    // Compared within one day: at 22:00 (1320) a target of 6:00 (360) ends the wait at once.
    // Fpl_Wartet at -1 ends it early.
    if (jetzt < z.Modus && g.Fpl_Wartet(slot) != -1) {
        Fpl_Bleiben();
        return;
    }
    l.Fpl_AnzText = vb::Trim(t.Ende) + QStringLiteral(": ") + l.Fpl_AnzText;
    l.Einzug = true;
    l.Fpl_AnzText += t.ist + zweistellig(g.Uhr_Stunden) + QStringLiteral(":") + zweistellig(g.Uhr_Minuten) +
                     QStringLiteral(")");
    Fpl_Zeigen(FplAnzeige::Ruhig);
    // Both are cleared so that the next waiting line starts as a first visit.
    g.Fpl_Wartet(slot) = 0;
    s.WarteZeile = 0;
}

} // namespace kvl
