// The decoder window itself: opening, the main CV rows with the address,
// the single-CV panel with its number and value boxes, the range choices of
// the read and program buttons, and Anz_CVs, through which the link and the
// receivers show a CV just read.

#include "kvl2001/editors/lodec_dialog.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_intern.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/input_waits.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <QCoreApplication>

namespace kvl {

namespace lodec {

// The bars hold negated numbers, so that a bar's smallest position stands for the largest number.
// Code that reads or sets a number has to go through these helpers.
int Zahl_Von(const vb::Control& c) { return -c.value(); }
void Zahl_Setzen(vb::Control& c, int n) { c.setValue(-n); }
int Unten(const vb::Control& c) { return -c.max(); }
int Oben(const vb::Control& c) { return -c.min(); }
// The limits swap places along with the sign: a range of 1 to 9999 becomes a minimum of -9999 and
// a maximum of -1.
void Bereich_Setzen(vb::Control& c, int lo, int hi)
{
    c.setMin(-hi);
    c.setMax(-lo);
}
uint32_t Normalfarbe() { return G().Farb_Tab(0, 1); }
uint32_t Fehlerfarbe() { return G().Farb_Tab(0, 4); }

void Hinweis(const QString& text, uint32_t farbe)
{
    FrmLoDec& f = frmLoDec();
    f.slbHinweis.setForeColor(farbe);
    f.slbHinweis.setCaption(text);
}

void Bild_Zeigen(int k)
{
    frmLoDec().imgBild.setPicture(frmLoDec().picDecoder[k].picture());
}

// The CVs with a row of their own. It also guards the index into vscEWert, where 0 is the selector
// of the single-CV panel.
bool Hauptzeile(int cv) { return (cv >= 1 && cv <= 5) || cv == 9; }

QString Zeilentitel(int cv)
{
    const Texte& t = Txt();
    switch (cv) {
    case 1: return t.Lok_Empfaenger_Adresse;
    case 2: return t.Anfahrspannung;
    case 3: return t.Beschleunigungszeitwert;
    case 4: return t.Bremszeitwert;
    case 5: return t.Maximale_Spannung;
    case 9: return t.Motor_Ansteuerung_PWM;
    default: return {};
    }
}

// Reading needs a port and a suitable system: numbers 1 and 2 are ruled out, 4 to 6 count only
// with IB_Syntax other than 0. frmLoDec_Form_Load() tests the same conditions for its message, so
// both have to change together.
bool Lesen_Moeglich()
{
    const auto& g = G();
    if (g.ComPortNr == 0 || g.DigSysNr == 1 || g.DigSysNr == 2)
        return false;
    return !(g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == 0);
}

} // namespace lodec

using namespace lodec;

namespace {

// Either flag is enough; without one, frmLoDec_Anz_CVs() leaves store and display untouched.
bool antwortDa()
{
    const Link_Daten& l = L();
    return l.CV_Antwort != 0 || l.CV_Gelesen != 0;
}

// The captions the range choices give the read and program buttons.
QString ausleseText(int r)
{
    const Texte& t = Txt();
    switch (r) {
    case 1: return QStringLiteral("   ") + t.Auslesen + t.angezeigte_CV_s_bis_29;
    case 2: return t.Auslesen + t.Fahrstufen_Kennlinie;
    case 3: return t.Auslesen + t.alle_angezeigte_CV_s;
    case 4: return t.Auslesen + t.alle_CV_s_bis_CV29;
    case 5: return t.Auslesen + t.alle_CV_s_bis_CV66;
    case 6: return t.Auslesen + t.alle_CV_s_bis_CV255;
    default: return {};
    }
}

QString programmierText(int p)
{
    const Texte& t = Txt();
    switch (p) {
    case 0: return t.Programmieren + t.Reg1_bis_Reg4;
    case 1: return t.Programmieren + t.angezeigte_CV_s_bis_29;
    case 2: return t.Programmieren + t.Fahrstufen_Kennlinie;
    case 3: return t.Programmieren + t.alle_angezeigte_CV_s;
    case 4: return t.Programmieren + t.alle_CV_s_bis_CV29;
    case 5: return t.Programmieren + t.alle_CV_s_bis_CV66;
    case 6: return t.Programmieren + t.alle_CV_s_bis_CV255;
    default: return {};
    }
}

void texteFuellen()
{
    const Texte& t = Txt();
    FrmLoDec& f = frmLoDec();
    f.Label1.setCaption(t.Stufe);
    f.Label2.setCaption(t.Stufe);
    f.lblBemerk.setCaption(t.Die_Lok_muss_alleine);
    f.sevEprom[0].setCaption(t.Abbruch_Ende);
    f.sevEprom[1].setCaption(QStringLiteral("   ") + t.Auslesen + QStringLiteral(" ") + t.angezeigte_CV_s_bis_29);
    f.sevEprom[2].setCaption(t.Programmieren + QStringLiteral(" ") + t.Reg1_bis_Reg4);
    f.fraEinzelCV.setCaption(t.Einzel_CV);
    f.sevEprom[3].setCaption(t.Auslesen);
    f.sevEprom[4].setCaption(t.Programmieren);
    f.sevInout[0].setCaption(t.Einlesen_aus_Datei);
    f.sevInout[1].setCaption(t.Speichern_in_Datei);
    // These have to be the CVs that Hauptzeile() accepts, since Zeilentitel() has a title for no
    // others.
    for (int cv : {1, 2, 3, 4, 5, 9})
        f.lblEprom[cv].setCaption(QStringLiteral(" CV") + QString::number(cv) + QStringLiteral(": ") + Zeilentitel(cv));
    f.lblCV[4].setCaption(t.Wert_Value);
    f.lblCV[5].setCaption(t.CV_Nr);

    const QString dp = QStringLiteral(":");
    f.lblCV29[0].setCaption(t.Fahrtrichtung_Drive_direction + dp);
    f.lblCV29[1].setCaption(t.Analogbetrieb + dp);
    f.lblCV29[2].setCaption(t.Fahr_Kennlinie + dp);
    f.lblCV29[3].setCaption(t.Fahrstufen + dp);
    f.lblCV29[4].setCaption(t.Lokadresse + dp);
    f.optCV29_1[0].setCaption(t.normal);
    f.optCV29_1[1].setCaption(t.invers);
    f.optCV29_2[0].setCaption(t.gesperrt);
    f.optCV29_2[1].setCaption(t.erlaubt);
    f.optCV29_3[0].setCaption(t.interne);
    f.optCV29_3[1].setCaption(t.programmierte);
    f.lblCV67[0].setCaption(t.Werte);
    f.lblCV67[1].setCaption(t.bis);
    f.lblCV67[2].setCaption(QStringLiteral("max."));
}

} // namespace

// The version shows the first and the last digit of the number with a point between them: 23
// becomes 2.3.
QString Hersteller_Zeile(int Hersteller, int Version)
{
    const QString v = QString::number(Version);
    return Txt().Firmen_Code + QStringLiteral(": ") + QString::number(Hersteller) + QStringLiteral(" / Vers.: ") +
           v.left(1) + QStringLiteral(".") + v.right(1);
}

// Moves just the selector bar; its change handler then fills the number box and the value box from
// the store.
void Einzel_CV_Waehlen(int n)
{
    Zahl_Setzen(frmLoDec().vscEWert[0], n);
}

// Clears the state, lets Init_CV() set up the values, then fills in texts and messages. The
// window's data outlive it, so the marks of an earlier opening have to be cleared here by hand.
void frmLoDec_Form_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmLoDec& f = frmLoDec();
    f.setCaption(QStringLiteral(" ") + t.Programmierung + QStringLiteral(" ") + t.Lokdecoder +
                 QString(10, QLatin1Char(' ')) + QStringLiteral("==> ") + t.Haupt_Definitionen_und +
                 QStringLiteral(" <=="));
    f.setMousePointer(vbHourglass);
    g.HilfeID = 43;
    HilfeID_Zuweisen(f, 1, 43);

    // The hook through which a CV just read reaches the display.
    f.Anz_CVs = frmLoDec_Anz_CVs;

    Link_Daten& l = L();
    LoDec_Daten& d = LD();
    l.LoDec_Aktiv = -1;
    l.CV_Abbruch = 0;
    d.CV_Lauf = 0;
    l.CV_FehlerNr = 0;
    d.Dec_Kennung.clear();
    f.setTag(QString());
    // Nothing has been read or loaded in this opening yet, so no CV counts as known.
    d.CV_Bekannt.fill(false);

    Init_CV();

    texteFuellen();
    f.sevInout[0].setTag(QStringLiteral("0"));
    f.sevInout[1].setTag(QStringLiteral("0"));

    f.lblBemerk.setForeColor(Normalfarbe());
    f.slbHinweis.setForeColor(Normalfarbe());
    Einzel_CV_Waehlen(1);
    Bild_Zeigen(0);

    // The messages go from general to specific and the last one that applies stays: an unsuitable
    // system replaces the text about the missing port.
    f.slbHinweis.setCaption(t.Angezeigte_Standard_Werte);
    if (g.ComPortNr == 0)
        f.slbHinweis.setCaption(t.Auslesen_Programmieren_nicht_moeglich_da);
    if (g.DigSysNr == 1 || g.DigSysNr == 2 || (g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == 0)) {
        // A system number beyond the name table gives an empty name instead of an access outside
        // it.
        const QString name = g.DigSysNr <= g.DigSys_Namen.ubound() ? g.DigSys_Namen(g.DigSysNr) : QString();
        f.slbHinweis.setCaption(t.Auslesen_Programmieren_nicht_moeglich_mit + name + QStringLiteral(" !"));
    }
    f.setMousePointer(vbDefault);

    // Sent last, when the window is already filled and its pointer restored, because the wait
    // follows here.
    if (g.IB_Syntax == -1 && g.DigSysNr >= 4 && g.DigSysNr <= 6) {
        l.Befehl_Out = QStringLiteral("X@");
        IB_Out();
        Warten_Ereignisse(1.0f);
    }
}

void frmLoDec_Form_KeyDown(int16_t& KeyCode, int16_t&)
{
    Dialog_Taste(frmLoDec(), KeyCode);
}

void frmLoDec_Form_MouseDown(int16_t Button)
{
    Dialog_Verschieben(frmLoDec(), Button);
}

void frmLoDec_Form_QueryUnload()
{
    Hilfe_Schliessen();
}

// Takes a read value from the store, limits it where a bar shows it, and sends it to its row,
// option group or table entry. The limited value goes back into the store through the reference.
void frmLoDec_Anz_CVs(int16_t& CVNr)
{
    if (!antwortDa())
        return;
    auto& g = G();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    const int cv = CVNr;
    if (cv < 1 || cv > g.CV_Werte.ubound())
        return;
    int16_t& wert = g.CV_Werte(cv);
    if (Hauptzeile(cv)) {
        vb::Control& bar = f.vscEWert[cv];
        if (wert > Oben(bar))
            wert = static_cast<int16_t>(Oben(bar));
        if (wert < Unten(bar))
            wert = static_cast<int16_t>(Unten(bar));
        if (cv == 1)
            d.KurzAdresse = wert;
        f.txbEWert[cv].setText(QString::number(wert));
        // Compared after the text is set: for CV1 the text box has a handler that can already have
        // moved the bar. If the bar stands at the value, its change handler is called directly, so
        // that the panel follows in this case too.
        const bool gleich = Zahl_Von(bar) == wert;
        Zahl_Setzen(bar, wert);
        if (gleich)
            frmLoDec_vscEWert_Change(static_cast<int16_t>(cv));
        return;
    }
    switch (cv) {
    case 7:
        // 255 is stored and shown as version 0.
        if (wert == 255)
            wert = 0;
        d.Dec_Version = wert;
        f.lblBem[1].setCaption(Hersteller_Zeile(d.Dec_Hersteller, wert));
        Einzel_CV_Waehlen(7);
        return;
    case 8:
        // Maker and version are kept apart, so CV7 and CV8 can arrive in either order; each
        // rebuilds the line with the other's last value.
        d.Dec_Hersteller = wert;
        f.lblBem[1].setCaption(Hersteller_Zeile(wert, d.Dec_Version));
        Bild_Zeigen(wert == 99 ? 2 : wert == 123 ? 5 : 1);
        Einzel_CV_Waehlen(8);
        return;
    // A high part below 192 belongs to no long address and is kept as 0; the store still holds the
    // value as read.
    case 17: d.CV17_Wert = wert >= 192 ? wert : int16_t(0); return;
    case 18: d.CV18_Wert = wert; return;
    case 29:
        // The tag is -1 while a read value sets the options and 1 while the panel's value box
        // does. It has to return to 0 afterwards.
        f.lblCV[0].setTag(QStringLiteral("-1"));
        CV29_Optionen_Setzen(wert);
        f.lblCV[0].setTag(QStringLiteral("0"));
        return;
    case 106:
        // Needs CV8 in the store already. The value is added in hexadecimal: 37 appears as X'25'.
        if (g.CV_Werte(8) == 123 && wert > 0) {
            f.lblBem[1].setCaption(Hersteller_Zeile(g.CV_Werte(8), g.CV_Werte(7)) + QStringLiteral(" (X'") +
                                   QString::number(wert, 16).toUpper() + QStringLiteral("')"));
            Bild_Zeigen(3);
        }
        return;
    default: break;
    }
    if (cv >= 67 && cv <= 94) {
        vb::Control& bar = f.vscEprom[cv - 67];
        // The limits are the bar's current ones, so the scale chosen for the speed table decides
        // where a value is cut.
        if (wert > Oben(bar))
            wert = static_cast<int16_t>(Oben(bar));
        if (wert < Unten(bar))
            wert = static_cast<int16_t>(Unten(bar));
        Zahl_Setzen(bar, wert);
    }
}

// Carries a bar movement on to the boxes and the store. Index 0 is the panel's selector, 1 the
// address with its short and long form, the rest are plain rows.
void frmLoDec_vscEWert_Change(int16_t Index)
{
    auto& g = G();
    FrmLoDec& f = frmLoDec();
    LoDec_Daten& d = LD();
    const int v = Zahl_Von(f.vscEWert[Index]);
    if (Index == 0) {
        f.txbEWert[0].setText(QString::number(v));
        if (v >= 1 && v <= g.CV_Werte.ubound()) {
            // A long address does not fit the value box of CV1, so the box is emptied and its
            // handler shows the note about CV17. If the box is empty already, setting it would
            // change nothing, and the handler is called directly.
            if (v == 1 && Zahl_Von(f.vscEWert[1]) > 127) {
                if (f.txbCV_AWert.text().isEmpty())
                    frmLoDec_txbCV_AWert_Change();
                else
                    f.txbCV_AWert.setText(QString());
            } else {
                f.txbCV_AWert.setText(QString::number(g.CV_Werte(v)));
            }
        }
        return;
    }
    if (Index == 1) {
        if (v >= 1 && v <= 127) {
            g.CV_Werte(1) = static_cast<int16_t>(v);
            f.txbEWert[1].setText(QString::number(v));
            // The selector must move before the value box is filled: the box's handler writes into
            // whichever CV is selected. The other way round, the address would land in the CV
            // selected before. During a file load the panel stays where it is.
            if (d.CV_DateiLaden == 0) {
                Einzel_CV_Waehlen(1);
                f.txbCV_AWert.setText(QString::number(v));
            }
        } else if (v >= 128) {
            // Splits the address as CV17 and CV18 carry it: 1000 / 256 is 3, giving 195, and 1000
            // - 3 * 256 leaves 232. CV1 is not touched, so the short address survives.
            d.CV17_Wert = static_cast<int16_t>(v / 256 + 192);
            d.CV18_Wert = static_cast<int16_t>(v - (d.CV17_Wert - 192) * 256);
            g.CV_Werte(17) = d.CV17_Wert;
            g.CV_Werte(18) = d.CV18_Wert;
            // Bit 5 of CV29 switches the decoder to the long address, so it is set in the store
            // together with the two parts.
            g.CV_Werte(29) = static_cast<int16_t>(g.CV_Werte(29) | 32);
            CV29_Option_Waehlen(5, 1);
            f.txbEWert[1].setText(QString::number(v));
        }
        vb::letEventsRun();
        return;
    }
    if (!Hauptzeile(Index))
        return;
    f.txbEWert[Index].setText(QString::number(v));
    if (Index == 9)
        f.lblEprom[9].setCaption(QStringLiteral(" CV9: ") + Zeilentitel(9));
    // For these rows the store is written by the value box's handler, again with the selector
    // moved first. During a file load the loader has put the value there itself.
    if (d.CV_DateiLaden == 0) {
        Einzel_CV_Waehlen(Index);
        f.txbCV_AWert.setText(f.txbEWert[Index].text());
    }
}

void frmLoDec_vscEWert_GotFocus(int16_t Index)
{
    FrmLoDec& f = frmLoDec();
    if (!Hauptzeile(Index) || LD().CV_DateiLaden != 0)
        return;
    Einzel_CV_Waehlen(Index);
    f.txbCV_AWert.setText(f.txbEWert[Index].text());
}

void frmLoDec_txbEWert_Change(int16_t Index)
{
    FrmLoDec& f = frmLoDec();
    if (Index == 0) {
        // While the main read button is disabled, a change of the number box has no effect on the
        // buttons or the selection.
        if (!f.sevEprom[1].enabled())
            return;
        const int n = Zahl(f.txbEWert[0].text());
        if (n >= 1 && Zahl(f.txbEWert[1].text()) <= 128) {
            f.sevEprom[3].setEnabled(true);
            f.sevEprom[4].setEnabled(true);
            f.sevInout[0].setEnabled(true);
            f.sevInout[1].setEnabled(true);
        }
        if (LD().CV_DateiLaden == 0 && n >= 1 && n <= 255)
            Einzel_CV_Waehlen(n);
        return;
    }
    if (Index != 1)
        return;
    vb::Control& box = f.txbEWert[1];
    vb::Control& bar = f.vscEWert[1];
    // The limit is tested on the floating-point value, before the text is turned into an integer.
    const double wert = vb::Val(box.text());
    if (wert > Oben(bar)) {
        vb::Beep();
        // Setting the text runs this handler again with the permitted value, and that second pass
        // moves the bar; hence the return.
        box.setText(QString::number(Oben(bar)));
        return;
    }
    if (box.text().trimmed().isEmpty() || wert < 1) {
        Zahl_Setzen(bar, 1);
        return;
    }
    const int a = Zahl(box.text());
    Zahl_Setzen(bar, a);
    f.lblEprom[1].setCaption((a > 127 ? QStringLiteral(" CV17/18: ") : QStringLiteral(" CV1: ")) +
                             Zeilentitel(1));
}

// Writes the typed value into the selected CV, then moves the row, options or table bar that shows
// the same CV. Faulty input beeps and leaves 0. Several branches change the box itself, which runs
// this handler again, so they return straight away.
void frmLoDec_txbCV_AWert_Change()
{
    auto& g = G();
    FrmLoDec& f = frmLoDec();
    vb::Control& box = f.txbCV_AWert;
    const int n = Zahl_Von(f.vscEWert[0]);
    if (n < 1 || n > g.CV_Werte.ubound())
        return;
    const QString text = box.text();
    const QString ohne = text.trimmed();
    // CV1 holds at most 127. A larger number is taken as a long address and goes to the address
    // bar, whose handler splits it into CV17 and CV18; 1000 typed here never reaches CV1.
    if (n == 1 && (ohne.isEmpty() || vb::Val(ohne) > 127)) {
        const double a = vb::Val(ohne);
        vb::Control& adresse = f.vscEWert[1];
        if (a >= 1 && a <= Oben(adresse))
            Zahl_Setzen(adresse, Zahl(ohne));
        // The long address chose its option, whose rule moved the panel to
        // CV29: back to CV1, whose rule empties the box (emptying it here
        // would clear CV29).
        if (Zahl_Von(f.vscEWert[0]) != 1) {
            Einzel_CV_Waehlen(1);
            return;
        }
        box.setText(QString());
        Hinweis(Txt().Adressen_127_werden_ueber_CV17, Normalfarbe());
        return;
    }
    // Spaces are removed by setting the box anew; the value is taken in the pass this causes.
    if (ohne != text) {
        box.setText(ohne);
        return;
    }
    int16_t& cv = g.CV_Werte(n);
    if (ohne.startsWith(QLatin1Char('-'))) {
        vb::Beep();
        cv = 0;
        box.setText(QString());
        return;
    }
    // An empty box means 0. This is also how the branches that clear the box after faulty input
    // end.
    if (ohne.isEmpty()) {
        cv = 0;
        return;
    }
    const double zahl = vb::Val(ohne);
    if (zahl < 0 || zahl > 255) {
        vb::Beep();
        box.setText(QString());
        g.CV_Werte(n) = 0;
        return;
    }
    int wert = Zahl(ohne);
    // Val stops at the first character it cannot use, so 12a would pass the range test as 12. The
    // digit check refuses it, and 1.5 as well.
    for (QChar c : ohne)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            vb::Beep();
            box.setText(QString());
            wert = 0;
            break;
        }
    g.CV_Werte(n) = static_cast<int16_t>(wert);
    if (Hauptzeile(n)) {
        vb::Control& bar = f.vscEWert[n];
        // A value outside the row's range, as can occur halfway through typing, stays in the store
        // while the bar keeps its place.
        if (wert >= Unten(bar) && wert <= Oben(bar))
            Zahl_Setzen(bar, wert);
    } else if (n == 29) {
        f.lblCV[0].setTag(QStringLiteral("1"));
        CV29_Optionen_Setzen(wert);
        f.lblCV[0].setTag(QStringLiteral("0"));
    } else if (n >= 67 && n <= 94) {
        // The small scale cannot hold more than 63: the full scale first.
        if (wert > 63 && f.sroEprom[0].tag() == QLatin1String("63"))
            Option_Waehlen(f.sevoptCV67[0]);
        Zahl_Setzen(f.vscEprom[n - 67], wert);
    }
}

void frmLoDec_vscAusl_Change()
{
    FrmLoDec& f = frmLoDec();
    // The bar's numbers 1 to 6 have captions; any other would leave the button blank.
    f.sevEprom[1].setCaption(ausleseText(Zahl_Von(f.vscAusl)));
}

void frmLoDec_vscProgr_Change()
{
    FrmLoDec& f = frmLoDec();
    // Unlike the read choices, 0 is valid here and stands for the registers.
    f.sevEprom[2].setCaption(programmierText(Zahl_Von(f.vscProgr)));
}

} // namespace kvl
