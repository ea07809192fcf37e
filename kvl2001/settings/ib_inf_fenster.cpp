/*
 * Runs two modeless station windows through one set of functions, told apart by the form and its
 * easyControl() answer. Loading writes the captions; each activation fills the value rows from the
 * link data, files a status request, waits briefly and shows the status. The row values are
 * therefore those already known when the window is activated. A registered factory supplies the
 * visible widget when a form is newly loaded; without one the form works with no widget.
 */
#include "kvl2001/settings/ib_inf_fenster.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_station_info.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/p50x_status.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"

#include <QPointer>

namespace kvl {

namespace {

// QPointer turns null by itself when the widget is destroyed elsewhere, so deleting through it
// later does nothing instead of touching freed memory.
struct Ansicht {
    std::function<QWidget*()> fabrik;
    QPointer<QWidget> fenster;
};
// One slot for each window, living as long as the program; both start without a factory.
Ansicht& A(bool ec)
{
    static Ansicht ib, ecA;
    return ec ? ecA : ib;
}

constexpr int XStatus = 0xA2;

void ereignisse()
{
    if (const auto& h = mainWindowHooks().DoEvents)
        h();
}

void beschriften(FrmStationInfo& f)
{
    auto& g = G();
    const Texte& t = Txt();
    Fenster_OnTop(f);
    ereignisse();
    g.HilfeID = 33;
    HilfeID_Zuweisen(f, 1, 33);
    // The station's name goes into the caption for EasyControl and for systems 4 to 6; with
    // another system number both captions stay as the form has them.
    if (f.easyControl() || (g.DigSysNr >= 4 && g.DigSysNr <= 6)) {
        const QString name = f.easyControl() ? Zentrale_Produktwort(6) : Zentrale_Produktwort(g.DigSysNr);
        f.slbIB[0].setCaption(t.Software_Version + QStringLiteral(" ") + name);
        f.setCaption(QStringLiteral(" ") + name + QStringLiteral(" ") + t.System_Informationen);
    }
    f.lblStatus[4].setCaption(t.Geraet_ueberhitzt);
    f.lblStatus[16].setCaption(t.HALT);
    f.fraAkt.setCaption(t.Aktueller);
    f.lblZust.setCaption(t.Betriebszustand);
    f.sevIBOK.setCaption(QStringLiteral("  ") + t.Fortsetzung);
    f.slbIB[2].setCaption(t.Seriennummer);
    f.slbIB[10].setCaption(t.Befehlsmodus);
    f.slbIB[12].setCaption(t.Datenrate_Baud);
    // The rows below are not captioned for EasyControl, and zeilenFuellen leaves out their values
    // at the same point; the two early returns must stay in step.
    if (f.easyControl())
        return;
    f.slbIB[4].setCaption(t.Standard_Lokdatenformat);
    f.slbIB[6].setCaption(t.Startmodus);
    f.slbIB[8].setCaption(t.Programmier_Gleis + t.Modus);
    f.slbIB[14].setCaption(t.Spurgroesse);
}

// An empty optional keeps the label's present text, whereas an empty string would clear it.
void setzen(vb::Control& label, const std::optional<QString>& text)
{
    if (text)
        label.setCaption(*text);
}

// Values go to the odd indexes, each one after its caption: slbIB[2] names the serial number and
// lblIB[3] shows it.
void zeilenFuellen(FrmStationInfo& f)
{
    auto& g = G();
    const Link_Daten& l = L();
    f.lblIB[1].setCaption(l.IB_SW_Version);
    f.lblIB[3].setCaption(l.IB_Seriennummer);
    setzen(f.lblIB[11], IB_Befehlsmodus_Text(l.IB_Modus, f.easyControl(), g.DigSysNr));
    f.lblIB[13].setCaption(IB_Baud_Text(g.Baud_Wert, g.BaudZahl));
    if (f.easyControl())
        return;
    f.lblIB[5].setCaption(IB_Lokformat_Text(l.IB_Datenformat, g.DigSysNr));
    setzen(f.lblIB[7], IB_Startmodus_Text(l.IB_Lokdaten));
    setzen(f.lblIB[9], IB_ProgGleis_Text(l.IB_Prog_Gleis));
    // The scale of the last status answer; this activation's answer shows
    // from the next one on.
    f.lblIB[15].setCaption(Txt().Spannung + l.IB_Spannung);
}

// Rows, the status request (frmIBinf files none while one is unanswered),
// the wait for the answer and the status labels.
void aktivieren(FrmStationInfo& f)
{
    Link_Daten& l = L();
    zeilenFuellen(f);
    // EasyControl files a request on every activation, the other window only while none is open.
    // Either way the flag becomes -1, which blocks further requests from the other window until it
    // is 0 again.
    if (f.easyControl() || l.IB_Status_Angefordert == 0) {
        IB_Befehl_Ablegen(Chr(XStatus), 0);
        l.IB_Status_Angefordert = -1;
    }
    // The wait lets events run so that an answer can come in; the status is shown afterwards
    // whether or not one did.
    Warten_Ereignisse(0.2f);
    IB_Info_Anzeigen();
}

// The forms are made afresh by a reset; the events find theirs each time.
using Fenster = FrmStationInfo& (*)();

// The handlers keep the function that finds the form, not a reference to it, since a reference
// would dangle once a reset has replaced the form.
void verbinden(Fenster w)
{
    FrmStationInfo& f = w();
    f.onLoad = [w] { beschriften(w()); };
    f.onActivate = [w] { aktivieren(w()); };
    f.onUnload = [] { Hilfe_Schliessen(); };
    f.events.KeyDown = [w](int16_t& KeyCode, int16_t&) { Dialog_Taste(w(), KeyCode); };
    f.sevIBOK.onClick([w] {
        frmKVL().setMousePointer(vbDefault);
        w().unload();
    });
    Knopf_Tasten_Verbinden(f.sevIBOK);
}

void zeigen(FrmStationInfo& f, bool ec)
{
    // Must be read before show(), which may load the form and so hide that it was new.
    const bool neu = !f.loaded();
    f.show();
    if (neu && A(ec).fabrik) {
        // A widget left from an earlier load is removed before the factory makes the next, so a
        // window has at most one. Activation follows last, when the widget can already show the
        // new values.
        delete A(ec).fenster.data();
        A(ec).fenster = A(ec).fabrik();
    }
    f.activate();
}

// Drops the present widget along with the old factory; the new factory is first used when the form
// is next loaded from the unloaded state.
void ansichtSetzen(bool ec, std::function<QWidget*()> fabrik)
{
    delete A(ec).fenster.data();
    A(ec).fabrik = std::move(fabrik);
}

} // namespace

// System 4 shows the same text for formats 0 and 1, where the others tell old from new. Unlike the
// optional results, an unknown format gives question marks and so overwrites the label.
QString IB_Lokformat_Text(int16_t format, int16_t digSys)
{
    const Texte& t = Txt();
    switch (format) {
    case 0: return digSys == 4 ? QStringLiteral("FMZ 15") : QStringLiteral("Märklin ") + t.alt;
    case 1: return digSys == 4 ? QStringLiteral("FMZ 15") : QStringLiteral("Motorola ") + t.neu;
    case 2: return QStringLiteral("DCC 14");
    case 3: return QStringLiteral("DCC 27");
    case 4: return QStringLiteral("DCC 28");
    case 5: return QStringLiteral("DCC 28 DAC");
    case 6: return QStringLiteral("DCC 128");
    case 7: return QStringLiteral("DCC 128 DAC");
    case 8: return QStringLiteral("Selectrix");
    case 9: return QStringLiteral("DCC FMZ");
    default: return QStringLiteral("???");
    }
}

std::optional<QString> IB_Startmodus_Text(int16_t modus)
{
    const Texte& t = Txt();
    switch (modus) {
    case 0: return t.Keine_Lokdaten;
    case 1: return t.automatisch + QStringLiteral(", ") + t.Geschwindigkeit + QStringLiteral("=0");
    case 2: return t.automatisch + QStringLiteral(" +  ") + t.Geschwindigkeit;
    default: return std::nullopt;
    }
}

std::optional<QString> IB_ProgGleis_Text(int16_t modus)
{
    const Texte& t = Txt();
    switch (modus) {
    case 0: return t.automatisch;
    case 1: return t.Nur + QStringLiteral(" ") + t.Programmier_Gleis;
    default: return std::nullopt;
    }
}

std::optional<QString> IB_Befehlsmodus_Text(int16_t modus, bool easyControl, int16_t digSys)
{
    const Texte& t = Txt();
    // EasyControl takes precedence over the system number: with digSys 4 it still gets the 6050
    // wording.
    const bool tc = !easyControl && digSys == 4;
    switch (modus) {
    case 0: return t.Nur + (tc ? QStringLiteral(" TC-Syntax") : QStringLiteral(" 6050-Syntax"));
    case 1: return t.Nur + QStringLiteral(" IB-Syntax");
    case 2:
        if (easyControl)
            return QStringLiteral("6050 + IB-Syntax");
        return tc ? t.TC_und_IB_Syntax : QStringLiteral("(6050) + IB-Syntax");
    default: return std::nullopt;
    }
}

// Sets a point after the thousands: 19200 with the text " 19200" gives "19.200", and 2400 gives
// "2.400". The number picks the split while the digits come from the text, so both must describe
// the same rate. The text is trimmed first, as a leading blank would shift the point; up to 999 it
// is returned untouched.
QString IB_Baud_Text(float baudWert, const QString& baudZahl)
{
    const QString zahl = baudZahl.trimmed();
    if (baudWert > 9999.0f)
        return zahl.left(2) + QStringLiteral(".") + zahl.mid(2);
    if (baudWert > 999.0f)
        return zahl.left(1) + QStringLiteral(".") + zahl.mid(1);
    return baudZahl;
}

void frmIBinf_Fenster_Verbinden()
{
    verbinden(frmIBinf);
    verbinden(frmECInf);
}

void IBinf_Zeigen(bool) { zeigen(frmIBinf(), false); }
void ECInf_Zeigen(bool) { zeigen(frmECInf(), true); }

// Goes through the button's click, so it runs the same handler as the user's press.
void sevIBOK_Click() { frmIBinf().sevIBOK.click(); }

void IBinf_Ansicht_Setzen(std::function<QWidget*()> fabrik) { ansichtSetzen(false, std::move(fabrik)); }
void ECInf_Ansicht_Setzen(std::function<QWidget*()> fabrik) { ansichtSetzen(true, std::move(fabrik)); }

} // namespace kvl
