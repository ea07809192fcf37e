// The display-and-trace step that ends every visit, and the slot list of
// the run-message line.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/schedule/interpreter.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"

#include <QCoreApplication>

namespace kvl {

// One label serves the slots in turn, and the scroll bar holds the negative number of the slot
// shown. A colour for a slot not on view is dropped.
void Fpl_Label_Farbe(int Slot, uint32_t Farbe)
{
    FrmKVL& k = frmKVL();
    if (k.vsbFplName.value() == -Slot)
        k.lblFplName.setForeColor(Farbe);
}

Fpl_Satz& Fpl_Akt() { return G().Fpl_Tab(FL().Fpl_AktNr); }

void Fpl_Zeigen(FplAnzeige art)
{
    const Glob& g = G();
    FplLauf& l = FL();
    vb::Control& zeile = frmKVL().slbAblaufMeldung;
    if (art != FplAnzeige::Ruhig && (g.Fpl_AlleBef != 0 || art == FplAnzeige::Erzwungen)) {
        zeile.setForeColor(g.Farb_Tab(0, 1));
        zeile.setCaption(vb::Str(l.Fpl_AktNr) + QStringLiteral(": ") + l.Fpl_AnzText);
        // Remembers that a forced text stands in the line, so that the next call that shows
        // nothing clears it once and leaves other texts alone.
        if (art == FplAnzeige::Erzwungen)
            l.ErzwungenZeigt = true;
    } else if (l.ErzwungenZeigt) {
        zeile.setCaption(QString());
        l.ErzwungenZeigt = false;
    }
    // A record that cannot be written is tried again by itself.
    Fpl_Schritt([&] {
        // A trace record needs a run in progress, Fpl_AktZeile[1], and tracing switched on in the
        // current slot.
        if (l.Fpl_AktZeile[1] != 0 && Fpl_Akt().TraceAn == -1)
            Fpl_Trace_Zeile();
    });
    // The indent belongs to this record only, written or not.
    l.Einzug = false;
}

// Writes Fpl_AnzText as a trace comment and leaves the message line untouched.
void Fpl_Notiz()
{
    Fpl_Schritt([] {
        if (FL().Fpl_AktZeile[1] != 0 && Fpl_Akt().TraceAn == -1)
            Fpl_Trace_Kommentar();
    });
    FL().Einzug = false;
}

void Fpl_Nicht_Vorhanden(long long n, bool zeigen)
{
    // Must come before Fpl_AnzText is overwritten, or the text of the line itself would be lost.
    if (zeigen)
        Fpl_Zeigen();
    const Texte& t = Txt();
    FL().Fpl_AnzText = t.Definition + QStringLiteral("(") + CStr(n) + QStringLiteral(")") + t.nicht_vorhanden_unausgefuehrter;
    Fpl_Notiz();
}

void Fpl_Bleiben()
{
    Fpl_Satz& s = Fpl_Akt();
    // The next visit adds 1 before it fetches, so stepping back repeats the line: 12 becomes 11,
    // then 12 again.
    s.LaufZeile = static_cast<int16_t>(s.LaufZeile - 1);
}

void Fpl_Ereignisse()
{
    if (const auto& pumpe = FL().Pumpe)
        pumpe();
}

void Fpl_Anzeige()
{
    const Glob& g = G();
    const Texte& t = Txt();
    QString text;
    int anzahl = 0;
    for (int i = 1; i <= g.AnzFpl; ++i) {
        if (g.Fpl_Tab(i).Status < 1)
            continue;
        ++anzahl;
        if (anzahl == 1)
            text = QStringLiteral(" ") + t.Aktiver_Fahrplan + QStringLiteral("=") + vb::Str(i);
        else if (anzahl == 2)
            text = QStringLiteral(" ") + t.Aktive_Fahrplaene + QStringLiteral("=") + vb::Right(text, 2) +
                   QStringLiteral(";") + vb::Str(i);
        else
            text += QStringLiteral(";") + vb::Str(i);
    }
    // With no active slot the line keeps its present text.
    if (anzahl > 0)
        frmKVL().slbAblaufMeldung.setCaption(text);
}

} // namespace kvl
