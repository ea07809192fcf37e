// OK of the settings dialog: empty limit boxes and limits below numbers in
// use are caught first, then every setting is stored, applied, and the
// diagram redrawn.

#include "kvl2001/settings/einst_dialog.h"
#include "kvl2001/settings/einst_intern.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/contact_references.h"
#include "kvl2001/core/function_panel.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/main_window_data.h"
#include "kvl2001/schedule/schedule_contacts.h"
#include "kvl2001/services/apply_settings.h"
#include "kvl2001/texts/texts.h"
#include "platform/picture_box.h"
#include "platform/ui_port.h"
#include "platform/vb_msgbox.h"
#include "platform/vb_strings.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace kvl {

namespace {

int zahl(const vb::Control& box) { return Zahl(box.text()); }

// A limit box left empty would cut its tables to nothing.
bool leereGrenze()
{
    FrmEinst& f = frmEinst();
    std::vector<int> boxen{14, 8};
    if (f.optINI[1].checked()) {
        boxen.push_back(6);
        boxen.push_back(9);
    }
    for (int i : boxen) {
        if (vb::Trim(f.txbWINI[i].text()).isEmpty()) {
            vb::Beep();
            Fokus_Setzen(f.txbWINI[i]);
            return true;
        }
    }
    return false;
}

// The highest number in use of a table, 0 when none.
template <class Tab, class Belegt>
int hoechsteBelegte(const Tab& tab, Belegt belegt)
{
    for (int i = tab.ubound(); i >= 1; --i)
        if (belegt(tab(i)))
            return i;
    return 0;
}

// Lowering a limit below a number in use asks first; false for No. The
// question names the numbers that go; where other records name them, it
// says they go too, and then what else loses them.
bool grenzeBestaetigt(const vb::Control& label, int neu, int hoechste, const QString& auchVerweise = {},
                      const QString& auchFahrplaene = {})
{
    if (neu >= hoechste)
        return true;
    const Texte& t = Txt();
    QString name = vb::Trim(label.caption());
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    const QString frage = name + QStringLiteral(" ") + QString::number(neu) + QStringLiteral(": ") +
                          t.belegte_Nummern + QString::number(neu + 1) + t.Nummern_bis + QString::number(hoechste) +
                          auchVerweise + t.gehen_verloren + auchFahrplaene + t.Trotzdem_uebernehmen;
    return vb::MsgBox(frage, vb::vbYesNo + vb::vbQuestion, frmEinst().caption()) == vb::vbYes;
}

int kontakteAufgerundet(int v) { return v <= 0 ? 0 : (v + 15) / 16 * 16; }

// The numbers in a sentence: "5, 7".
template <class Liste>
QString aufgezaehlt(const Liste& liste)
{
    QStringList teile;
    for (const auto& n : liste)
        teile << QString::number(n);
    return teile.join(QStringLiteral(", "));
}

// A contact is in use where it is placed and wherever a field names it, and
// where a loaded schedule's line names it: such a line keeps its number,
// and finds no contact there once it has gone; read again, it is compiled
// to the new highest. The contacts whose activities wait for one that goes
// lose them, and are named.
bool kontaktgrenzeBestaetigt(int neu)
{
    const Glob& g = G();
    const Texte& t = Txt();
    int hoechste = Hoechste_Kontaktnummer_Belegt();
    const std::vector<int16_t> wartende = Wartende_Kontakte(static_cast<int16_t>(neu));
    const QString auchAktivitaeten =
        wartende.empty() ? QString()
                         : t.Die_Aktivitaeten_der_Kontakte + aufgezaehlt(wartende) + t.warten_auf_sie_und_werden_geloescht;
    QStringList fahrplaene;
    for (int s = 1; s <= g.Fpl_Namen.ubound(); ++s) {
        const int k = Fpl_Hoechster_Kontakt(s);
        if (k <= neu)
            continue;
        hoechste = std::max(hoechste, k);
        // A slot restored without its name is named by its number.
        const QString name = vb::Trim(g.Fpl_Namen(s)).isEmpty() ? QString::number(s) : vb::Trim(g.Fpl_Namen(s));
        if (!fahrplaene.contains(name))
            fahrplaene << name;
    }
    const QString auchFahrplaene =
        fahrplaene.isEmpty() ? QString()
                             : t.In_den_geladenen_Fahrplaenen + fahrplaene.join(QStringLiteral(", ")) +
                                   t.werden_die_Befehle_uebersprungen + t.Neu_eingelesen_wirken_sie_auf_Kontakt +
                                   QString::number(neu) + QStringLiteral(".");
    return grenzeBestaetigt(frmEinst().lblTINI[8], neu, hoechste, t.und_alle_Verweise_auf_sie,
                            auchAktivitaeten + auchFahrplaene);
}

bool grenzenBestaetigt()
{
    auto& g = G();
    FrmEinst& f = frmEinst();
    const int mag = hoechsteBelegte(g.Mag_Tab, [](const Mag_Satz& m) { return m.Art > 0; });
    if (!grenzeBestaetigt(f.lblTINI[14], zahl(f.txbWINI[14]), mag))
        return false;
    if (!kontaktgrenzeBestaetigt(kontakteAufgerundet(zahl(f.txbWINI[8]))))
        return false;
    const int lok = hoechsteBelegte(g.Lok_Tab, [](const Lok_Satz& l) { return l.Definiert != 0; });
    return grenzeBestaetigt(f.lblTINI[13], Einst_Betrag(f.vsbWINI[13]), lok);
}

void fahrplanMenues(bool fahrplan)
{
    FrmKVL& h = frmKVL();
    h.EinlMen[2].setEnabled(fahrplan);
    h.SichMen[2].setEnabled(fahrplan);
    for (int i = 0; i <= 4; ++i)
        h.MySchedules[i].setVisible(fahrplan && !vb::Trim(h.MySchedules[i].caption()).isEmpty());
}

} // namespace

void sevEOK_Click()
{
    auto& g = G();
    FrmEinst& f = frmEinst();
    if (leereGrenze() || !grenzenBestaetigt())
        return;

    g.Abl_Breite_Proz = std::max(100, zahl(f.txbWINI[0]));
    g.Abl_Hoehe_Proz = std::max(100, zahl(f.txbWINI[1]));
    g.MaxMag = static_cast<int16_t>(zahl(f.txbWINI[14]));
    g.Magn_Pause = static_cast<int16_t>(Einst_Betrag(f.vsbWINI[15]));
    g.VirtMag_Von = static_cast<int16_t>(zahl(f.txbWINI[17]));
    g.VirtMag_Bis = static_cast<int16_t>(zahl(f.txbWINI[18]));
    g.Anz_KontNr = f.chkini[0].checked() ? -1 : 0;
    g.Anz_MagNr = f.chkini[1].checked() ? -1 : 0;

    const auto typ = static_cast<int16_t>(Einst_Betrag(f.vsbWINI[2]));
    const bool p50x = typ >= 4 && typ <= 6;
    // Another type than 4 to 6 has no P50X mode: the flag is kept while the
    // type stays, so OK without a change stores nothing new.
    if (p50x)
        g.IB_Syntax = f.chkini[6].checked() ? -1 : 0;
    else if (typ != g.DigSysNr)
        g.IB_Syntax = 0;
    g.DigSysNr = typ;
    FktPult_Ein() = typ == 2 ? 0 : -1;
    g.Baud_Wert = Einst_Baudrate(typ, Einst_Betrag(f.vsbWINI[16]));
    frmKVL().OptMen[10].setVisible(typ == 11);
    g.BaudZahl = QString::number(static_cast<long>(g.Baud_Wert));

    g.ComPortNr = static_cast<int16_t>(Einst_Betrag(f.vsbWINI[3]));
    g.Com_Timeout = static_cast<float>(Einst_Betrag(f.vsbWINI[4]) * 1000);

    // The wanted trace states; applying the settings switches the traces
    // (opens or closes their files) to them.
    g.TraceInOut_Neu = f.chkTest[0].checked() ? -1 : 0;
    g.TraceError_Neu = f.chkTest[1].checked() ? -1 : 0;
    g.Trace_FplNr = f.chkTest[2].visible() && f.chkTest[2].checked()
                        ? static_cast<int16_t>(Einst_Betrag(f.vsbTFNr))
                        : int16_t{-1};

    g.MaxLok = static_cast<int16_t>(Einst_Betrag(f.vsbWINI[13]));

    const bool fahrplan = f.optINI[1].checked();
    fahrplanMenues(fahrplan);
    if (fahrplan) {
        g.Fpl_Betrieb = 1;
        g.AnzFpl = static_cast<int16_t>(Einst_Betrag(f.vsbWINI[5]));
        frmKVL().vsbFplName.setMin(-g.AnzFpl);
        g.MaxFplBef = static_cast<int16_t>(zahl(f.txbWINI[6]));
        g.MaxFplAdr = static_cast<int16_t>(zahl(f.txbWINI[9]));
        g.Fpl_F11 = f.chkini[2].checked() ? vb::Trim(f.txbWINI[11].text()) : QString();
        g.Fpl_F12 = f.chkini[3].checked() ? vb::Trim(f.txbWINI[12].text()) : QString();
        g.PfadFpl = f.PfadFpl;
    } else {
        g.Fpl_Betrieb = 0;
    }
    g.Fpl_AlleBef = f.chkini[5].checked() ? -1 : 0;

    g.Std_KontArt = static_cast<int16_t>(Einst_Betrag(f.vsbWINI[7]));
    g.Max_KontNr = static_cast<int16_t>(kontakteAufgerundet(zahl(f.txbWINI[8])));
    g.KontAutofr = f.chkini[4].checked() ? -1 : 0;

    const int abfrage = Einst_Betrag(f.vsbWINI[10]);
    if (abfrage > 0) {
        g.RMAbfr = static_cast<int16_t>(abfrage * 50 + 50);
        frmKVL().trmTimer1.setInterval(g.RMAbfr);
    } else {
        g.RMAbfr = 0;
    }

    int16_t modus = 1;
    Einstellungen_Anwenden(modus, 0);
    // The contacts above the highest went with the tables; what names them
    // goes now, so that the layout saved next loads again, and a schedule
    // continued afterwards finds none of them left.
    Kontaktverweise_Kuerzen(highestContact());
    Fpl_Kontakte_Kuerzen(highestContact());
    frmKVL().setMousePointer(vbDefault);
    f.unload();
    // The diagram is drawn afresh, also where its colour stays: a contact
    // that went must not stay on the picture.
    vb::PictureBox& bild = frmAbl().picGlBild;
    bild.setBackColor(g.Farb_Tab(0, 0));
    bild.cls();
    HF().Gitter_Ein = 0;
    Gleisbild_Zeichnen(0);
}

} // namespace kvl
