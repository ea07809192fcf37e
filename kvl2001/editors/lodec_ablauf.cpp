// The five buttons of the decoder window: end (or abort a run), read the
// chosen range, program the chosen range, read and write the single CV.
// Every wait lets window and serial events run, so answers arrive and the
// end button can abort.

#include "kvl2001/editors/lodec_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_intern.h"
#include "kvl2001/editors/lodec_lesen.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/cv_programming.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_msgbox.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace kvl {

using namespace lodec;

// Reads one CV and marks it in CV_Bekannt, which bereichProgrammieren needs before it writes a CV.
// Returns false when the read was not confirmed.
bool CV_Lesen_Merken(int cv)
{
    Link_Daten& l = L();
    // Cleared first, so a success left from an earlier read cannot count for this one.
    l.CV_LeseOK = 0;
    int16_t n = static_cast<int16_t>(cv);
    CV_Lesen(n);
    if (l.CV_LeseOK != -1)
        return false;
    if (cv >= 1 && cv <= 255)
        LD().CV_Bekannt[cv] = true;
    return true;
}

namespace {

bool abbruch() { return L().CV_Abbruch == -1; }

bool p50x()
{
    const auto& g = G();
    return g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == -1;
}

QString W() { return Txt().Bitte_warten; }
// R() and S() leave their bracket open; the caller adds the CV text and the closing part.
QString R() { return W() + QStringLiteral(" (") + Txt().Lesen; }
QString S() { return W() + QStringLiteral(" (") + Txt().Schreiben; }
QString L_(int n) { return frmLoDec().lblEprom[n].caption(); }
QString K() { return QStringLiteral(" CV29: ") + Txt().Konfiguration; }
QString M9() { return QStringLiteral(" CV9: ") + Txt().Motor_Ansteuerung_PWM; }

// Button 0 is left out on purpose: it must stay usable to abort a run.
void knoepfe(bool an)
{
    FrmLoDec& f = frmLoDec();
    for (int i = 1; i <= 4; ++i)
        f.sevEprom[i].setEnabled(an);
    f.sevInout[0].setEnabled(an);
    f.sevInout[1].setEnabled(an);
}

void zeiger(int z) { frmLoDec().setMousePointer(z); }

void neuStarten() { Interf_Start(G().Betriebs_Flags[0]); }

// Reads one CV under the given hint. It reports no failure, so bereichLesen simply goes on with
// the next CV.
void lesen(int cv, const QString& hinweis)
{
    frmLoDec().slbHinweis.setCaption(hinweis);
    CV_Lesen_Merken(cv);
    Einzel_CV_Waehlen(cv);
    if (cv == 1)
        LD().KurzAdresse = G().CV_Werte(1);
}

// The hint of CV n of the read table; empty when range r does not read it.
QString leseHinweis(int n, int r)
{
    // The hint doubles as the read table, because bereichLesen skips a CV whose hint is empty.
    // Range 2 gives CV29 and 67 to 94; range 5 gives 1 to 4, 6, 9, 10 to 28 and 30 to 66. CV5 has
    // no entry and is not read in any range.
    const QString cv = QStringLiteral(" CV") + QString::number(n) + QStringLiteral(")");
    if (n >= 1 && n <= 4)
        return r != 2 ? R() + L_(n) + QStringLiteral(") !") : QString();
    if (n == 6)
        return r >= 4 ? R() + cv : QString();
    if (n == 7 || n == 8)
        return r == 6 ? R() + cv : QString();
    if (n == 9)
        return r != 2 ? R() + M9() + QStringLiteral(") !") : QString();
    if (n >= 10 && n <= 28)
        return r >= 4 ? R() + cv : QString();
    // Listed for range 2 alone, since in direct mode bereichLesen reads CV29 ahead of the others
    // for the remaining ranges.
    if (n == 29)
        return r == 2 ? R() + K() + QStringLiteral(") !") : QString();
    if (n >= 30 && n <= 66)
        return r >= 5 ? R() + cv : QString();
    if (n >= 67 && n <= 94)
        return r == 2 || r == 3 || r == 6 ? R() + cv : QString();
    if (n >= 95)
        return r == 6 ? R() + cv : QString();
    return {};
}

// Whether range p programs CV n.
bool imProgramm(int n, int p)
{
    // Differs from the read table: CV5 is included, and range 2 covers CV67 to 94 without CV29.
    // Range 3 gives 1 to 5, 9, 29 and 67 to 94.
    if (n >= 1 && n <= 5)
        return p != 2;
    if (n >= 6 && n <= 8)
        return p >= 4;
    if (n == 9 || n == 29)
        return p == 1 || p >= 3;
    if (n >= 10 && n <= 28)
        return p >= 4;
    if (n >= 30 && n <= 66)
        return p >= 5;
    if (n >= 67 && n <= 94)
        return p == 2 || p == 3 || p == 6;
    return n >= 95 && n <= 128 && p == 6;
}

QString schreibHinweis(int n)
{
    const QString cv = QStringLiteral(" CV") + QString::number(n) + QStringLiteral(")");
    if (n >= 1 && n <= 5)
        return S() + L_(n) + QStringLiteral(") !");
    if (n >= 6 && n <= 8)
        return S() + cv + QStringLiteral(" !");
    if (n == 9)
        return S() + L_(9) + QStringLiteral(") !");
    if (n == 29)
        return S() + K() + QStringLiteral(") !");
    return S() + cv;
}

// CV numbers as ranges: "1-5, 9, 29".
QString bereiche(const std::vector<int>& cvs)
{
    QStringList teile;
    // Needs ascending numbers. j runs to the end of a gapless stretch and i jumps behind it: 1, 2,
    // 3, 5 gives "1-3", then "5".
    for (size_t i = 0; i < cvs.size();) {
        size_t j = i;
        while (j + 1 < cvs.size() && cvs[j + 1] == cvs[j] + 1)
            ++j;
        teile << (j == i ? QString::number(cvs[i])
                         : QString::number(cvs[i]) + QStringLiteral("-") + QString::number(cvs[j]));
        i = j + 1;
    }
    return teile.join(QStringLiteral(", "));
}

bool langeAdresseAktiv()
{
    const auto& g = G();
    // In the DCC standard the bit worth 32 in CV29 selects the long address. The entered address
    // must also exceed 127, the highest short one.
    return g.CV_Werte(29) > 31 && g.CV_Direktmodus == -1 && Zahl_Von(frmLoDec().vscEWert[1]) > 127;
}

void nichtMoeglich(const QString& was)
{
    Hinweis(QStringLiteral("==> ") + was + QStringLiteral(" ") + Txt().nicht_moeglich + QStringLiteral("  <=="),
            Fehlerfarbe());
}

// Does one of two things. During a run it just sets the abort flag and leaves the window open; the
// run sees the flag at its next check, then enables the buttons and clears the flags itself.
// Without a run it restarts the interface and closes the window.
void beenden()
{
    auto& g = G();
    Link_Daten& l = L();
    FrmLoDec& f = frmLoDec();
    if (LD().CV_Lauf == -1) {
        l.CV_Abbruch = -1;
        Hinweis(Txt().Abbruch + QStringLiteral("! ") + W() + QStringLiteral("!"), Fehlerfarbe());
        zeiger(vbDefault);
        return;
    }
    if (p50x() && frmKVL().trfCom.portOpen()) {
        // The stopped cycle pumps no queue, and the restart empties the
        // queues: the command goes out here, its answer awaited.
        IB_Befehl_Ablegen(Chr(226), 0);
        IB_Senden();
        const float start = vb::Timer();
        // Ends on the answer or after the time limit, so a silent station cannot keep the window
        // open. Elapsed seconds are multiplied by 1000 to compare with milliseconds.
        while (l.IB_Antwort_Offen == -1 && Zeit_Vergangen(start) * 1000.0f <= static_cast<float>(Com_Timeout_ms()))
            Ereignisse_Abwarten(0.01f);
        Warten_Ereignisse(0.1f);
    }
    l.CV_Abbruch = 0;
    neuStarten();
    zeiger(vbDefault);
    l.LoDec_Aktiv = 0;
    g.CV_Lesemodus = 0;
    f.unload();
}

// Tests the decoder, then reads each CV the chosen range lists. Buttons, pointer and flags are
// reset at the end on every path, aborted or not.
void bereichLesen()
{
    auto& g = G();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    Link_Daten& l = L();
    if (!abbruch()) {
        d.CV_Lauf = -1;
        zeiger(vbHourglass);
        f.slbHinweis.setCaption(W() + QStringLiteral(" ! - ") + Txt().Auslesen + QStringLiteral(" CVs !"));
        f.lblBem[1].setCaption(QString());
        Bild_Zeigen(0);
        knoepfe(false);
        if (frmKVL().trfCom.portOpen())
            Eingang_Verwerfen();
        Test_Eprom();
        if (!abbruch()) {
            Warten_Ereignisse(1.0f);
            // The decoder type is tested just when the preceding test got an answer.
            if (l.CV_Antwort == -1)
                Test_Dec_Typ();
            const int r = Zahl_Von(f.vscAusl);
            const int bis = g.AnzCV;
            bool abgebrochen = false;
            for (int i = 1; i <= bis; ++i) {
                f.slbHinweis.setForeColor(Normalfarbe());
                // Without direct mode the run ends after CV4.
                if (g.CV_Direktmodus == 0 && i > 4)
                    break;
                // Checked before each CV, so an abort takes effect between two reads and not in
                // the middle of one.
                if (abbruch()) {
                    abgebrochen = true;
                    break;
                }
                // CV29 comes first because its value decides whether the long address in CV17 and
                // CV18 is read as well.
                if (i == 1 && g.CV_Direktmodus != 0 && r != 2) {
                    lesen(29, R() + K() + QStringLiteral(") !"));
                    if (g.CV_Werte(29) > 31) {
                        lesen(17, R() + QStringLiteral(" CV17)"));
                        lesen(18, R() + QStringLiteral(" CV18)"));
                    }
                }
                const QString hinweis = leseHinweis(i, r);
                if (!hinweis.isEmpty())
                    lesen(i, hinweis);
            }
            if (!abgebrochen) {
                f.slbHinweis.setCaption(d.Dec_Typ_Text);
                Einzel_CV_Waehlen(1);
            }
        }
    }
    if (abbruch()) {
        Hinweis(QString(), Normalfarbe());
        neuStarten();
    }
    // The long address is (CV17 - 192) * 256 + CV18: 195 and 232 give 3 * 256 + 232 = 1000. CV17 =
    // 192 with CV18 below 128 is left out, as it would give an address below 128. KurzAdresse
    // keeps CV1 separately.
    if (g.CV_Werte(29) > 31 && d.CV17_Wert > 191 && (d.CV17_Wert != 192 || d.CV18_Wert >= 128)) {
        d.KurzAdresse = g.CV_Werte(1);
        f.txbEWert[1].setText(QString::number((d.CV17_Wert - 192) * 256 + d.CV18_Wert));
    }
    knoepfe(true);
    zeiger(vbDefault);
    d.CV_Lauf = 0;
    l.CV_Abbruch = 0;
}

// Builds the list of CVs, splits it into those to write and those left out, asks the user and then
// writes. The early returns come before the buttons are disabled and CV_Lauf is set, so they have
// nothing to undo.
void bereichProgrammieren()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    Link_Daten& l = L();
    if (!abbruch()) {
        if (p50x()) {
            nichtMoeglich(t.Programmieren);
            return;
        }
        const int p = Zahl_Von(f.vscProgr);
        // The plan of the range; a long address in force is written as
        // CV17 and CV18 in place of CV1.
        std::vector<int> plan;
        const bool lang = langeAdresseAktiv();
        for (int i = 1; i <= 128; ++i) {
            // Range 0, and any range without direct mode, is limited to CV1 to 4.
            if ((g.CV_Direktmodus == 0 || p == 0) && i > 4)
                break;
            if (!imProgramm(i, p))
                continue;
            if (i == 1 && lang) {
                plan.push_back(17);
                plan.push_back(18);
                continue;
            }
            // Already added in place of CV1; without this skip, ranges from 4 upwards would list
            // them twice.
            if ((i == 17 || i == 18) && lang)
                continue;
            plan.push_back(i);
        }
        // CV17 and CV18 were added at the place of CV1, but bereiche needs ascending order. Range
        // 1 with a long address becomes 2-5, 9, 17-18, 29.
        std::sort(plan.begin(), plan.end());
        // The link writes no CV6 to CV8 to an XpressNet decoder.
        const int ohneBis = Familie_Aktuell() == Familie::XpressNet ? 6 : 7;
        std::vector<int> schreiben, nicht;
        // A CV that is not marked as known is left out too, and the question names it as not
        // written.
        for (int cv : plan) {
            const bool gesperrt = cv >= ohneBis && cv <= 8;
            (!gesperrt && d.CV_Bekannt[cv] ? schreiben : nicht).push_back(cv);
        }
        if (schreiben.empty()) {
            Hinweis(t.Bitte_zuerst_auslesen_oder_aus, Fehlerfarbe());
            return;
        }
        QString frage = t.Folgende_CVs_werden_geschrieben + bereiche(schreiben);
        if (!nicht.empty())
            frage += g.Zeilenwechsel + t.Nicht_geschrieben + bereiche(nicht);
        frage += g.Zeilenwechsel + t.Fortfahren;
        if (vb::MsgBox(frage, vb::vbYesNo | vb::vbQuestion, t.Programmieren) != vb::vbYes)
            return;
        d.CV_Lauf = -1;
        // Reset here so that the check after the loop reports an error of this run and not an
        // older one.
        l.CV_FehlerNr = 0;
        zeiger(vbHourglass);
        knoepfe(false);
        f.slbHinweis.setForeColor(Normalfarbe());
        for (int cv : schreiben) {
            if (abbruch())
                break;
            f.slbHinweis.setCaption(schreibHinweis(cv));
            int16_t n = static_cast<int16_t>(cv);
            CV_Programmieren(n);
        }
    }
    // Gives a late error report time to arrive before CV_FehlerNr is evaluated.
    Warten_Ereignisse(1.0f);
    if (l.CV_FehlerNr != 0) {
        Hinweis(t.Programmierungsfehler_bei_ab + QString::number(l.CV_FehlerNr), Fehlerfarbe());
    } else {
        Hinweis(t.Erfolgreiche_CV_Programmierung, Normalfarbe());
        // After an abort the success text gets a question mark and a note, since just the CVs
        // before the abort were handled.
        if (abbruch()) {
            f.slbHinweis.setCaption(t.Erfolgreiche_CV_Programmierung + QStringLiteral(" ? (") + t.bis_Abbruch +
                                    QStringLiteral(")"));
            neuStarten();
        }
    }
    knoepfe(true);
    d.CV_Lauf = 0;
    l.CV_Abbruch = 0;
    zeiger(vbDefault);
}

// Reads the CV chosen in vscEWert[0] and shows the value held for it, whatever the outcome of the
// read.
void einzelLesen()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    Link_Daten& l = L();
    const int n = Zahl_Von(f.vscEWert[0]);
    const bool dimax = g.DigSysNr == 11;
    if (!abbruch()) {
        d.CV_Lauf = -1;
        knoepfe(false);
        zeiger(vbHourglass);
        Hinweis(W() + QStringLiteral("! ") + t.Auslesen + QStringLiteral(" CV") + QString::number(n) +
                    QStringLiteral("!"),
                Normalfarbe());
        CV_Lesen_Merken(n);
        f.txbCV_AWert.setText(QString::number(g.CV_Werte(n)));
        const QString was = t.Auslesen + QStringLiteral(" CV") + QString::number(n);
        // System 11 is judged by CV_FehlerNr. For the others, CV1 to 4 count as read without a
        // further check, and higher numbers need CV_Antwort = -1; otherwise the reading hint
        // stays.
        if (dimax) {
            if (l.CV_FehlerNr == 0)
                f.slbHinweis.setCaption(QStringLiteral("==> ") + was + QStringLiteral(" ok <=="));
            else
                nichtMoeglich(was);
        } else if (n < 5 || l.CV_Antwort == -1) {
            f.slbHinweis.setCaption(QStringLiteral("==> ") + was + QStringLiteral(" ok <=="));
        }
    }
    // With an error on system 11 the message from above must stay visible, so the hint is not
    // cleared and there is no restart.
    if (abbruch() && !(dimax && l.CV_FehlerNr != 0)) {
        Hinweis(QString(), Normalfarbe());
        neuStarten();
    }
    knoepfe(true);
    zeiger(vbDefault);
    d.CV_Lauf = 0;
    l.CV_Abbruch = 0;
}

// Writes the chosen CV at once, without the question and the CV_Bekannt check of
// bereichProgrammieren. An address above 127 entered for CV1 is written as a long address instead.
void einzelSchreiben()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    Link_Daten& l = L();
    const int n = Zahl_Von(f.vscEWert[0]);
    const int a = Zahl_Von(f.vscEWert[1]);
    if (p50x()) {
        nichtMoeglich(t.Programmieren + QStringLiteral(" CV") + QString::number(n));
        return;
    }
    l.CV_FehlerNr = 0;
    d.CV_Lauf = -1;
    zeiger(vbHourglass);
    knoepfe(false);
    Hinweis(S() + QStringLiteral(" CV  ") + QString::number(n) + QStringLiteral(") !"), Normalfarbe());
    auto schreiben = [](int cv) {
        int16_t nr = static_cast<int16_t>(cv);
        CV_Programmieren(nr);
    };
    if (n != 1 || a <= 127) {
        schreiben(n);
    } else {
        CV29_Option_Waehlen(5, 1);
        // OR sets the bit worth 32 and leaves the other options of CV29 as they are.
        g.CV_Werte(29) = static_cast<int16_t>(g.CV_Werte(29) | 32);
        schreiben(29);
        // Integer division gives the high part: for address 1000, 1000 / 256 = 3, so CV17 is 195.
        // CV18 takes the rest, 1000 - 3 * 256 = 232. CV17_Wert must be set first, as the rest is
        // computed from it.
        d.CV17_Wert = static_cast<int16_t>(a / 256 + 192);
        g.CV_Werte(17) = d.CV17_Wert;
        schreiben(17);
        d.CV18_Wert = static_cast<int16_t>(a - (d.CV17_Wert - 192) * 256);
        g.CV_Werte(18) = d.CV18_Wert;
        schreiben(18);
    }
    Warten_Ereignisse(1.0f);
    if (l.CV_FehlerNr != 0)
        Hinweis(QStringLiteral(" ==> ") + t.Programmierungsfehler_bei_ab + QString::number(l.CV_FehlerNr) +
                    QStringLiteral(" <=="),
                Fehlerfarbe());
    else
        Hinweis(t.Erfolgreiche_CV_Programmierung, Normalfarbe());
    // After an abort the result text just shown is cleared again and the interface restarted.
    if (abbruch()) {
        Hinweis(QString(), Normalfarbe());
        neuStarten();
    }
    l.CV_FehlerNr = 0;
    knoepfe(true);
    l.CV_Abbruch = 0;
    d.CV_Lauf = 0;
    zeiger(vbDefault);
}

} // namespace

// Because the waits run events, a click on button 0 can arrive here while one of the other cases
// is still running further up the call stack; beenden then sets the abort flag and returns to it.
void frmLoDec_sevEprom_Click(int16_t Index)
{
    // Button 0 is exempt from this test, so the window can be closed when reading is not possible.
    if (Index >= 1 && Index <= 4 && !Lesen_Moeglich())
        return;
    Hinweis(QString(), Normalfarbe());
    switch (Index) {
    case 0: beenden(); break;
    case 1: bereichLesen(); break;
    case 2: bereichProgrammieren(); break;
    case 3: einzelLesen(); break;
    case 4: einzelSchreiben(); break;
    default: break;
    }
}

} // namespace kvl
