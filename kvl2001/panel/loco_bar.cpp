/*
 * Builds the row of loco buttons with their speed bars and turns mouse actions on them into drive
 * commands. The build gives each button a loco number as its caption, and every later action reads
 * the loco back from that caption. An action first selects the loco through waehlen, which sets
 * AktLokNr, then works out the new speed step, sends it and records it in the loco table. The
 * speed display and the loco picture follow from there. While a schedule runs, the feedback timer
 * is held for the length of a click or mouse press.
 */
#include "kvl2001/panel/loco_bar.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/engine/loco_display.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/panel/panel_data.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/rare32.h"
#include "platform/ui/input_router.h"
#include "platform/vb_strings.h"

#include <algorithm>

namespace kvl {

namespace {

// Layout files keep Windows paths; the picture is looked for with this
// system's separators, as the picture loader reads it.
bool bildDa(const QString& datei)
{
    // The replacement works on a copy, so the path in the loco record keeps its backslashes.
    return !datei.isEmpty() && vb::Exist(QString(datei).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

constexpr int16_t HoechstKnoepfe = 72;
const QString Hervorhebung = QStringLiteral("Highlight");

// The loco of a button; the number of loco 0's button selects loco 0.
int16_t knopfLok(int16_t i)
{
    // With Lok0_Nr 80, a caption of "80" gives index 0, while "12" gives 12. Callers check the
    // result against MaxLok.
    const int16_t n = static_cast<int16_t>(vb::Val(frmKVL().sevLok[i].caption()));
    return n == G().Lok0_Nr ? int16_t(0) : n;
}

void schluessel(vb::Control& c)
{
    // The key becomes a run command and nothing else.
    c.events.KeyDown = [](int16_t& k, int16_t& s) {
        // The hook is looked up at each key press, so it may be set after the bar is built;
        // without one the key is just swallowed.
        if (const auto& t = editorHooks().Tasten_Befehl)
            t(k, s);
        k = 0;
    };
}

// Stops the feedback time-out timer while a schedule runs, and starts it
// again on every way out.
class RMZeitPause {
public:
    // The schedule state is remembered here, so the destructor restarts the timer exactly when
    // this object stopped it, even if the schedule ends in between.
    RMZeitPause() : aktiv_(G().Fpl_Aktiv == -1)
    {
        if (aktiv_)
            frmKVL().trmRMZeit.setEnabled(false);
    }
    ~RMZeitPause()
    {
        if (aktiv_)
            frmKVL().trmRMZeit.setEnabled(true);
    }

private:
    bool aktiv_;
};

// The selection every mouse action on a button or its bar starts with;
// false when the panel is locked.
bool waehlen(int16_t i, bool klick)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    if (!f.picLokWahl.enabled())
        return false;
    const int16_t n = knopfLok(i);
    if (n < 0 || n > g.MaxLok)
        return false;
    // The loco being left is marked, so that its state is requested again when it is next
    // selected.
    if (klick && n != g.AktLokNr)
        g.Lok_Tab(g.AktLokNr).Abfragen = -1;
    g.AktLokNr = n;
    const int16_t d = g.DigSysNr;
    // Lenz_Lok_Holen is called just for a marked loco and only with DigSysNr 3 or 7 to 11.
    if (g.Lok_Tab(n).Abfragen == -1 && (d == 3 || (d >= 7 && d <= 11))) {
        int16_t lok = g.AktLokNr;
        Lenz_Lok_Holen(lok);
    }
    f.sevLok[i].setExtra(Hervorhebung, 9);
    HilfeID_Zuweisen(f.picTools[3], 1, 49);
    HilfeID_Zuweisen(f.sevLok[i], 1, 49);
    f.lblLokNr.setCaption(QString::number(g.AktLokNr));
    if (f.imgLDummy.exists(i))
        f.imgLokBild.setPicture(f.imgLDummy[i].picture());
    g.AktGeschw = g.Lok_Tab(g.AktLokNr).Fahrstufe;
    return true;
}

void fahren(int16_t lok, int16_t s, int16_t bremsen)
{
    // Direction and light are sent again as recorded, so a speed change alters neither.
    const Lok_Satz& l = G().Lok_Tab(lok);
    int16_t flag = -1;
    int16_t b = bremsen;
    Lok_Fahren(lok, s, l.Fahrtrichtung, l.Licht, flag, b);
}

int16_t langsamer(const Lok_Satz& l)
{
    // There is no step between 0 and MinStufe: with MinStufe 3, step 3 goes down to 0 and not to
    // 2. At 0 it stays 0.
    const int s = l.Fahrstufe - 1;
    return s < l.MinStufe || s < 0 ? int16_t(0) : static_cast<int16_t>(s);
}

int16_t schneller(const Lok_Satz& l)
{
    // MinStufe is applied last: with MinStufe 3, a standing loco starts at step 3 instead of 1.
    int s = l.Fahrstufe + 1;
    s = std::min<int>(s, l.MaxStufe);
    s = std::max<int>(s, l.MinStufe);
    return static_cast<int16_t>(s);
}

// Sends s and records it; Soll: the wanted speed follows too.
void aendern(int16_t i, int16_t s, int16_t bremsen, bool soll)
{
    Glob& g = G();
    const int16_t lok = g.AktLokNr;
    // The command goes out before the record changes; fahren takes direction and light from that
    // same record.
    fahren(lok, s, bremsen);
    Lok_Satz& l = g.Lok_Tab(lok);
    l.Fahrstufe = s;
    if (soll)
        l.Reglerstufe = s;
    // During an emergency stop the target step is kept in line with the step just sent.
    if (g.Nothalt_aktiv == -1)
        l.Zielstufe = s;
    int16_t st = s;
    Fahrpult_Anzeigen(st);
    FrmKVL& f = frmKVL();
    if (f.imgLDummy.exists(i))
        f.imgLokBild.setPicture(f.imgLDummy[i].picture());
}

// The middle button: stop along the ramp with a change of direction.
void wenden()
{
    Glob& g = G();
    // Speed 0 with the value -99 asks for the ramp stop with reversal. In an emergency stop the
    // present step is first saved as the target.
    int16_t lok = g.AktLokNr, geschw = 0, licht = g.Lok_Tab(lok).Licht, wert = -99, anzeige = -1;
    float start = 0.0f;
    if (g.Nothalt_aktiv == -1)
        g.Lok_Tab(lok).Zielstufe = g.Lok_Tab(lok).Fahrstufe;
    Lok_Befehl(lok, geschw, licht, wert, -1, anzeige, start);
}

void schiebereglerFokus()
{
    FrmKVL& f = frmKVL();
    if (f.sliGSHebel.visible())
        vb::setFocus(f.sliGSHebel);
}

void mausUnten(int16_t i, int16_t Button, bool balken)
{
    // Held until the function returns, so it covers the selection and the drive command alike.
    RMZeitPause pause;
    Glob& g = G();
    if (waehlen(i, false)) {
        Lok_Satz& l = g.Lok_Tab(g.AktLokNr);
        if (Button == 4) {
            wenden();
        } else if (Button == 2) {
            aendern(i, schneller(l), 0, true);
        } else if (Button == 1) {
            // On the bar the left button slows the loco at once. On the button it only notes the
            // target, since the step down comes from frmKVL_sevLok_Click and would otherwise be
            // made twice.
            if (balken)
                aendern(i, langsamer(l), l.Soforthalt, false);
            else if (g.Nothalt_aktiv == -1)
                l.Zielstufe = l.Fahrstufe;
        }
    }
    // Taken off even when waehlen has refused, so no button stays highlighted after a press.
    frmKVL().sevLok[i].setExtra(Hervorhebung, 0);
    schiebereglerFokus();
}

} // namespace

void Lokleiste_Aufbau(int16_t& Anzahl)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    Pult_Daten& p = P();
    f.setMousePointer(vbHourglass);
    for (int i : f.sevLok.indexes()) {
        f.sevLok[i].setCaption(QString());
        f.sevLok[i].setChecked(false);
        f.sevLok[i].setVisible(false);
    }
    // Index 0 of each array stays as the pattern for position and size; only the loaded copies are
    // removed.
    for (vb::ControlArray* a : {&f.sevLok, &f.prbLok, &f.slbGSLok})
        for (int i : a->indexes())
            if (i > 0)
                a->unload(i);
    for (int i : f.imgLDummy.indexes()) {
        f.imgLDummy[i].setPicture(QString());
        if (i > 0)
            f.imgLDummy.unload(i);
    }
    f.prbLok[0].setVisible(false);
    f.slbGSLok[0].setVisible(false);
    p.Leiste_Letzter = -1;
    // The caller's variable is capped as well and so returns the limit in use, at most 72.
    Anzahl = std::min(Anzahl, HoechstKnoepfe);
    g.AnzLokLeiste = Anzahl;
    const QString nummerImPult = vb::Trim(f.lblLokNr.caption());
    for (int n = 0; n <= g.MaxLok; ++n) {
        const Lok_Satz& l = g.Lok_Tab(n);
        // A loco gets a button only if it is both defined and marked for the bar; the buttons
        // follow the order of loco numbers.
        if (l.Definiert != -1 || l.InLeiste != -1)
            continue;
        int i = 0;
        if (p.Leiste_Letzter < 0) {
            f.prbLok[0].setVisible(true);
            f.slbGSLok[0].setVisible(true);
        } else {
            // Ends the build once the bar is full: with AnzLokLeiste 2, buttons 0 and 1 are filled
            // and a third loco is left out.
            if (p.Leiste_Letzter >= g.AnzLokLeiste - 1)
                break;
            i = p.Leiste_Letzter + 1;
            const vb::Control& vor = f.sevLok[i - 1];
            vb::Control& k = f.sevLok.load(i);
            k.setChecked(false);
            // Each new button joins the right edge of the one before, so the row grows from button
            // 0.
            k.move(vor.left() + vor.width(), vor.top(), vor.width(), vor.height());
            f.imgLDummy.load(i).setVisible(false);
            vb::Control& z = f.slbGSLok.load(i);
            z.move(k.left(), f.slbGSLok[0].top(), f.slbGSLok[0].width(), f.slbGSLok[0].height());
            z.setVisible(true);
            vb::Control& b = f.prbLok.load(i);
            // The bar keeps the offset it has at button 0: with button 0 at 100 and its bar at
            // 110, a button at 140 gets its bar at 150.
            b.move(k.left() + f.prbLok[0].left() - f.sevLok[0].left(), f.prbLok[0].top(), f.prbLok[0].width(),
                   f.prbLok[0].height());
            b.setMax(l.Fahrstufen);
            b.setVisible(true);
        }
        vb::Control& k = f.sevLok[i];
        // The picture is kept with the button, and selecting the loco copies it from here. A
        // missing file leaves it empty.
        f.imgLDummy[i].setPicture(bildDa(l.Bilddatei) ? l.Bilddatei : QString());
        k.setCaption(QString::number(n));
        k.setFontName(QStringLiteral("Arial"));
        k.setFontBold(true);
        k.setFontSize(n < 100 ? 14 : n < 1000 ? 11 : 8);
        k.setToolTip(vb::Trim(vb::UCase(l.Kurzname.left(15))));
        k.setVisible(true);
        k.setChecked(nummerImPult == QString::number(n));
        schluessel(k);
        // The handlers capture this copy, so each keeps its own button number after the loop has
        // moved on.
        const int16_t idx = static_cast<int16_t>(i);
        k.events.MouseDown = [idx](int16_t& b, int16_t&, float&, float&) { frmKVL_sevLok_MouseDown(idx, b); };
        k.events.MouseMove = [idx](int16_t&, int16_t&, float&, float&) { frmKVL_sevLok_MouseMove(idx); };
        f.prbLok[i].events.MouseDown = [idx](int16_t& b, int16_t&, float&, float&) {
            frmKVL_prbLok_MouseDown(idx, b);
        };
        if (i > 0)
            k.onClick([idx] { frmKVL_sevLok_Click(idx); });
        p.Leiste_Letzter = static_cast<int16_t>(i);
    }
    // Runs after all buttons exist and passes each loco's step and direction, including locos
    // without a button.
    for (int n = 0; n <= g.MaxLok; ++n) {
        int16_t lok = static_cast<int16_t>(n);
        int16_t s = g.Lok_Tab(n).Fahrstufe, r = g.Lok_Tab(n).Fahrtrichtung;
        Lokleiste_Stand(lok, s, r);
    }
    f.setMousePointer(vbDefault);
}

void Lokbez_anzeigen()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    f.slbLokBez.setForeColor(0);
    const Lok_Satz& l = g.Lok_Tab(g.AktLokNr);
    QString text = vb::Trim(l.Langname.left(80));
    if (l.DoppelLok > DoppelLok_Keine) {
        // A partner of 0 is shown under the analogue loco's number, and the sign of the others is
        // dropped: -12 reads 12.
        const int partner = l.DoppelLok == 0 ? g.Lok0_Nr : std::abs(static_cast<int>(l.DoppelLok));
        text += QStringLiteral("    (") + Txt().DT + QStringLiteral(" ") + Txt().mit + QStringLiteral(":") +
                vb::Str(partner) + QStringLiteral(")");
    }
    f.slbLokBez.setCaption(text);
}

void frmKVL_sevLok_Click(int16_t Index)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    for (int i : f.sevLok.indexes())
        if (i != Index)
            f.sevLok[i].setChecked(false);
    RMZeitPause pause;
    if (!waehlen(Index, true))
        return;
    Lok_Satz& l = g.Lok_Tab(g.AktLokNr);
    // Clicking a loco also slows it by one step, from 5 to 4 for example, and the wanted speed
    // follows.
    aendern(Index, langsamer(l), l.Soforthalt, true);
    schiebereglerFokus();
    // The key that opens the function panel is offered only for a loco with functions.
    f.picF1_F16.setVisible(g.Lok_Tab(g.AktLokNr).AnzFkt > 0);
    f.sevLok[Index].setChecked(true);
}

void frmKVL_sevLok_MouseDown(int16_t Index, int16_t Button) { mausUnten(Index, Button, false); }

void frmKVL_prbLok_MouseDown(int16_t Index, int16_t Button) { mausUnten(Index, Button, true); }

void frmKVL_sevLok_MouseMove(int16_t Index)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    vb::Control& k = f.sevLok[Index];
    // With tool tips switched off, the text set during the build is removed too, and no highlight
    // or picture appears.
    if (g.ToolTip_Ein != -1) {
        k.setToolTip(QString());
        return;
    }
    k.setExtra(Hervorhebung, 9);
    const int16_t n = knopfLok(Index);
    if (n < 0 || n > g.MaxLok)
        return;
    const Lok_Satz& l = g.Lok_Tab(n);
    k.setToolTip(vb::Trim(vb::UCase(l.Kurzname.left(15))) + QStringLiteral(" /") + Txt().Gs + QStringLiteral("=") +
                 QString::number(l.Fahrstufe) + (l.Fahrtrichtung == 1 ? QStringLiteral("==>") : QStringLiteral("<==")));
    vb::Control& tt = frmAbl().imgLokBildTT;
    tt.setLeft(k.left());
    tt.setTop(2);
    // The picture tip reuses the button's stored picture. It is hidden for a loco without one, so
    // the previous loco's picture does not linger.
    if (bildDa(l.Bilddatei) && f.imgLDummy.exists(Index)) {
        tt.setPicture(f.imgLDummy[Index].picture());
        tt.setVisible(true);
    } else {
        tt.setVisible(false);
    }
}

} // namespace kvl
