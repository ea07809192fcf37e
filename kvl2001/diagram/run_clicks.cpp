/*
 * Turns a mouse click on the diagram into an action while the plant is being run. Klick_Ablauf
 * guards the call with an error trap; klick snaps the point to the grid into G().Sym_X and Sym_Y
 * and tries five searches in a fixed order: accessory parts, accessories, route symbols, sounds,
 * contacts. A search returns true when it has dealt with the click, which ends the chain; if none
 * does, abschluss puts the open windows away. Contacts need two clicks, so the number from the
 * first one is kept in ED() between calls.
 */
#include "kvl2001/diagram/run_clicks.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/counters.h"
#include "kvl2001/engine/feedback_merge.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/engine/sound.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_msgbox.h"

#include <algorithm>
#include <cstdlib>

namespace kvl {

namespace {

// The low byte is red and the next one green, so kGelb is the sum of the two.
constexpr uint32_t kRot = 0x0000FF;
constexpr uint32_t kGruen = 0x00FF00;
constexpr uint32_t kGelb = 0x00FFFF;

void hilfe(int16_t id)
{
    G().HilfeID = id;
    HilfeID_Zuweisen(frmAbl().picGlBild, 1, id);
}

void doEvents()
{
    if (drawingHooks().DoEvents)
        drawingHooks().DoEvents();
}

// The stored point lies within 8 pixels of the snapped click point; a y of
// 0 marks an element that is not placed.
bool getroffen(int32_t x, int32_t y)
{
    // The difference is taken in 64 bits, so that far apart coordinates cannot overflow. With
    // Sym_X at 100, stored values from 92 to 108 hit.
    const auto& g = G();
    return y != 0 && std::abs(static_cast<long long>(x) - g.Sym_X) <= 8
           && std::abs(static_cast<long long>(y) - g.Sym_Y) <= 8;
}

// Forgets the first click on a contact for both buttons, so the next click on it counts as a first
// one again.
void entschaerfen()
{
    ED().Kont_Gewaehlt_L = 0;
    ED().Kont_Gewaehlt_R = 0;
}

vb::Control& meldung() { return frmKVL().lblMagnBez; }

QString nummer(int n) { return Txt().Nr + vorzeichenZahl(n); }

bool eigenesSymbol(const Mag_Satz& m) { return m.Typ >= 36 && m.Typ <= 39; }

// A reserved accessory can still be switched by hand when AuchReserviert is set.
bool reserviert(const Mag_Satz& m) { return m.Reserviert == -1 && m.AuchReserviert == 0; }

bool familie6050()
{
    const int16_t d = G().DigSysNr;
    return d == 1 || d == 2 || d == 4 || d == 5 || d == 6;
}

void anzeigen(int16_t n, int16_t stellung)
{
    if (editorHooks().Anz_Sch)
        editorHooks().Anz_Sch(n, stellung);
}

// ---- Search 1: parts of accessories drawn as two parts ---------------------

bool teil()
{
    // The mouse button plays no role in this search: each part stands for one position, and
    // clicking it asks for that position.
    auto& g = G();
    const int bis = std::min<int>(2 * g.MaxMag, g.Mag_Teil_Tab.ubound());
    for (int i = 1; i <= bis; ++i) {
        const Mag_Teil_Satz& t = g.Mag_Teil_Tab(i);
        if (t.Stellung == 0 || !getroffen(t.X, t.Y))
            continue;
        // Two parts belong to one accessory: parts 9 and 10 both give number 5.
        int16_t n = static_cast<int16_t>((i + 1) / 2);
        if (n > g.Mag_Tab.ubound())
            return false;
        int16_t stellung = t.Stellung;
        int16_t geladen = 0;
        Magn_Teil_Laden(n, stellung, geladen);
        // Fetched after Magn_Teil_Laden, so the tests below judge the record as that call leaves
        // it.
        const Mag_Satz& m = g.Mag_Tab(n);
        ED().Maus_Gedrueckt = m.Art == 5 ? int16_t(-1) : int16_t(0);
        if (eigenesSymbol(m))
            meldung().setCaption(nummer(n));
        // The click counts as dealt with although nothing is switched; returning false would let
        // the later searches act on the same point.
        if (reserviert(m))
            return true;
        Magn_Schalten(n, stellung);
        meldung().setForeColor(stellung == 3 ? kRot : kGruen);
        anzeigen(n, stellung);
        return true;
    }
    return false;
}

// ---- Search 2: accessories --------------------------------------------------

// The first free entry of the chain takes the accessory; false when the
// chain is full.
bool inKette(int16_t n, int16_t stellung)
{
    // True means the click is settled, either by a new entry or because the accessory is already
    // held. In the second case the entry keeps its first SollStellung, so a later click with the
    // other button does not change it.
    auto& g = G();
    const int bis = std::min<int>(g.MaxKette, g.Schaltkette.ubound());
    // An accessory is held once; a single magnet may be held several times.
    if (g.Mag_Tab(n).Art != 5)
        for (int i = 1; i <= bis; ++i)
            if (g.Schaltkette(i).MagNr == n)
                return true;
    for (int i = 1; i <= bis; ++i) {
        Kette_Satz& k = g.Schaltkette(i);
        if (k.MagNr != 0)
            continue;
        k.MagNr = n;
        k.SollStellung = stellung;
        FrmKVL& f = frmKVL();
        f.slbAblaufMeldung.setCaption(QString());
        meldung().setCaption(nummer(n) + QStringLiteral(", ") + Txt().Ausloesung_ueber_Kette);
        return true;
    }
    return false;
}

// The click on picAuslKette comes first, while the entries are still in the chain; only then are
// they emptied.
void ketteAusloesen()
{
    auto& g = G();
    frmKVL().picAuslKette.click();
    const int bis = std::min<int>(g.MaxKette, g.Schaltkette.ubound());
    for (int i = 1; i <= bis; ++i)
        g.Schaltkette(i) = Kette_Satz{};
}

bool magnetartikel(int16_t knopf)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    const int bis = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
    int16_t n = 0;
    for (int i = 1; i <= bis && n == 0; ++i) {
        const Mag_Satz& m = g.Mag_Tab(i);
        if (m.Stellung != 0 && getroffen(m.X, m.Y))
            n = static_cast<int16_t>(i);
    }
    // With Betriebs_Flags[1] set, accessories do not react and the remaining searches get the
    // click.
    if (n == 0 || g.Betriebs_Flags[1] != 0)
        return false;
    Mag_Satz& m = g.Mag_Tab(n);
    if (reserviert(m)) {
        meldung().setForeColor(kRot);
        meldung().setCaption(Txt().Magnetartikel_Nr + vorzeichenZahl(n) + QStringLiteral(" ")
                             + Txt().verriegelt_fuer_manuelles + QStringLiteral("!"));
        vb::Beep();
        entschaerfen();
        return true;
    }
    if (eigenesSymbol(m)) {
        // Drawn as a whole, not as one of its parts: nothing to switch.
        entschaerfen();
        const bool rot = m.Stellung == 3;
        meldung().setForeColor(rot ? kRot : kGruen);
        meldung().setCaption(nummer(n) + (rot ? QStringLiteral("r") : QStringLiteral("g")));
        return true;
    }
    // Left asks for position 3 (red), right for 2 (green). The middle button asks for 4 (yellow)
    // and only works for the kinds listed.
    int16_t stellung = 0;
    if (knopf == vb::vbLeftButton) {
        stellung = 3;
        meldung().setForeColor(kRot);
    } else if (knopf == vb::vbRightButton) {
        stellung = 2;
        meldung().setForeColor(kGruen);
    } else if (knopf == vb::vbMiddleButton
               && (m.Art == 8 || m.Art == 10 || m.Art == 11 || m.Art == 13 || m.Art == 27)) {
        stellung = 4;
        meldung().setForeColor(kGelb);
    } else {
        // A middle click on any other kind is used up without switching.
        return true;
    }
    // While the chain tool is visible, clicks are collected instead of carried out. Only a full
    // chain gets past inKette; it is released at once to make room.
    if (f.picAuslKette.visible()) {
        if (inKette(n, stellung))
            return true;
        ketteAusloesen();
        stellung = g.Mag_Tab(n).Stellung;
    } else {
        g.Mag_Tab(n).Stellung = stellung;
    }
    ED().Maus_Gedrueckt = g.Mag_Tab(n).Art == 5 ? int16_t(-1) : int16_t(0);
    float jetzt = vb::Timer();
    int16_t zaehlen = -1;
    Schaltauftrag_Neu(jetzt, n, stellung, zaehlen);
    anzeigen(n, stellung);
    // Coupled accessories follow after the accessory's own order has been placed.
    const int16_t koppel = g.Mag_Tab(n).KoppelMag;
    if (koppel != 0) {
        doEvents();
        // KoppelMag can be negative, so it is checked against the table range before it serves as
        // an index for the counter test.
        Magn_Kopplung(n, stellung, zaehlen);
        // Only a counter coupled to the accessory is checked here.
        if (koppel >= 1 && koppel <= std::min<int>(g.MaxMag, g.Mag_Tab.ubound()) && g.Mag_Tab(koppel).Art == 27)
            Zaehler_Pruefen(koppel, n);
    }
    return true;
}

// ---- Searches 3 to 5: route symbols, sounds, contacts ----------------------

bool routensymbol(int16_t knopf)
{
    auto& g = G();
    // Set before the search, so help topic 87 also stays in force when no route symbol is hit,
    // until a sound or contact replaces it.
    hilfe(87);
    const int bis = std::min<int>({static_cast<int>(g.MaxSym), g.Sym_Anzahl, g.Sym_Tab.ubound()});
    for (int i = 1; i <= bis; ++i) {
        const Sym_Satz& s = g.Sym_Tab(i);
        if (s.Art < 17 || s.Art > 19 || !getroffen(s.X, s.Y))
            continue;
        g.Sym_Art = s.Art;
        // The symbol's stored point replaces the snapped click point, which may be up to 8 pixels
        // off, before FSt_Suchen is called.
        g.Sym_X = s.X;
        g.Sym_Y = s.Y;
        FSt_Suchen(knopf == vb::vbLeftButton ? 3 : 2);
        entschaerfen();
        return true;
    }
    return false;
}

bool sound()
{
    auto& g = G();
    const int bis = std::min<int>(g.MaxWav, g.Wav_Tab.ubound());
    for (int i = 1; i <= bis; ++i) {
        const Wav_Satz& w = g.Wav_Tab(i);
        if (w.Nr == 0 || !getroffen(w.X, w.Y))
            continue;
        // The sound is found but may not be played; the contact search still gets its turn.
        if (g.Betriebs_Flags[1] != 0)
            return false;
        hilfe(89);
        Sound_Abspielen(w.WavDatei);
        vb::Control& zeile = frmKVL().slbAblaufMeldung;
        zeile.setForeColor(g.Farb_Tab(0, 1));
        zeile.setCaption(Txt().Sound_Geraeusch_Nr + vorzeichenZahl(i) + QStringLiteral(" ") + Txt().ausgeloest
                         + QStringLiteral("!"));
        entschaerfen();
        return true;
    }
    return false;
}

// The first click on a contact only remembers it and returns false, so open windows close as after
// an empty click. The second click on the same contact with the same button acts: left triggers
// it, right opens its window. Left on 7 and then left on 8 remembers 8, and 8 needs one more
// click. The buttons are counted apart.
bool kontakt(int16_t knopf)
{
    auto& g = G();
    auto& e = ED();
    const int bis = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    int16_t n = 0;
    for (int i = 1; i <= bis && n == 0; ++i) {
        const Kont_Satz& k = g.Kont_Tab(i);
        if (k.Art != 0 && getroffen(k.X, k.Y))
            n = static_cast<int16_t>(i);
    }
    if (n == 0)
        return false;
    vb::SerialControl& com = frmKVL().trfCom;
    if (knopf == vb::vbLeftButton) {
        if (e.Kont_Gewaehlt_L != n) {
            e.Kont_Gewaehlt_L = n;
            return false;
        }
        // The number goes to both ED() and G() before the contact is triggered.
        e.Akt_KontNr = n;
        g.Akt_KontNr = n;
        // No receive event may interrupt the trigger.
        const int schwelle = com.rThreshold();
        com.setRThreshold(0);
        Kont_Ausloesen(n);
        if (familie6050())
            L().RM_Erhalten = -1;
        com.setRThreshold(schwelle);
        entschaerfen();
        return true;
    }
    if (knopf == vb::vbRightButton) {
        if (e.Kont_Gewaehlt_R != n) {
            e.Kont_Gewaehlt_R = n;
            return false;
        }
        e.Akt_KontNr = n;
        g.Akt_KontNr = n;
        hilfe(92);
        // Both values are saved before the window opens and put back afterwards, so changes made
        // meanwhile do not last. RM_Erhalten is restored only for the system numbers in
        // familie6050.
        const int16_t erhalten = L().RM_Erhalten;
        const int schwelle = com.rThreshold();
        if (editorHooks().frmKBel_Zeigen)
            editorHooks().frmKBel_Zeigen();
        com.setRThreshold(schwelle);
        if (familie6050())
            L().RM_Erhalten = erhalten;
        entschaerfen();
        return true;
    }
    return false;
}

// A click that did nothing: the windows over the diagram go.
void abschluss(bool ersterSchritt)
{
    auto& e = ED();
    FrmKVL& f = frmKVL();
    // Erster_Klick at -1 is used up by the first click that finds nothing: pending events run once
    // under the hourglass. The call after an error leaves this out.
    if (ersterSchritt && e.Erster_Klick == -1) {
        f.setMousePointer(vbHourglass);
        doEvents();
        e.Erster_Klick = 0;
    }
    f.setMousePointer(vbDefault);
    if (editorHooks().Info_Fenster)
        if (vb::Control* info = editorHooks().Info_Fenster(); info && info->visible())
            info->setVisible(false);
    // Only windows that are showing are hidden, so the call does no harm when none is open.
    for (FormState* w : std::initializer_list<FormState*>{&frmKBel(), &frmLok(), &frmUhr()})
        if (w->visible())
            w->hide();
}

void klick(int16_t knopf, float X, float Y)
{
    auto& g = G();
    if (g.AnlageVorhanden == 0)
        return;
    meldung().setCaption(QString());
    // Has to run before the searches, because getroffen compares with Sym_X and Sym_Y and not with
    // the raw click.
    Raster_Fang(X, Y, g.Sym_X, g.Sym_Y);
    // Evaluation stops at the first true, so the order is the priority when several elements lie
    // within reach of one point.
    const bool gehandelt = teil() || magnetartikel(knopf) || routensymbol(knopf) || sound() || kontakt(knopf);
    if (!gehandelt)
        abschluss(true);
}

} // namespace

void Klick_Ablauf(int16_t& Button, int16_t&, float& X, float& Y)
{
    if (!frmKVL().picTools[3].visible())
        return;
    hilfe(83);
    // Button, X and Y are copied into the step, so it does not depend on the caller's variables,
    // which arrive by reference.
    const int16_t knopf = Button;
    vb::Trap trap;
    trap.report = [](const vb::VbError& fehler, int schritt) {
        int16_t antwort = 0;
        if (coreHooks().Fehler_Melden)
            coreHooks().Fehler_Melden(static_cast<int16_t>(fehler.number()), static_cast<int16_t>(schritt),
                                      vb::vbAbortRetryIgnore, Txt().Ablauf, antwort);
        return static_cast<int>(antwort);
    };
    const int antwort = vb::runSteps(trap, {[knopf, X, Y] { klick(knopf, X, Y); }});
    // Abort and Cancel end the program through its hook. Any other answer that leaves the step
    // incomplete still resets the pointer and hides the windows.
    if (antwort == vb::vbAbort || antwort == vb::vbCancel) {
        if (coreHooks().Programm_Beenden)
            coreHooks().Programm_Beenden();
    } else if (antwort != vb::trapCompleted) {
        abschluss(false);
    }
}

} // namespace kvl
