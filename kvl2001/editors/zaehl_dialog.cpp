// The universal counter dialog: load with its remembered place, activation,
// loading a counter into the buffer, the input fields, the store, OK and
// Cancel, and the preview on the dialog's own surface.

#include "kvl2001/editors/zaehl_dialog.h"

#include "kvl2001/core/defaults/accessory_defaults.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/editors/dialog_basics.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_zaehl.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"
#include "platform/vb_strings.h"

#include <cfenv>
#include <cmath>

namespace kvl {

namespace {

constexpr uint32_t kBlau = 0xFF0000;
constexpr uint32_t kGrau = 0x808080;
constexpr int kPunktX = 38;
constexpr int kPunktY = 20;
constexpr int32_t kWertGrenze = 99999;

const QString Wahr = QStringLiteral("True");
const QString Falsch = QStringLiteral("False");

bool wahr(const vb::Control& c) { return c.tag().compare(Wahr, Qt::CaseInsensitive) == 0; }

Mag_Satz& puffer() { return G().Mag_Tab(0); }

void hilfe(vb::Control& c, int16_t id = 56)
{
    G().HilfeID = id;
    HilfeID_Zuweisen(c, 1, id);
}

// The value of a counter text: its leading number, half to even, 32 bits.
int32_t wert(const QString& text)
{
    const double v = vb::Val(text);
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(std::nearbyint(v));
}

bool nurZiffern(const vb::Control& c)
{
    QString kopie = c.text();
    int16_t ok = 0;
    Ziffern_Pruef(kopie, ok);
    return ok != 0;
}

void okPruefen()
{
    FrmZaehl& f = frmZaehl();
    f.sevMOK.setEnabled(wahr(f.txbMNr) && wahr(f.lstGrSt));
}

// Frame in the colour of the chosen direction (state 0 before a choice),
// then the start value as its box holds it.
void vorschau()
{
    FrmZaehl& f = frmZaehl();
    const int wahl = f.lstGrSt.value();
    const int16_t zustand = static_cast<int16_t>(wahl >= 0 ? wahl + 2 : 0);
    Zae_Rahmen(f.Flaeche, kPunktX, kPunktY, zustand);
    const int32_t start = wert(f.txbZWert[0].text());
    const int16_t rot = 0;
    Zei_Zae(f.Flaeche, kPunktX, kPunktY, start, rot);
}

QString ohneBlanks(int n) { return QString::number(n); }

void frmZaehl_Load()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmZaehl& f = frmZaehl();
    QString titel = QStringLiteral(" ") + t.Magnetartikel_Definitionen;
    if (g.Aufbau_Art >= 1 && g.Aufbau_Art <= g.Sym_Namen.ubound())
        titel += t.fuer + g.Sym_Namen(g.Aufbau_Art);
    f.setCaption(titel);
    if (g.Zae_PosLinks > 0 || g.Zae_PosOben > 0) {
        f.setLeft(static_cast<int>(g.Zae_PosLinks));
        f.setTop(static_cast<int>(g.Zae_PosOben));
    } else {
        const StartEnvironment& env = startEnvironment();
        f.setLeft((env.screenWidthTwips() - f.width()) / 2);
        f.setTop((env.screenHeightTwips() - f.height()) / 2);
        g.Zae_PosLinks = static_cast<float>(f.left());
        g.Zae_PosOben = static_cast<float>(f.top());
    }
    hilfe(f);
}

void beschriften()
{
    auto& g = G();
    const Texte& t = Txt();
    FrmZaehl& f = frmZaehl();
    const QString dp = QStringLiteral(":");
    f.sevMNr.setCaption(t.Nummer + dp);
    f.lblMBem[0].setCaption(QStringLiteral("1 ") + t.bis + t.max + QStringLiteral(" ") + ohneBlanks(g.MaxMag));
    f.sevMagD.setCaption(t.Schaltdauer + dp);
    f.lblMBem[1].setCaption(t.msek);
    f.lblMBem[2].setCaption(QStringLiteral("55 ") + t.bis + t.max + QStringLiteral(" ") + ohneBlanks(g.Schaltzeit_Max));
    f.lblZWert[0].setCaption(t.Startwert + dp);
    f.lblZWert[1].setCaption(t.Maximalwert + dp);
    f.lblZWert[2].setCaption(t.Minimalwert + dp);
    f.chkMagn[0].setCaption(t.Gekoppelt_mit_Magnetartikel_Nr + dp);
    f.lblVert.setCaption(t.Vertauschtes_Stellen + QStringLiteral(" ?"));
    f.chkMagn[1].setCaption(t.Schalten_auch_bei_Reservierung + QStringLiteral(" ?"));
    f.chkMagn[2].setCaption(t.Stellrichtung_tauschen + QStringLiteral(" ?"));
    f.lblMBem[3].setCaption(t.Grundstellung + dp);
    f.lblMBem[4].setCaption(t.Folgende_Kontakte_sperren + QStringLiteral(" ") + t.bei + g.Stell_Namen(2) + dp);
    f.lblMBem[5].setCaption(t.Folgende_Kontakte_sperren + QStringLiteral(" ") + t.bei + g.Stell_Namen(3) + dp);
    f.lblSNr.setCaption(t.Alternatives_Ausloesen_von);
    f.lblSArt[1].setCaption(t.zwischen_Minimum_und_Maximum);
    f.lblSArt[2].setCaption(t.groesser_oder_gleich);
    f.lblSArt[3].setCaption(t.kleiner_oder_gleich);
    f.sevMBez.setCaption(t.Bezeichnung + dp);
    f.sevMCanc.setCaption(t.Abbruch);
}

// Lock contacts of slots von .. von + 9 into the boxes from von on, packed.
void sperrenZeigen(int16_t n, int von)
{
    FrmZaehl& f = frmZaehl();
    int box = von;
    for (int s = von; s <= von + 9; ++s) {
        const int16_t k = G().Mag_SperrKont(s, n);
        if (k > 0)
            f.txbKNr[box++].setText(ohneBlanks(k));
    }
}

void sperrenSpeichern(int16_t n)
{
    auto& g = G();
    FrmZaehl& f = frmZaehl();
    for (int s = 0; s <= 19; ++s)
        g.Mag_SperrKont(s, n) = 0;
    for (int von : {0, 10}) {
        int slot = von;
        for (int i = von; i <= von + 9; ++i) {
            const int16_t k = Zahl(f.txbKNr[i].text());
            if (k > 0)
                g.Mag_SperrKont(slot++, n) = k;
        }
    }
}

// A stored time takes the scale's step at or below it; a time off the
// scale takes the scale's nearest end.
int schaltStufe(int16_t zeit)
{
    if (zeit <= 0)
        return -4;
    const int stufe = zeit / 55;
    return -std::clamp(stufe, 1, 100);
}

void verlassen(int16_t ok)
{
    ED().Magn_OK = ok;
    int16_t erste = 0, letzte = 0;
    Magn_Init(erste, letzte);
    frmKVL().setMousePointer(vbDefault);
    frmZaehl().unload();
}

void verbinden()
{
    FrmZaehl& f = frmZaehl();
    f.onLoad = frmZaehl_Load;
    f.onActivate = frmZaehl_Activate;
    f.onUnload = [] { Hilfe_Schliessen(); };
    f.events.KeyDown = [](int16_t& KeyCode, int16_t&) { Dialog_Taste(frmZaehl(), KeyCode); };
    auto schieben = [](int16_t& Button, int16_t&, float&, float&) { Dialog_Verschieben(frmZaehl(), Button); };
    f.events.MouseDown = schieben;
    f.Flaeche.events.MouseDown = schieben;

    Bei_Text(f.txbMNr, Zae_txbMNr_Change);
    f.txbMNr.events.KeyDown = [](int16_t& KeyCode, int16_t&) {
        if (KeyCode == vbKeyReturn)
            Fokus_Setzen(frmZaehl().lstGrSt);
    };
    Bei_Auswahl(f.lstGrSt, Zae_lstGrSt_Click);
    f.lstGrSt.events.KeyDown = [](int16_t& KeyCode, int16_t&) {
        int16_t zeichen = Taste_Zeichen(KeyCode);
        if (zeichen != 0)
            Zae_lstGrSt_KeyPress(zeichen);
    };
    for (int i = 0; i <= 2; ++i) {
        Bei_Text(f.txbZWert[i], [i] { Zae_txbZWert_Change(i); });
        Bei_Wert(f.chkMagn[i], [i] { Zae_chkMagn_Click(i); });
    }
    Bei_Wert(f.vsbMagD, Zae_vsbMagD_Change);
    Bei_Text(f.txbMagD, Zae_txbMagD_Change);
    Bei_Text(f.txbZNr, Zae_txbZNr_Change);
    Bei_Wert(f.chkVert, Zae_chkVert_Click);
    for (int i = 0; i <= 19; ++i)
        Bei_Text(f.txbKNr[i], [i] { Zae_txbKNr_Change(i); });
    for (int i = 1; i <= 3; ++i)
        Bei_Text(f.txbSnr[i], [i] { Zae_txbSnr_Change(i); });
    Bei_Text(f.txbMagBez, Zae_txbMagBez_Change);
    f.sevMOK.onClick(Zae_sevMOK_Click);
    f.sevMCanc.onClick(Zae_sevMCanc_Click);
    Knopf_Tasten_Verbinden(f.sevMOK);
    Knopf_Tasten_Verbinden(f.sevMCanc);
}

} // namespace

void frmZaehl_Laden()
{
    frmZaehl_Neu();
    verbinden();
    frmZaehl().load();
}

void Zaehl_Dialog_Zeigen()
{
    frmZaehl_Laden();
    FrmZaehl& f = frmZaehl();
    f.show();
    f.activate();
    if (f.loaded())
        vb::ui().showModal(f.name());
    if (frmZaehl().loaded())
        Zae_sevMCanc_Click();
}

void frmZaehl_Activate()
{
    auto& g = G();
    FrmZaehl& f = frmZaehl();
    hilfe(f);
    beschriften();

    f.lstGrSt.setValue(-1);
    for (int i = 0; i <= 19; ++i)
        f.txbKNr[i].setText(QString());
    for (int i = 1; i <= 3; ++i)
        f.txbSnr[i].setText(QString());
    f.chkVert.setChecked(false);
    f.chkVert.setVisible(false);
    f.lblVert.setVisible(false);

    f.txbMNr.setTag(Falsch);
    f.lstGrSt.setTag(Falsch);
    f.sevMOK.setEnabled(false);
    f.txbMNr.setText(QString());
    f.txbMagBez.setText(QString());
    f.txbMagD.setText(ohneBlanks(g.Schaltzeit_Std));

    f.lstGrSt.clearItems();
    f.chkMagn[0].setChecked(false);

    f.Flaeche.cls();
    vorschau();

    f.lstGrSt.addItem(g.MagStell_Texte(24));
    f.lstGrSt.addItem(g.MagStell_Texte(25));
    ZaeNr_holen();
}

void ZaeNr_holen()
{
    auto& g = G();
    FrmZaehl& f = frmZaehl();
    const int16_t n = ED().MagNr;
    Mag_Satz& b = puffer();
    if (n != 0 && n >= 1 && n <= g.MaxMag && n <= g.Mag_Tab.ubound()) {
        const Mag_Satz& m = g.Mag_Tab(n);
        const int16_t lok = b.RichtungsLok;
        b = m;
        b.RichtungsLok = lok;

        sperrenZeigen(n, 0);
        sperrenZeigen(n, 10);
        for (int i = 1; i <= 3; ++i)
            f.txbSnr[i].setText(ohneBlanks(m.AuslKont(i)));
        const int16_t gs = b.Grundstellung;
        // A direction the list does not offer selects nothing: OK waits
        // for a choice.
        if (gs == 2 || gs == 3)
            f.lstGrSt.setValue(gs - 2);

        f.txbMNr.setEnabled(false);
        f.txbMNr.setText(ohneBlanks(n));
        f.txbMNr.setTag(Wahr);
        f.txbMNr.setForeColor(kBlau);

        f.vsbMagD.setValue(schaltStufe(m.Schaltdauer));
        Zae_vsbMagD_Change();
        b.Schaltdauer = Zahl(f.txbMagD.text());

        f.chkMagn[1].setChecked(m.AuchReserviert == -1);
        f.chkMagn[2].setChecked(m.Getauscht == -1);
        if (m.KoppelMag < 1) {
            f.txbZNr.setText(QString());
            f.chkMagn[0].setChecked(false);
            f.chkVert.setChecked(false);
            f.chkVert.setVisible(false);
            f.lblVert.setVisible(false);
        } else {
            f.txbZNr.setText(ohneBlanks(m.KoppelMag));
            f.chkMagn[0].setChecked(true);
            f.chkVert.setChecked(m.KoppelGetauscht == -1);
        }
        f.txbZWert[1].setText(QString::number(m.ZaehlerMax));
        f.txbZWert[2].setText(QString::number(m.ZaehlerMin));
        f.txbZWert[0].setText(QString::number(m.ZaehlerStart));
        f.txbMagBez.setText(m.Bemerkung);
        okPruefen();
        return;
    }
    f.txbMNr.setEnabled(true);
    Mag_Satz neu = defaultAccessory();
    neu.X = ZG().Sym_PosX;
    neu.Y = ZG().Sym_PosY;
    neu.Art = g.Aufbau_Art;
    neu.Richtung = g.Sym_Richtung;
    neu.Typ = g.Palette_Index;
    neu.Grundstellung = 2;
    neu.Stellung = 2;
    neu.Schaltdauer = g.Schaltzeit_Std;
    neu.ZaehlerMax = kWertGrenze;
    neu.RichtungsLok = b.RichtungsLok;
    neu.Code = b.Code;
    b = neu;
    Fokus_Setzen(f.txbMNr);
}

void Zae_txbMNr_Change()
{
    auto& g = G();
    FrmZaehl& f = frmZaehl();
    hilfe(f.txbMNr);
    bool ok = true;
    const QString t = vb::Trim(f.txbMNr.text());
    int16_t n = 0;
    if (t.isEmpty()) {
        ok = false;
    } else {
        n = Zahl(t);
        if (n < 1 || n > g.MaxMag || n > g.Mag_Tab.ubound()) {
            vb::Beep();
            ok = false;
        } else if (g.Mag_Tab(n).Art > 0) {
            ok = false;
        }
    }
    f.txbMNr.setTag(ok ? Wahr : Falsch);
    if (ok) {
        f.txbMNr.setForeColor(kBlau);
        ED().MagNr = n;
    } else {
        f.txbMNr.setForeColor(kGrau);
    }
    okPruefen();
}

void Zae_lstGrSt_Click()
{
    FrmZaehl& f = frmZaehl();
    hilfe(f.lstGrSt);
    vorschau();
    puffer().Grundstellung = static_cast<int16_t>(f.lstGrSt.value() + 2);
    f.lstGrSt.setTag(Wahr);
    if (wahr(f.txbMNr))
        f.sevMOK.setEnabled(true);
}

void Zae_lstGrSt_KeyPress(int16_t& KeyAscii)
{
    FrmZaehl& f = frmZaehl();
    if (f.lstGrSt.value() < 0 && !f.lstGrSt.items().isEmpty()) {
        f.lstGrSt.setValue(0);
        return;
    }
    if (KeyAscii == vbKeyReturn && f.lstGrSt.value() >= 0)
        Zae_lstGrSt_Click();
}

void Zae_txbZWert_Change(int Index)
{
    FrmZaehl& f = frmZaehl();
    vb::Control& box = f.txbZWert[Index];
    hilfe(box);
    const QString t = vb::Trim(box.text());
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        const bool vorzeichen = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-'));
        if (!vorzeichen && (c < QLatin1Char('0') || c > QLatin1Char('9'))) {
            vb::Beep();
            box.setText(QStringLiteral("0"));
            return;
        }
    }
    const int32_t v = wert(t);
    if (v > kWertGrenze) {
        box.setText(QString::number(kWertGrenze));
        return;
    }
    if (v < -kWertGrenze) {
        box.setText(QString::number(-kWertGrenze));
        return;
    }
    if (Index == 0)
        vorschau();
    Mag_Satz& b = puffer();
    (Index == 0 ? b.ZaehlerStart : Index == 1 ? b.ZaehlerMax : b.ZaehlerMin) = v;
}

void Zae_vsbMagD_Change()
{
    FrmZaehl& f = frmZaehl();
    f.txbMagD.setText(QString::number(std::abs(f.vsbMagD.value()) * 55));
}

void Zae_txbMagD_Change()
{
    hilfe(frmZaehl().txbMagD);
    puffer().Schaltdauer = Zahl(frmZaehl().txbMagD.text());
}

void Zae_chkMagn_Click(int Index)
{
    FrmZaehl& f = frmZaehl();
    hilfe(f.chkMagn[Index]);
    Mag_Satz& b = puffer();
    const bool an = f.chkMagn[Index].checked();
    if (Index == 0) {
        f.txbZNr.setVisible(an);
        f.lblVert.setVisible(an);
        f.chkVert.setVisible(an);
        if (!an) {
            f.chkVert.setChecked(false);
            f.txbZNr.setText(QString());
            // An empty box already: the coupling goes all the same.
            b.KoppelMag = 0;
            b.KoppelGetauscht = 0;
        }
    } else if (Index == 1) {
        b.AuchReserviert = an ? -1 : 0;
    } else {
        b.Getauscht = an ? -1 : 0;
    }
}

void Zae_txbZNr_Change()
{
    auto& g = G();
    FrmZaehl& f = frmZaehl();
    hilfe(f.txbZNr, 132);
    Mag_Satz& b = puffer();
    if (!nurZiffern(f.txbZNr)) {
        f.txbZNr.setText(QString());
        return;
    }
    if (vb::Trim(f.txbZNr.text()).isEmpty()) {
        b.KoppelMag = 0;
        b.KoppelGetauscht = 0;
        return;
    }
    const int16_t n = Zahl(f.txbZNr.text());
    if (n < 1 || n > g.MaxMag) {
        vb::Beep();
        f.txbZNr.setText(QString());
        return;
    }
    b.KoppelMag = n;
    f.chkVert.setChecked(b.KoppelGetauscht == -1);
}

void Zae_chkVert_Click()
{
    FrmZaehl& f = frmZaehl();
    hilfe(f.chkVert);
    puffer().KoppelGetauscht = f.chkVert.checked() ? -1 : 0;
}

void Zae_txbKNr_Change(int Index)
{
    FrmZaehl& f = frmZaehl();
    vb::Control& box = f.txbKNr[Index];
    hilfe(box);
    if (!nurZiffern(box)) {
        box.setText(QString());
        return;
    }
    const int16_t n = Zahl(box.text());
    if (vb::Trim(box.text()).isEmpty() || n < 1)
        return;
    if (n > highestContact()) {
        vb::Beep();
        box.setText(QString());
        return;
    }
    const int andere = Index < 10 ? 10 : 0;
    for (int i = andere; i <= andere + 9; ++i)
        if (Zahl(f.txbKNr[i].text()) == n) {
            vb::Beep();
            return;
        }
}

void Zae_txbSnr_Change(int Index)
{
    FrmZaehl& f = frmZaehl();
    vb::Control& box = f.txbSnr[Index];
    hilfe(box);
    const int16_t n = Zahl(box.text());
    if (n >= 1 && n > highestContact()) {
        vb::Beep();
        box.setText(ohneBlanks(highestContact()));
        return;
    }
    if (n < 1 && !box.text().isEmpty()) {
        box.setText(QString());
        return;
    }
    puffer().AuslKont(Index) = n;
}

void Zae_txbMagBez_Change()
{
    FrmZaehl& f = frmZaehl();
    hilfe(f.txbMagBez);
    puffer().Bemerkung = vb::Trim(f.txbMagBez.text());
}

void ZaeNr_speichern()
{
    auto& g = G();
    FrmZaehl& f = frmZaehl();
    const int16_t n = ED().MagNr;
    if (n < 1 || n > g.MaxMag || n > g.Mag_Tab.ubound())
        return;
    const Mag_Satz b = puffer();
    Mag_Satz& m = g.Mag_Tab(n);
    m.X = b.X;
    m.Y = b.Y;
    m.Art = b.Art;
    m.Richtung = b.Richtung;
    m.Typ = b.Typ;
    m.Grundstellung = b.Grundstellung;
    m.Stellung = static_cast<int16_t>(std::abs(b.Grundstellung));
    m.Schaltdauer = b.Schaltdauer;
    m.Getauscht = b.Getauscht;
    m.Adresse2 = 0;
    m.KoppelMag = b.KoppelMag;
    m.KoppelGetauscht = b.KoppelGetauscht;
    m.AuchReserviert = b.AuchReserviert;
    m.Reserviert = b.Reserviert;
    m.Code = QStringLiteral("ZAE");
    m.Art = 27;
    QString bez = b.Bemerkung;
    Anf_Ersetzen(bez);
    if (vb::Trim(bez).isEmpty())
        m.Bemerkung = Txt().Nr + QStringLiteral(" ") + ohneBlanks(n) + QStringLiteral(": ") + g.Sym_Namen(27);
    else
        m.Bemerkung = vb::Trim(bez);
    sperrenSpeichern(n);
    m.ZaehlerStart = b.ZaehlerStart;
    m.ZaehlerMax = b.ZaehlerMax;
    m.ZaehlerMin = b.ZaehlerMin;
    m.Zaehlerstand = f.txbMNr.enabled() ? b.ZaehlerStart : b.Zaehlerstand;
    for (int i = 1; i <= 3; ++i)
        m.AuslKont(i) = b.AuslKont(i);
}

void Zae_sevMOK_Click()
{
    auto& g = G();
    FrmZaehl& f = frmZaehl();
    hilfe(f.sevMOK);
    const int16_t n = Zahl(f.txbMNr.text());
    ED().MagNr = n;
    if (n > g.MaxMag || n < 1 || g.Aufbau_Art != 27)
        return;
    ZaeNr_speichern();
    g.AnlageVorhanden = -1;
    g.Daten_Geaendert = -1;
    verlassen(-1);
}

void Zae_sevMCanc_Click()
{
    hilfe(frmZaehl().sevMCanc);
    verlassen(0);
}

} // namespace kvl
