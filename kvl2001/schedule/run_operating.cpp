// Run-time block of the operating lines: the trace switch "/T", the
// information "/I" and the message "/M" with its panel on the diagram.

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

namespace kvl {

namespace {

// The text of an I or M line with its first "&SETVAR&" replaced.
QString mitSetVar(const QString& text)
{
    // The search ignores case, so "&SetVar&" in a line is found as well; text without the marker
    // comes back unchanged.
    const qsizetype p = text.indexOf(QStringLiteral("&SETVAR&"), 0, Qt::CaseInsensitive);
    if (p < 0)
        return text;
    QString ergebnis = text;
    // 8 is the length of the marker. The number is read from the running slot at this moment, so
    // the same line can show another value at each visit.
    ergebnis.replace(p, 8, CStr(G().Fpl_SetVar(FL().Fpl_AktNr)));
    return ergebnis;
}

// Switching on sets TraceAn before the line is displayed and switching off clears it after, so the
// switch line itself is displayed with the trace on in both cases. Keep that order when changing
// either branch.
void trace(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    // Without an open trace file the switch has nothing to switch.
    if (g.Trace_FplNr == -1 || g.Fpl_TraceZahl <= 0) {
        l.Fpl_AnzText += QStringLiteral("(") + Txt().unausgefuehrt + QStringLiteral(")");
        Fpl_Zeigen();
        return;
    }
    if (z.Wert1 == -1.0f) {
        Fpl_Akt().TraceAn = vb::True;
        Fpl_Zeigen();
    } else {
        Fpl_Zeigen();
        Fpl_Akt().TraceAn = vb::False;
    }
}

void info(const FplZeile_Satz& z)
{
    FplLauf& l = FL();
    vb::Beep();
    vb::Control& zeile = frmKVL().lblMagnBez;
    zeile.setForeColor(0x00FFFF00);
    // Mid counts from 1, so the information starts at the sixth character of the display text.
    zeile.setCaption(QStringLiteral("INFO(") + CStr(l.Fpl_AktNr) + QStringLiteral("): ") +
                     mitSetVar(vb::Mid(z.Anzeige, 6)));
    Fpl_Zeigen();
}

// The tag of sevFplMsg carries the state from visit to visit: "0" free, "-1" showing, "1"
// answered. There is one panel for all slots, so while it shows, an M line in another slot waits
// here too. The line is run again on each visit until its slot takes the answer.
void meldung(const FplZeile_Satz& z)
{
    const Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    FrmAbl& a = frmAbl();
    const QString tag = a.sevFplMsg.tag();
    if (tag == QStringLiteral("0")) {
        a.sevFplMsg.setTag(QStringLiteral("-1"));
        l.MeldungSlot = l.Fpl_AktNr;
        // At least 1, because both factors are divisors below.
        const int fx = std::max(g.Pixel_FaktorX, 1);
        const int fy = std::max(g.Pixel_FaktorY, 1);
        // Takes the scroll offset of the picture out of the position: with top -300 and factor 15
        // the panel goes to 180 + 20 = 200.
        a.picFplMsg.setTop(180 - a.picGlBild.top() / fy);
        a.picFplMsg.setLeft(250 - a.picGlBild.left() / fx);
        a.lblTitel.setCaption(vb::UCase(t.Meldung) + QStringLiteral(" ") + t.Fahrplan_Nr + QStringLiteral(" ") +
                              CStr(l.Fpl_AktNr));
        a.lblFplMsg.setCaption(mitSetVar(vb::Mid(z.Anzeige, 9)));
        a.picFplMsg.setVisible(true);
        Fpl_Bleiben();
        l.Fpl_AnzText = t.Meldung_bitte_beantworten + QStringLiteral("!");
        vb::Beep();
        Fpl_Zeigen(FplAnzeige::Erzwungen);
        return;
    }
    if (tag == QStringLiteral("-1")) {
        Fpl_Bleiben();
        return;
    }
    if (tag == QStringLiteral("1")) {
        // Only the slot that showed the message takes its answer.
        if (l.MeldungSlot != 0 && l.MeldungSlot != l.Fpl_AktNr) {
            Fpl_Bleiben();
            return;
        }
        // Back to "0" frees the panel, so the next M line of any slot can show its own message.
        a.sevFplMsg.setTag(QStringLiteral("0"));
        l.MeldungSlot = 0;
        a.picFplMsg.setVisible(false);
        l.Fpl_AnzText = t.Meldung_beantwortet + QStringLiteral("!");
        Fpl_Zeigen();
        frmKVL().slbAblaufMeldung.setCaption(QString());
    }
}

} // namespace

void Fpl_Bedienung_Ausfuehren(const FplZeile_Satz& z)
{
    switch (z.Modus) {
    case 'T':
        trace(z);
        return;
    case 'I':
        info(z);
        return;
    case 'M':
        meldung(z);
        return;
    default:
        Fpl_Zeigen();
        return;
    }
}

} // namespace kvl
