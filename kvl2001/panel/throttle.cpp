/*
 * Turns the user's actions on the run panel into loco commands and keeps slider, bar, labels and
 * loco record in step. The number label decides which loco is meant: its change sets AktLokNr, on
 * which the other handlers work. A slider move is fitted to the loco's step range, stored, sent
 * through Lok_Fahren and then displayed. Several handlers let window events run in between, so
 * locks and depth counters guard against re-entry, and the loco number is fixed before such a
 * wait.
 */
#include "kvl2001/panel/throttle.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/engine/loco_display.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/panel/panel_data.h"
#include "kvl2001/services/help.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/services/window_registry.h"
#include "platform/ui/input_router.h"
#include "platform/vb_clock.h"
#include "platform/vb_strings.h"

namespace kvl {

namespace {

// Colours are in the order blue, green, red: 0x0000FF is red and 0xFFFF00 is cyan.
constexpr uint32_t Cyan = 0xFFFF00;
constexpr uint32_t Gruen = 0x00C000;
constexpr uint32_t BalkenRot = 0x0000FF;
constexpr uint32_t BalkenGruen = 0x00FF00;

const QString FuellFarbe1 = QStringLiteral("FillColor1");
const QString FuellFarbe2 = QStringLiteral("FillColor2");

bool lenzFamilie(int16_t d) { return d == 3 || (d >= 7 && d <= 10); }
bool familie6050(int16_t d) { return d == 1 || (d >= 4 && d <= 6); }

// The loco the number label shows, -1 when it shows none of the table.
int16_t etikettLok()
{
    const QString t = frmKVL().lblLokNr.caption();
    // Val turns a blank text into 0, and 0 is a valid loco number, so a blank label must be caught
    // first.
    if (vb::Trim(t).isEmpty())
        return -1;
    const double v = vb::Val(t);
    if (v < 0 || v > G().MaxLok || v > G().Lok_Tab.ubound())
        return -1;
    return static_cast<int16_t>(v);
}

// Direction and light are taken from the loco record, so a caller that changes one of them must
// store it there before calling.
void fahren(int16_t lok, int16_t stufe, int16_t bremsen)
{
    const Lok_Satz& l = G().Lok_Tab(lok);
    int16_t flag = -1;
    int16_t b = bremsen;
    Lok_Fahren(lok, stufe, l.Fahrtrichtung, l.Licht, flag, b);
}

void balkenFarbe(int16_t richtung)
{
    vb::Control& b = frmKVL().prbGSAnz;
    // Direction 1 gives green, anything below it red. Both fill colours get the same value, which
    // leaves the bar without a gradient.
    const uint32_t c = richtung < 1 ? BalkenRot : BalkenGruen;
    b.setExtra(FuellFarbe1, c);
    b.setExtra(FuellFarbe2, c);
}

} // namespace

void frmKVL_lblLokNr_Change()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const int16_t v = etikettLok();
    if (v >= 0) {
        P().Hebel_Tiefe = 0;
        g.AktLokNr = v;
        Lok_Satz& l = g.Lok_Tab(v);
        // A record without a number of speed steps gets 14 steps and both codes at -1; on the
        // systems of lenzFamilie this -1 then leads to Lenz_Lokinfo below.
        if (l.Fahrstufen == 0) {
            l.StufenCode = -1;
            l.StufenCodeZentrale = -1;
            l.Fahrstufen = 14;
        }
        // The slider's page step grows with the resolution: 14 steps give 3, 28 give 5 and 128
        // give 10.
        f.sliGSHebel.setExtra(QStringLiteral("LargeChange"), l.Fahrstufen >= 29 ? 10 : l.Fahrstufen >= 27 ? 5 : 3);
        const QString nummer = QString::number(v);
        // At most the buttons captioned with this number stay pressed; the others are released.
        for (int i : f.sevLok.indexes())
            f.sevLok[i].setChecked(vb::Trim(f.sevLok[i].caption()) == nummer && !nummer.isEmpty());
        if (g.ComPortNr != 0 && lenzFamilie(g.DigSysNr) && l.StufenCodeZentrale == -1)
            Lenz_Lokinfo(v);
        else
            Lok_Waehlen(v);
    }
    if (P().Fkt_Anzeige == -1)
        if (const auto& anz = linkHooks().Anz_Fkt)
            anz();
}

void frmKVL_sliGSHebel_Scroll()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    if (g.Betriebs_Flags[1] == -1)
        return;
    Pult_Daten& p = P();
    // Counts nested calls, as setting the slider or waiting for events can lead back here. Each
    // way out from here on has to count down again.
    ++p.Hebel_Tiefe;
    if (p.Hebel_Tiefe >= 5) {
        // Re-entered through window events: only keep the slider in step.
        if (f.sliGSHebel.value() != g.AktGeschw)
            f.sliGSHebel.setValue(g.AktGeschw);
        --p.Hebel_Tiefe;
        return;
    }
    const int16_t lok = g.AktLokNr;
    HilfeID_Zuweisen(f.picTools[4], 1, 10);
    HilfeID_Zuweisen(f.sliGSHebel, 1, 10);
    balkenFarbe(g.Lok_Tab(lok).Fahrtrichtung);
    const int v = f.sliGSHebel.value();
    const Lok_Satz& l0 = g.Lok_Tab(lok);
    int16_t s = 0;
    if (v <= 0) {
        s = 0;
    } else if (v < l0.MinStufe) {
        // The range between 0 and MinStufe cannot be driven, so the slider jumps across it in the
        // direction of the move. With MinStufe 3, going from 0 to 1 gives 3, and going from 3 to 2
        // gives 0.
        s = g.AktGeschw < l0.MinStufe ? l0.MinStufe : int16_t(0);
        f.sliGSHebel.setValue(s);
    } else if (v <= l0.MaxStufe) {
        s = static_cast<int16_t>(v);
    } else {
        s = l0.MaxStufe;
        f.sliGSHebel.setValue(s);
    }
    f.prbGSAnz.setValue(s);
    g.AktGeschw = s;
    g.Lok_Tab(lok).Reglerstufe = s;
    // A command goes out only when the step differs from the recorded one, which spares the link
    // repeated commands while the slider rests at a limit.
    if (g.Lok_Tab(lok).Fahrstufe != s) {
        if (g.Nothalt_aktiv == -1)
            g.Lok_Tab(lok).Zielstufe = s;
        fahren(lok, s, g.Lok_Tab(lok).Soforthalt);
    }
    Warten_Ereignisse(0.0f);
    // The wait above may have run other handlers, so the record is fetched anew for the same loco
    // number.
    Lok_Satz& l = g.Lok_Tab(lok);
    l.Fahrstufe = s;
    f.picStop.setPicture(f.sliGSHebel.value() != 0 ? frmAbl().imgStop_off.picture() : frmAbl().imgStop_on.picture());
    // If the label shows another loco by now, the result goes to Lokleiste_Stand, and the throttle
    // display is not overwritten with the old loco's speed.
    if (etikettLok() != lok) {
        int16_t n = lok, st = s, r = l.Fahrtrichtung;
        Lokleiste_Stand(n, st, r);
    } else {
        int16_t st = s;
        Fahrpult_Anzeigen(st);
    }
    f.lblGeschw.setCaption(QString::number(s));
    --p.Hebel_Tiefe;
}

void frmKVL_lblGeschw_Change()
{
    FrmKVL& f = frmKVL();
    const int16_t n = etikettLok();
    if (n < 0)
        return;
    const Lok_Satz& l = G().Lok_Tab(n);
    const int v = static_cast<int>(vb::Val(f.lblGeschw.caption()));
    int gruen = 0;
    // Checked from the top down, so exactly one mark lights up when standard speeds coincide: with
    // medium and high both at 14, a speed of 14 marks the third.
    if (v == l.StdHoch)
        gruen = 3;
    else if (v == l.StdMittel)
        gruen = 2;
    else if (v == l.StdLangsam)
        gruen = 1;
    for (int i = 1; i <= 3; ++i)
        f.picStndGS[i].setBackColor(i == gruen ? Gruen : Cyan);
}

void frmKVL_prbGSAnz_Farbe()
{
    if (etikettLok() >= 0)
        balkenFarbe(G().Lok_Tab(G().AktLokNr).Fahrtrichtung);
}

void frmKVL_picStndGS_Click(int16_t Index)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const int16_t n = etikettLok();
    if (n < 0 || Index < 1 || Index > 3)
        return;
    Lok_Satz& l = g.Lok_Tab(n);
    const int16_t t = Index == 1 ? l.StdLangsam : Index == 2 ? l.StdMittel : l.StdHoch;
    // A standard speed outside the loco's range is ignored as a whole, not cut to the limit.
    if (t < l.MinStufe || t > l.MaxStufe)
        return;
    g.AktLokNr = n;
    // With Nothalt_aktiv at -1 the step is set at once, and slider, record and target step are
    // brought to the same value. Otherwise the speed is handed to Lok_Befehl, and neither the
    // record nor the slider is touched here.
    if (g.Nothalt_aktiv == -1) {
        g.AktGeschw = t;
        f.sliGSHebel.setValue(t);
        f.prbGSAnz.setValue(t);
        fahren(n, t, 0);
        Lok_Satz& l2 = g.Lok_Tab(n);
        l2.Fahrstufe = t;
        l2.Reglerstufe = t;
        l2.Zielstufe = t;
        int16_t st = t;
        Fahrpult_Anzeigen(st);
        if (f.sliGSHebel.visible())
            vb::setFocus(f.sliGSHebel);
    } else {
        int16_t lok = n, geschw = t, licht = l.Licht, wert = 0, anzeige = -1;
        float start = vb::Timer();
        Lok_Befehl(lok, geschw, licht, wert, 0, anzeige, start);
    }
    vb::setFocus(f.Picture1);
    Warten_Ereignisse(0.0f);
}

void frmKVL_picStop_Click()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    g.HilfeID = 84;
    HilfeID_Zuweisen(f.picStop, 1, 84);
    const int16_t lok = g.AktLokNr;
    // The display goes to 0 only if the label really shows the current loco.
    if (etikettLok() == lok) {
        int16_t null = 0;
        Fahrpult_Anzeigen(null);
    }
    // The stop is sent as step -1 with the brake value -1, unlike an ordinary drive to step 0.
    fahren(lok, -1, -1);
    Lok_Satz& l = g.Lok_Tab(lok);
    l.Reglerstufe = 0;
    l.HaltZeit = vb::Timer();
    if (g.Nothalt_aktiv == -1)
        l.Zielstufe = 0;
    f.picStop.setPicture(frmAbl().imgStop_on.picture());
    vb::setFocus(f.Picture1);
}

void frmKVL_picLicht_Click()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    if (!f.picLicht.enabled())
        return;
    // The button stays disabled until the command is through, so a second click cannot toggle in
    // between. Both branches must reach the line that enables it again.
    f.picLicht.setEnabled(false);
    HilfeID_Zuweisen(f.picLicht, 1, 84);
    const int16_t lok = g.AktLokNr;
    // Loco 0 gets only the picture and the tag for light on; its record is not changed and no
    // command is sent.
    if (lok == 0) {
        f.picLicht.setTag(QStringLiteral("1"));
        f.picLicht.setPicture(frmAbl().imgLicht_on.picture());
    } else {
        Lok_Satz& l = g.Lok_Tab(lok);
        // The button's tag, "0" or "1", holds the shown state and decides which way to toggle. The
        // record follows it, and must do so before fahren reads the light from there.
        if (f.picLicht.tag() == QLatin1String("0")) {
            f.picLicht.setTag(QStringLiteral("1"));
            f.picLicht.setPicture(frmAbl().imgLicht_on.picture());
            l.Licht = -1;
        } else {
            f.picLicht.setTag(QStringLiteral("0"));
            f.picLicht.setPicture(frmAbl().imgLicht_off.picture());
            l.Licht = 0;
        }
        fahren(lok, l.Fahrstufe, 0);
        int16_t st = g.Lok_Tab(lok).Fahrstufe;
        Fahrpult_Anzeigen(st);
    }
    f.picLicht.setEnabled(true);
    vb::setFocus(f.Picture1);
}

void frmKVL_picUmschalt_MouseUp(int16_t Button)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    if (!f.picLokWahl.enabled())
        return;
    HilfeID_Zuweisen(f.picUmschalt, 1, 84);
    const int16_t d = g.DigSysNr;
    const Lok_Satz& l = g.Lok_Tab(g.AktLokNr);
    bool senden = false;
    // On these systems any button sends the command. On the others the left button works only
    // while the direction is 1 and the right one only while it is -1.
    if (d == 1 || d == 2 || (d >= 4 && d <= 6))
        senden = true;
    else if (d == 3 || (d >= 7 && d <= 11))
        senden = (Button == 1 && l.Fahrtrichtung == 1) || (Button == 2 && l.Fahrtrichtung == -1);
    if (senden) {
        int16_t lok = g.AktLokNr, geschw = l.Fahrstufe, licht = l.Licht, wert = -99, anzeige = -1;
        float start = 0.0f;
        Lok_Befehl(lok, geschw, licht, wert, -1, anzeige, start);
    }
    vb::setFocus(f.picTools[4]);
}

void frmKVL_picLokWahl_MouseDown(int16_t Button)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    // The tag serves as a lock: the wait at the end lets events in, and a second press during it
    // must not step again. Each later way out sets it back to "False".
    if (f.picLokWahl.tag() == QLatin1String("True"))
        return;
    f.picLokWahl.setTag(QStringLiteral("True"));
    f.picLokWahl.setPicture(Bild::LokWahl_on);
    if (!f.picLokWahl.enabled() || g.Betriebs_Flags[1] == -1) {
        f.picLokWahl.setTag(QStringLiteral("False"));
        return;
    }
    HilfeID_Zuweisen(f.picLokWahl, 1, 84);
    const int16_t maxLok = g.MaxLok;
    // Marks the loco being left, so this has to come before AktLokNr changes.
    g.Lok_Tab(g.AktLokNr).Abfragen = -1;
    const bool ab1 = familie6050(g.DigSysNr);
    // Only with loco data read or edited do the steps skip undefined locos.
    const bool alle = FD().LokVorhanden == -1;
    auto definiert = [&](int n) { return g.Lok_Tab(n).Definiert == -1; };
    // The step wraps first; the skip then goes on from the wrapped number,
    // and a second wrap during the skip ends it where it lands.
    int n = 0;
    if (Button == 1) {
        n = g.AktLokNr - 1;
        if ((ab1 && n == 0) || n < 0)
            n = maxLok;
        if (alle)
            while (!definiert(n)) {
                --n;
                if (n < 0) {
                    n = maxLok;
                    break;
                }
            }
    } else {
        n = g.AktLokNr + 1;
        if (n > maxLok)
            n = ab1 ? 1 : 0;
        // With MaxLok 80, loco 0 allowed and 79 and 80 undefined, a step up from 78 passes both
        // and ends on 0, whether 0 is defined or not.
        if (alle)
            while (!definiert(n)) {
                ++n;
                if (n > maxLok) {
                    n = ab1 ? 1 : 0;
                    break;
                }
            }
    }
    g.AktLokNr = static_cast<int16_t>(n);
    Lok_Waehlen(g.AktLokNr);
    const QString nummer = QString::number(n);
    for (int i : f.sevLok.indexes())
        f.sevLok[i].setChecked(vb::Trim(f.sevLok[i].caption()) == nummer);
    Warten_Ereignisse(0.055f);
    f.picLokWahl.setPicture(Bild::LokWahl_off);
    f.picLokWahl.setTag(QStringLiteral("False"));
}

void frmKVL_picLokWahl_Click()
{
    Warten_Ereignisse(0.055f);
    // Also resets the picture when the mouse-down handler returned early and left it pressed.
    frmKVL().picLokWahl.setPicture(Bild::LokWahl_off);
}

void frmKVL_picLokTB_Click()
{
    FrmKVL& f = frmKVL();
    f.picLokTB.setPicture(Bild::LokTB_on);
    HilfeID_Zuweisen(f.picTools[3], 1, 49);
    HilfeID_Zuweisen(f.picTools[4], 1, 49);
    // The number has to be set before the window opens, as the loco window is shown modally. A
    // blank label gives 0.
    G().LokDef_Nr = static_cast<int16_t>(vb::Val(f.lblLokNr.caption()));
    Fenster_Zeigen(QStringLiteral("frmLok"), true);
}

void frmKVL_picTools_MouseMove() { frmAbl().imgLokBildTT.setVisible(false); }

} // namespace kvl
