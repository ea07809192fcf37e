/*
 * Copies a loco's table entry onto the controls of the main window. Fahrpult_Anzeigen draws the
 * throttle panel for AktLokNr and ends by passing the same speed to Lokleiste_Stand, so panel and
 * bar button agree; Lok_Waehlen sets the caption and picture and then goes through it as well.
 * Richtungspfeile_Lok compares the new direction with the one in Lok_Tab and therefore has to run
 * before that entry is overwritten. The timer handler asks for the state of locos that have an
 * arrow bound to them. Speeds travel by reference, so a lowered value reaches the caller.
 */
#include "kvl2001/engine/loco_display.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "platform/vb_clock.h"
#include "platform/vb_strings.h"

#include <vector>

namespace kvl {

namespace {

constexpr uint32_t Gruen = 65280;
constexpr uint32_t Silber = 12632256;
constexpr uint32_t Rot = 255;
constexpr int16_t Richtungspfeil = 14;

const QString FuellFarbe1 = QStringLiteral("FillColor1");
const QString FuellFarbe2 = QStringLiteral("FillColor2");
const QString Teilung = QStringLiteral("TickFrequency");

QString zahlText(int n) { return QString::number(n); }

// A step count the panel can show: 14, 27, 28 or 126.
int16_t gueltigeStufen(int16_t n)
{
    if (n < 14)
        return 14;
    if (n > 126)
        return 126;
    if (n == 14 || n == 27 || n == 28 || n == 126)
        return n;
    // An in-between count falls back to 14, not to its nearest neighbour: 50 gives 14, while 200
    // has already become 126 above.
    return 14;
}

// The loco-bar button showing Lok; -1 none.
int leistenPlatz(int16_t lok)
{
    // The result is a control index, not a loco number; prbLok, slbGSLok and imgLDummy are
    // addressed with the same index. Val reads a caption without a leading number as 0.
    const FrmKVL& f = frmKVL();
    for (int i : f.sevLok.indexes())
        if (vb::Val(f.sevLok[i].caption()) == lok)
            return i;
    return -1;
}

void ereignisse()
{
    // With the hook set, window events run here, so other handlers may change globals before this
    // returns. Code after it should read them afresh.
    if (const auto& doEvents = drawingHooks().DoEvents)
        doEvents();
}

} // namespace

void Fahrpult_Anzeigen(int16_t& Geschw)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const FrmAbl& abl = frmAbl();
    int16_t n = g.Lok_Tab(g.AktLokNr).Fahrstufen;
    // Both values are lowered before the maximum shrinks below, so neither control holds a value
    // above its new maximum.
    if (f.prbGSAnz.value() > n)
        f.prbGSAnz.setValue(n);
    if (f.sliGSHebel.value() > n)
        f.sliGSHebel.setValue(n);
    // The count is checked only when the slider's maximum differs from it, and the corrected count
    // goes back into Lok_Tab: an entry of 30 is stored as 14. Up to 28 steps every step has a
    // tick, with 126 every tenth.
    if (f.sliGSHebel.max() != n) {
        n = gueltigeStufen(n);
        g.Lok_Tab(g.AktLokNr).Fahrstufen = n;
        f.sliGSHebel.setMax(n);
        f.sliGSHebel.setExtra(Teilung, n <= 28 ? 1 : 10);
        f.prbGSAnz.setMax(n);
    }
    // A negative speed leaves slider, bar and number as they are; light, direction and stop
    // pictures are still refreshed.
    if (Geschw >= 0) {
        // With 28 steps a Geschw of 40 becomes 28 here, and the caller's variable changes with it.
        if (Geschw > f.sliGSHebel.max()) {
            Geschw = static_cast<int16_t>(f.sliGSHebel.max());
            f.prbGSAnz.setMax(Geschw);
        }
        f.sliGSHebel.setValue(Geschw);
        f.prbGSAnz.setValue(Geschw);
        f.lblGeschw.setCaption(zahlText(Geschw));
    }
    const Lok_Satz& lok = g.Lok_Tab(g.AktLokNr);
    // The loco numbered Lok0_Nr shows its light as on whatever its entry says.
    if (lok.Licht == -1 || g.AktLokNr == g.Lok0_Nr) {
        f.picLicht.setTag(QStringLiteral("1"));
        f.picLicht.setPicture(abl.imgLicht_on.picture());
    } else {
        f.picLicht.setTag(QStringLiteral("0"));
        f.picLicht.setPicture(abl.imgLicht_off.picture());
    }
    const bool deutsch = g.Sprache == QLatin1String("D");
    if (lok.Fahrtrichtung == 1)
        f.picUmschalt.setPicture(deutsch ? abl.imgUmschaltD_v.picture() : abl.imgUmschaltE_v.picture());
    else
        f.picUmschalt.setPicture(deutsch ? abl.imgUmschaltD_r.picture() : abl.imgUmschaltE_r.picture());
    f.picStop.setPicture(Geschw == 0 ? abl.imgStop_on.picture() : abl.imgStop_off.picture());
    // Lokleiste_Stand takes references, so loco and direction go in as copies. Geschw has already
    // been lowered to the slider's maximum.
    int16_t l = g.AktLokNr, r = g.Lok_Tab(g.AktLokNr).Fahrtrichtung;
    Lokleiste_Stand(l, Geschw, r);
    ereignisse();
}

void Lokleiste_Stand(int16_t& Lok, int16_t& Geschw, int16_t& Richtung)
{
    const int i = leistenPlatz(Lok);
    // A loco without a button in the bar is normal and changes nothing.
    if (i < 0)
        return;
    FrmKVL& f = frmKVL();
    const int16_t n = G().Lok_Tab(Lok).Fahrstufen;
    vb::Control& balken = f.prbLok[i];
    vb::Control& zahl = f.slbGSLok[i];
    balken.setMax(n);
    if (Richtung == 1) {
        balken.setExtra(FuellFarbe1, Gruen);
        balken.setExtra(FuellFarbe2, Gruen);
        balken.setBackColor(Silber);
        if (Geschw > 0) {
            balken.setValue(Geschw);
            zahl.setCaption(zahlText(Geschw));
        } else {
            balken.setValue(0);
            zahl.setCaption(QStringLiteral(">"));
        }
    } else {
        balken.setBackColor(Rot);
        balken.setExtra(FuellFarbe1, Rot);
        balken.setExtra(FuellFarbe2, Silber);
        if (Geschw > 0) {
            // In reverse the bar is filled from the other end, so the value is what remains up to
            // n: speed 10 of 28 gives 18, and standstill gives the full 28.
            balken.setValue(n - Geschw);
            zahl.setCaption(zahlText(Geschw));
        } else {
            balken.setValue(n);
            zahl.setCaption(QStringLiteral("<"));
        }
    }
}

void Lok_Waehlen(int16_t Lok)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    // The stored step goes into the global that is passed by reference at the end, so a value
    // lowered by the panel stays lowered in AktGeschw.
    g.AktGeschw = g.Lok_Tab(Lok).Fahrstufe;
    f.lblLokNr.setCaption(zahlText(Lok));
    // The picture is cleared first, so a loco without a button or without an image does not keep
    // its predecessor's picture.
    f.imgLokBild.setPicture(QString());
    const int i = leistenPlatz(Lok);
    if (i >= 0 && f.imgLDummy.exists(i))
        f.imgLokBild.setPicture(f.imgLDummy[i].picture());
    if (const auto& bez = linkHooks().Lokbez_anzeigen)
        bez();
    Fahrpult_Anzeigen(G().AktGeschw);
}

void Richtungspfeile_Lok(int16_t& Lok, int16_t& Richtung)
{
    Glob& g = G();
    // Any number of arrows may be bound to the loco.
    std::vector<std::pair<int16_t, int16_t>> liste;
    // The arrows are collected first and their jobs filed afterwards, so the whole scan compares
    // against one state of the tables.
    for (int a = 0; a <= g.MaxMag; ++a) {
        const Mag_Satz& m = g.Mag_Tab(a);
        if (m.Art != Richtungspfeil || m.RichtungsLok != Lok)
            continue;
        // Read only for a bound arrow: a reported loco beyond the table
        // that no arrow follows leaves nothing to do.
        const int16_t alt = g.Lok_Tab(Lok).Fahrtrichtung;
        // An arrow gets a job only if it shows the old direction: with the loco stored as forward
        // and Richtung -1, a green arrow turns red, while one already red is left alone.
        if (Richtung == -1 && m.Stellung == Stellung_Gruen && alt == 1)
            liste.emplace_back(static_cast<int16_t>(a), Stellung_Rot);
        else if (Richtung == 1 && m.Stellung == Stellung_Rot && alt == -1)
            liste.emplace_back(static_cast<int16_t>(a), Stellung_Gruen);
    }
    for (const auto& [mag, stellung] : liste) {
        if (mag > 0 && mag <= G().MaxMag && stellung > 0) {
            float jetzt = vb::Timer();
            int16_t zaehlen = -1;
            Schaltauftrag_Neu(jetzt, mag, stellung, zaehlen);
        }
    }
}

void frmKVL_trmPrLok_Timer()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    if (!f.trfCom.portOpen() || g.DigSysNr <= 6)
        return;
    // The timer stays off during the scan, so a tick falling due while a loco is being fetched
    // cannot start a second scan.
    f.trmPrLok.setEnabled(false);
    for (int a = 1; a <= g.MaxMag; ++a) {
        const Mag_Satz& m = G().Mag_Tab(a);
        if (m.Art != Richtungspfeil)
            continue;
        int16_t l = m.RichtungsLok;
        // The loco number is checked against 1..MaxLok before it is used as an index; the order of
        // the conditions matters.
        if (l > 0 && l <= G().MaxLok && G().Lok_Tab(l).Abfragen == -1)
            Lenz_Lok_Holen(l);
    }
    f.trmPrLok.setEnabled(true);
}

} // namespace kvl
