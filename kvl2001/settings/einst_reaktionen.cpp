// The live reactions of the settings dialog: each value box follows its
// scroll bar, the typed boxes keep their limits with a beep, the station
// type adapts names, rates, the P50X box and the polling, and the control
// mode shows the schedule controls. They change the dialog only; OK stores.

#include "kvl2001/settings/einst_dialog.h"
#include "kvl2001/settings/einst_intern.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/common_dialog.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <algorithm>
#include <array>

namespace kvl {

namespace {

// The numbers are indexes into kRaten, not rates, and the preset lies within the limits. Row 0 is
// a filler so that type n reads row n. Type 9 with {4, 7, 4} offers 19200 to 115200 and starts at
// 19200. Einst_Baudrate spells out the same limits per type, so both must be changed together.
struct Stationstyp {
    int niedrig, hoch, vorgabe;
};
// Rate indexes offered per type 1 to 11 and the preset.
constexpr std::array<Stationstyp, 12> kTypen{{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {3, 3, 3}, {1, 4, 1}, {1, 4, 1},
                                              {1, 6, 1}, {3, 3, 3}, {3, 4, 3}, {4, 7, 4}, {6, 6, 6}, {6, 6, 6}}};
// Slot 0 is no rate; it matches the 0 that Einst_BaudIndex returns for an unknown one. kRatenText
// must keep the same order, since one index reads both.
constexpr std::array<int, 8> kRaten{0, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
const std::array<QString, 8> kRatenText{QString(), QStringLiteral("2.400"), QStringLiteral("4.800"),
                                        QStringLiteral("9.600"), QStringLiteral("19.200"), QStringLiteral("38.400"),
                                        QStringLiteral("57.600"), QStringLiteral("115.200")};

bool p50xTyp(int t) { return t >= 4 && t <= 6; }

void hilfeSetzen(int16_t id)
{
    FrmEinst& f = frmEinst();
    G().HilfeID = id;
    for (vb::Control* c : {&f.vsbWINI[2], &f.vsbWINI[3], &f.vsbWINI[16], &f.txbWINI[2], &f.txbWINI[3], &f.txbWINI[16]})
        HilfeID_Zuweisen(*c, 1, id);
}

void hinweis(bool zeigen) { frmEinst().lblKBem.setVisible(zeigen); }

// The type shown in the dialog, which may differ from the stored one until OK.
int typ() { return Einst_Betrag(frmEinst().vsbWINI[2]); }

// Expects n from 1 to 11, which the caller checks; a number above that would make the table lookup
// throw. It first sets the state common to the types and then overrides it, as for type 10 with
// its own port caption and help number.
void typWechsel(int n)
{
    FrmEinst& f = frmEinst();
    const Texte& t = Txt();
    // The index comes from the stored rate, not the one shown, so trying out types doesn't lose
    // it. With 19200 stored, going from type 5 to 10 shows 57600, and going back shows 19200
    // again.
    const int rate = Einst_BaudIndex(G().Baud_Wert);
    if (p50xTyp(n)) {
        f.Stationswort = n == 4 ? QStringLiteral("TWIN-CENTER")
                                : (n == 5 ? QStringLiteral("Intellibox") : QStringLiteral("EasyControl"));
        f.chkini[6].setCaption(t.Erweiterter_Modus_P50X_fuer + f.Stationswort + QStringLiteral(" ?"));
    }
    f.lblTINI[3].setCaption(t.PC_Schnittstelle_RS232_COM);
    hilfeSetzen(38);
    f.vsbWINI[3].setMin(-99);
    f.txbWINI[2].setText(G().DigSys_Namen(n));
    if (n == 10)
        f.lblTINI[3].setCaption(t.USB_Schnittstelle_simuliert);
    vb::Control& abfrage = f.vsbWINI[10];
    // These types can need a polling interval, so automatic becomes 1, which is 100 ms. If the
    // P50X mode is on, abfrageWechsel answers this move by setting the bar back to 0.
    if (n == 1 || n == 2 || p50xTyp(n)) {
        if (abfrage.value() == 0)
            Einst_Position(abfrage, -1);
    } else if (n >= 7) {
        Einst_Position(abfrage, 0);
    }
    const Stationstyp& st = kTypen.at(static_cast<size_t>(n));
    vb::Control& baud = f.vsbWINI[16];
    // The range has to be set before the position, because Einst_Position holds the value to the
    // range in force.
    baud.setMin(-st.hoch);
    baud.setMax(-st.niedrig);
    Einst_Position(baud, rate >= st.niedrig && rate <= st.hoch ? -rate : -st.vorgabe);
    if (n == 10)
        hilfeSetzen(134);
    if (p50xTyp(n)) {
        f.chkini[6].setVisible(true);
        f.chkini[6].setChecked(f.IB_Syntax == -1);
    } else {
        // The mode is cleared explicitly as well, since an already unchecked box raises no
        // reaction. Going from type 5 to type 1 and back therefore leaves the mode off.
        f.chkini[6].setChecked(false);
        f.IB_Syntax = 0;
        f.chkini[6].setVisible(false);
    }
    // Set last, because a change of the P50X box above runs chkini_Click, which may have shown the
    // hint.
    hinweis(Zahl(f.txbWINI[8].text()) > 496 && (n == 1 || n == 2 || n == 4 || n == 5));
}

// Forces the polling bar to what the type allows. Moving the bar here runs this function again,
// and the chain ends when the position already fits. Type 1 moved to 0 is put at -1 and shows 100,
// while type 10 always returns to 0.
void abfrageWechsel()
{
    FrmEinst& f = frmEinst();
    vb::Control& sb = f.vsbWINI[10];
    const int t = typ();
    if (p50xTyp(t) && f.IB_Syntax == -1) {
        Einst_Position(sb, 0);
    } else if ((p50xTyp(t) && f.IB_Syntax == 0) || t == 1 || t == 2) {
        if (sb.value() == 0)
            Einst_Position(sb, -1);
    } else {
        Einst_Position(sb, 0);
    }
    f.txbWINI[10].setText(Einst_Abfragetext(Einst_Betrag(sb)));
}

// Sets the text of a box whose limit was broken; the text's own reaction
// runs again on the corrected text and does the rest.
void korrigieren(vb::Control& box, const QString& text, bool piep = true)
{
    if (piep)
        vb::Beep();
    // The new text must keep the limit itself, or the reaction would correct it again without end.
    // The empty text for boxes 17 and 18 is below 1 too, and there the chain ends because the text
    // no longer changes.
    box.setText(text);
}

} // namespace

int Einst_Betrag(const vb::Control& c) { return std::abs(c.value()); }

void Einst_Position(vb::Control& c, int wert)
{
    // A bar's min may be above or below its max, and std::clamp is undefined when its lower bound
    // exceeds the upper, so the two are sorted first. On a bar from -7 to -4, -3 becomes -4.
    c.setValue(std::clamp(wert, std::min(c.min(), c.max()), std::max(c.min(), c.max())));
}

float Einst_Baudrate(int16_t Typ, int i)
{
    switch (Typ) {
    case 1:
    case 2: return 2400;
    case 3:
    case 7: return 9600;
    case 10:
    case 11: return 57600;
    // An index outside the type's range falls back to its lowest rate: for type 5, index 4 gives
    // 19200 and index 5 gives 2400.
    case 4:
    case 5: return i >= 2 && i <= 4 ? static_cast<float>(kRaten[static_cast<size_t>(i)]) : 2400;
    case 6: return i >= 2 && i <= 6 ? static_cast<float>(kRaten[static_cast<size_t>(i)]) : 2400;
    case 8: return i == 4 ? 19200 : 9600;
    case 9: return i >= 5 && i <= 7 ? static_cast<float>(kRaten[static_cast<size_t>(i)]) : 19200;
    default: return 2400;
    }
}

int Einst_BaudIndex(float Baud)
{
    // Comparing floats for equality works here because these whole numbers are represented
    // exactly. 9600 gives 3; 14400 gives 0, which lies in no type's range and so leads to the
    // preset.
    for (int i = 1; i <= 7; ++i)
        if (Baud == static_cast<float>(kRaten[static_cast<size_t>(i)]))
            return i;
    return 0;
}

QString Einst_Abfragetext(int n)
{
    const Texte& t = Txt();
    if (n == 0)
        return QStringLiteral("0 = ") + t.automatisch;
    return t.alle + QStringLiteral(" ") + QString::number(n * 50 + 50) + QStringLiteral(" ") + t.msek;
}

void vsbWINI_Change(int Index)
{
    FrmEinst& f = frmEinst();
    const int n = Einst_Betrag(f.vsbWINI[Index]);
    auto& g = G();
    switch (Index) {
    case 2:
        if (n >= 1 && n <= 11)
            typWechsel(n);
        break;
    case 3:
        if (n <= g.COM_Namen.ubound())
            f.txbWINI[3].setText(g.COM_Namen(n));
        break;
    case 4: f.txbWINI[4].setText(QString::number(n)); break;
    case 5:
        f.txbWINI[5].setText(QString::number(n));
        // The bar's value is already negative and serves directly as the new min. Setting the
        // trace bar to its own value then pulls it into the range: with 4 schedules, trace number
        // 6 becomes 4.
        f.vsbTFNr.setMin(f.vsbWINI[5].value());
        Einst_Position(f.vsbTFNr, f.vsbTFNr.value());
        break;
    case 7:
        if (n <= 3) {
            f.txbWINI[7].setText(g.KontArt_Namen(n));
            f.chkini[4].setVisible(n <= 1);
        }
        break;
    case 10: abfrageWechsel(); break;
    case 13: f.txbWINI[13].setText(QString::number(n)); break;
    // Integer division drops the fraction: 1 shows 55 and 18 shows 1000.
    case 15: f.txbWINI[15].setText(QString::number(n * 1000 / 18)); break;
    case 16:
        if (n >= 1 && n <= 7)
            f.txbWINI[16].setText(kRatenText[static_cast<size_t>(n)]);
        break;
    default: break;
    }
}

void vsbTFNr_Change()
{
    FrmEinst& f = frmEinst();
    const int n = Einst_Betrag(f.vsbTFNr);
    f.txbTFNr.setText(n == 0 ? QStringLiteral("A") : QString::number(n));
}

void txbWINI_Change(int Index)
{
    FrmEinst& f = frmEinst();
    vb::Control& box = f.txbWINI[Index];
    const QString text = box.text();
    const bool leer = vb::Trim(text).isEmpty();
    const int v = Zahl(text);
    switch (Index) {
    case 0:
    case 1:
        // Only the upper limit is kept while typing, so that "2" can grow into "250"; OK raises
        // anything below 100 to 100.
        if (v > G().Max_Prozent)
            korrigieren(box, QString::number(G().Max_Prozent));
        break;
    case 6:
        if (!text.isEmpty() && v < 1)
            korrigieren(box, QStringLiteral("1"));
        else if (v > 9999)
            korrigieren(box, QStringLiteral("9999"));
        break;
    case 8: {
        // An empty box is let through so that a new number can be typed; OK refuses it. After a
        // correction the function returns, because the nested reaction has already set the hint
        // from the corrected text and v is out of date.
        if (!leer && v < 1)
            return korrigieren(box, QStringLiteral("1"));
        if (v > G().Max_KontNr_Grenze)
            return korrigieren(box, QString::number(G().Max_KontNr_Grenze));
        const int t = typ();
        hinweis(v > 496 && (t == 1 || t == 2 || t == 4 || t == 5));
        break;
    }
    case 9:
        if (!leer && v < 1)
            korrigieren(box, QStringLiteral("1"));
        else if (v > 999)
            korrigieren(box, QStringLiteral("999"));
        break;
    case 13: {
        const int grenze = std::abs(f.vsbWINI[13].min());
        if (!leer && v < 1)
            return korrigieren(box, QStringLiteral("1"));
        if (v > grenze)
            return korrigieren(box, QString::number(grenze));
        // Box and bar write to each other until both agree. An emptied box leaves the bar where it
        // was, and OK reads the bar, so the last valid number is stored.
        if (!leer)
            Einst_Position(f.vsbWINI[13], -v);
        break;
    }
    case 14:
        if (!leer && v < 1)
            return korrigieren(box, QStringLiteral("1"));
        if (v > 1024)
            return korrigieren(box, QStringLiteral("1024"));
        // Lowering the limit pulls both ends of the virtual range down: with 320 in box 18, a
        // limit of 300 makes it 300. Emptying box 14 empties them too.
        if (Zahl(f.txbWINI[18].text()) > v)
            f.txbWINI[18].setText(text);
        if (Zahl(f.txbWINI[17].text()) > v)
            f.txbWINI[17].setText(text);
        break;
    case 17:
        if (v < 1)
            korrigieren(box, QString(), false);
        else if (v > G().MaxMag)
            korrigieren(box, QString::number(G().MaxMag), false);
        break;
    case 18:
        if (v < 1)
            korrigieren(box, QString(), false);
        else if (Zahl(f.txbWINI[14].text()) < v)
            korrigieren(box, f.txbWINI[14].text(), false);
        break;
    default: break;
    }
}

void chkTest_Click(int)
{
    FrmEinst& f = frmEinst();
    const bool zeigen = f.chkTest[2].checked();
    for (vb::Control* c : {&f.lblTFNr, &f.txbTFNr, &f.vsbTFNr})
        c->setVisible(zeigen);
}

void optINI_Click(int Index)
{
    FrmEinst& f = frmEinst();
    // The option being switched off can report here as well; only the selected one decides what is
    // shown.
    if (!f.optINI[Index].checked())
        return;
    const bool fahrplan = Index == 1;
    for (vb::Control* c : {&f.lblTINI[5], &f.lblTINI[6], &f.lblTINI[9], &f.vsbWINI[5], &f.txbWINI[5], &f.txbWINI[6],
                           &f.txbWINI[9], &f.txbWINI[11], &f.txbWINI[12], &f.chkini[2], &f.chkini[3], &f.chkini[5],
                           &f.chkTest[2]})
        c->setVisible(fahrplan);
    // The number needs both schedule control and a checked trace. The trace box keeps its check
    // while hidden, and OK ignores it then.
    const bool nummer = fahrplan && f.chkTest[2].checked();
    for (vb::Control* c : {&f.lblTFNr, &f.txbTFNr, &f.vsbTFNr})
        c->setVisible(nummer);
}

namespace {

// F11 (box 11) or F12 (box 12): the schedule file through the main window's
// file dialog. The folder of a chosen file is kept until OK.
void fahrplanDatei(int Index)
{
    FrmEinst& f = frmEinst();
    vb::Control& box = f.txbWINI[Index == 2 ? 11 : 12];
    // Unchecking empties the box, and OK then stores no file for this key.
    if (!f.chkini[Index].checked()) {
        box.setText(QString());
        return;
    }
    const QString alt = box.text();
    const Texte& t = Txt();
    CommonDialogState& dialog = frmKVL().cmdDialog;
    dialog.DialogTitle = t.Oeffnen_Einst + QStringLiteral("  >> ") + t.Fahrplan_Datei + QStringLiteral(" <<");
    dialog.Filter = t.Fahrplaene + QStringLiteral(" 2001 (*.Sfp) | *.Sfp");
    dialog.FileName = QStringLiteral("*.sfp");
    dialog.InitDir = f.PfadFpl;
    dialog.FilterIndex = 2;
    dialog.DefaultExt.clear();
    dialog.Flags = vb::cdlOFNHideReadOnly;
    const bool gezeigt = Dialog_Oeffnen();
    const QString name = vb::Trim(dialog.FileName);
    // The name was preset to a pattern, so one that still starts with "*" means that no file was
    // chosen.
    if (gezeigt && !name.isEmpty() && !name.startsWith(QLatin1Char('*'))) {
        InitDir_setzen();
        f.PfadFpl = dialog.InitDir;
        box.setText(dialog.FileName);
        return;
    }
    // Without a file the check box can't stay checked. Unchecking it runs this function again
    // through chkini_Click, and that pass empties the box.
    box.setText(alt);
    f.chkini[Index].setChecked(false);
}

} // namespace

void chkini_Click(int Index)
{
    FrmEinst& f = frmEinst();
    switch (Index) {
    case 2:
    case 3:
        if (f.chkini[Index].tag() != QLatin1String("1"))
            fahrplanDatei(Index);
        break;
    case 6: {
        const bool an = f.chkini[6].checked();
        // The mode has to be set before the polling bar moves, because abfrageWechsel reads it to
        // decide which positions are allowed.
        f.IB_Syntax = an ? -1 : 0;
        if (Zahl(f.txbWINI[8].text()) > 496)
            hinweis(true);
        if (an) {
            Einst_Position(f.vsbWINI[10], 0);
        } else {
            // typWechsel also unchecks this box after the type has changed. The new type is tested
            // so that, for example, type 10 keeps automatic polling.
            const int t = typ();
            if (t == 1 || t == 2 || p50xTyp(t))
                Einst_Position(f.vsbWINI[10], -1);
        }
        break;
    }
    default: break;
    }
}

} // namespace kvl
