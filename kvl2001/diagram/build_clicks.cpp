/*
 * Handles mouse presses on the track diagram. A press outside the build view goes to a hook; in
 * the build view it runs bauKlick under an error trap. While the draw-OK button is visible, the
 * press sets the place or length of the dropped symbol. Otherwise a left press picks an element
 * for the route or tracking editor, and a right press opens the dialog of the element hit. The
 * branches pass data through shared state: the search fills the Such_ fields, and the dialogs and
 * drawing calls read numbers and positions that must be set before them.
 */
#include "kvl2001/diagram/diagram_handlers.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/hit_test.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/vb_convert.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

// Colours carry blue in the high byte and red in the low one, so this value is blue.
constexpr uint32_t kBlau = 0xFF0000;

// The sign is changed in a wider type, so -32768 reaches vb::toInt16 as 32768 and is not wrapped
// by a plain cast.
int16_t betrag(int16_t v) { return v < 0 ? vb::toInt16(-static_cast<long long>(v)) : v; }

// Place, kind and orientation come from the global state and must be set before the call. For the
// kinds with a length of their own, the variant argument carries that length.
void zeichnen(int16_t zustand, int16_t variante)
{
    auto& g = G();
    Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, g.Aufbau_Art, g.Sym_Richtung, zustand, variante);
}

// Clicks while a dropped symbol waits for the draw-OK button: lengths of
// tracks, contact tracks, route symbols and route elements, or the place of
// the symbols without a length.
void platzieren(int16_t Button, float X, float Y)
{
    auto& g = G();
    auto& z = ZG();
    auto& e = ED();
    const int16_t art = g.Aufbau_Art;
    if (art == -1)
        return;
    g.HilfeID = 51;
    HilfeID_Zuweisen(frmAbl().picGlBild, 1, 51);
    // At -1 the symbol keeps its place and only the button counts; kinds 2 and 19 have no length
    // to change and leave. Otherwise the place comes from the press, and the same press goes on to
    // the length branches below.
    if (e.Sym_Platziert == -1) {
        if (art == 2 || art == 19)
            return;
    } else {
        Raster_Fang(X, Y, g.Sym_X, g.Sym_Y);
        if (art >= 0) {
            z.Sym_PosX = g.Sym_X;
            z.Sym_PosY = g.Sym_Y;
        }
    }
    z.Sym_Zustand = 0;
    z.Sym_Variante = 0;
    const bool links = Button == vb::vbLeftButton;
    const bool rechts = Button == vb::vbRightButton;
    if (art == 0 || art == 1) {
        // With length 2, left gives state 5 and right gives state 6. Left at length 1 keeps state
        // 0 and still draws. Another button draws nothing.
        if (links && g.Sym_Laenge > 1)
            z.Sym_Zustand = 5;
        else if (rechts)
            z.Sym_Zustand = 6;
        else if (!links)
            return;
        zeichnen(z.Sym_Zustand, 0);
    } else if (art == 3 || art == 4) {
        // The length before the press is kept for other code. From 3, left gives 2 with state 5
        // and right gives 4 with state 6; left at 1 draws the unchanged length with state 0.
        e.Kont_Laenge_Alt = z.Kont_Laenge;
        if (links && z.Kont_Laenge > 1) {
            z.Kont_Laenge = vb::sub16(z.Kont_Laenge, 1);
            z.Sym_Zustand = 5;
        } else if (rechts) {
            z.Kont_Laenge = vb::add16(z.Kont_Laenge, 1);
            z.Sym_Zustand = 6;
        } else if (!links) {
            return;
        }
        zeichnen(z.Sym_Zustand, z.Kont_Laenge);
    } else if (art == 17 || art == 18) {
        // Works like the contact tracks, but the left button stops at 2: 3 becomes 2, and a
        // further left press draws 2 again.
        e.FSt_Laenge_Alt = z.FSt_Laenge;
        if (links && z.FSt_Laenge > 2) {
            z.FSt_Laenge = vb::sub16(z.FSt_Laenge, 1);
            z.Sym_Zustand = 5;
        } else if (rechts) {
            z.FSt_Laenge = vb::add16(z.FSt_Laenge, 1);
            z.Sym_Zustand = 6;
        } else if (!links) {
            return;
        }
        zeichnen(z.Sym_Zustand, z.FSt_Laenge);
    } else if (art == 21 || art == 22) {
        e.FSt_Laenge_Alt = z.FSt_Laenge;
        if (links && z.FSt_Laenge > 1)
            z.FSt_Laenge = vb::sub16(z.FSt_Laenge, 1);
        else if (rechts)
            z.FSt_Laenge = vb::add16(z.FSt_Laenge, 1);
        else if (!links)
            return;
        // Two calls replace states 5 and 6 here: first the old length with state 1, then the new
        // one with state 0. The order matters, as the new length has to be drawn last.
        zeichnen(1, e.FSt_Laenge_Alt);
        zeichnen(0, z.FSt_Laenge);
    }
}

// Resets the whole search result, so that a dialog called next finds Such_Gewaehlt at 0 and no
// leftover number or place.
void leeresErgebnis()
{
    auto& e = ED();
    e.Such_Gewaehlt = 0;
    e.Such_Y = 0;
    e.Such_X = 0;
    PZ().Such_Nr = 0;
    PZ().Such_Art = 0;
}

// A left click picks an element for the route or train-tracking editor
// that waits for one.
template <class Passt>
void waehlen(float X, float Y, Passt passt)
{
    // The search writes its result straight into the shared fields, even for an element of an
    // unwanted kind. That is why a rejected hit is cleared just like a miss.
    auto& e = ED();
    int16_t gefunden = 0;
    GrSuch(X, Y, gefunden, e.Such_Y, e.Such_X, PZ().Such_Nr, PZ().Such_Art);
    if (gefunden != 0 && passt(PZ().Such_Art))
        e.Such_Gewaehlt = -1;
    else
        leeresErgebnis();
}

void routenWahl(float X, float Y)
{
    // bauKlick lets only steps 0 to 3 through. Step 0 clears the result without a search, step 1
    // takes kinds 17 to 19, and steps 2 and 3 take accessories and route elements. The dialog is
    // called after a miss too, so it has to check Such_Gewaehlt.
    const int16_t schritt = G().FSt_Schritt;
    if (schritt == 0)
        leeresErgebnis();
    else if (schritt == 1)
        waehlen(X, Y, [](int16_t a) { return a >= 17 && a <= 19; });
    else
        waehlen(X, Y, [](int16_t a) { return (a >= 5 && a <= 14) || a == 21 || a == 22 || a == 27 || a == 28; });
    if (editorHooks().FSt_Dialog)
        editorHooks().FSt_Dialog();
}

void verfolgungsWahl(float X, float Y)
{
    // Outside modes 1 to 3 the press is dropped and the dialog is not called. Mode 3 takes kinds 5
    // to 14, modes 1 and 2 take contacts.
    const int16_t modus = G().LokV_Modus;
    if (modus < 1 || modus > 3)
        return;
    if (modus == 3)
        waehlen(X, Y, [](int16_t a) { return a >= 5 && a <= 14; });
    else
        waehlen(X, Y, [](int16_t a) { return a == 3 || a == 4; });
    if (editorHooks().LokV_Dialog)
        editorHooks().LokV_Dialog();
}

void magnetNeuZeichnen(int16_t gefundeneArt)
{
    auto& g = G();
    auto& z = ZG();
    auto& e = ED();
    const Mag_Satz& m = g.Mag_Tab(e.MagNr);
    // A negative basic position serves twice: -2 gives variant -2 and state 2, while 2 gives
    // variant 0 and state 2. At 0 the state comes from the VS_Tab record of the same number, and
    // the variant stays 0.
    z.Sym_Variante = m.Grundstellung < 0 ? m.Grundstellung : int16_t(0);
    int16_t grund = m.Grundstellung;
    if (grund == 0)
        grund = g.VS_Tab(e.MagNr).Grundstellung;
    int16_t zustand = betrag(grund);
    int16_t modus = 0;
    // For a coupled accessory hit as kind 13, the orientation comes from VS_Tab and not from the
    // accessory's own record.
    if (m.KoppelMag < 0 && gefundeneArt == 13) {
        int16_t art = 13;
        int16_t richtung = g.VS_Tab(e.MagNr).Richtung;
        Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, art, richtung, zustand, z.Sym_Variante);
        Magn_Beschriftung(diagramPicture(), art, richtung, modus, e.MagNr, g.Sym_X, g.Sym_Y);
        return;
    }
    int16_t art = gefundeneArt;
    int16_t richtung = m.Richtung;
    Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, art, richtung, zustand, z.Sym_Variante);
    Magn_Beschriftung(diagramPicture(), g.Aufbau_Art, richtung, modus, e.MagNr, g.Sym_X, g.Sym_Y);
}

// A right click on an element opens its definition dialog and draws the
// element again when the dialog is closed.
void definieren(float X, float Y)
{
    auto& g = G();
    auto& z = ZG();
    auto& e = ED();
    const EditorHooks& h = editorHooks();
    int16_t gefunden = 0;
    GrSuch(X, Y, gefunden, e.Such_Y, e.Such_X, PZ().Such_Nr, PZ().Such_Art);
    // Kind and number are copied before a dialog opens, because the search fields are shared and
    // may be written again meanwhile.
    const int16_t art = PZ().Such_Art;
    const int16_t nr = PZ().Such_Nr;
    if (gefunden == 0 || (art >= 0 && art <= 2))
        return;

    // An unset hook makes its branch fail, and the press then has no effect. The position is set
    // again after the dialog, so the redraw uses the place of the hit whatever the dialog left
    // there.
    if (((art >= 5 && art <= 14) || art == 28) && h.Magn_Dialog) {
        g.Sym_Y = e.Such_Y;
        e.MagNr = nr;
        g.Palette_Index = g.Mag_Tab(nr).Typ;
        g.Aufbau_Art = art;
        h.Magn_Dialog();
        g.Sym_X = e.Such_X;
        g.Sym_Y = e.Such_Y;
        magnetNeuZeichnen(art);
    } else if (art == 27 && h.Zaehl_Dialog) {
        g.Sym_Y = e.Such_Y;
        e.MagNr = nr;
        g.Palette_Index = g.Mag_Tab(nr).Typ;
        g.Aufbau_Art = art;
        h.Zaehl_Dialog();
        g.Sym_X = e.Such_X;
        g.Sym_Y = e.Such_Y;
        // The record is fetched after the dialog, so frame, counter and label show the values just
        // entered.
        Mag_Satz& m = g.Mag_Tab(e.MagNr);
        Zae_Rahmen(diagramPicture(), m.X, m.Y, m.Grundstellung);
        int16_t marke = 0;
        Zei_Zae(diagramPicture(), vb::toInt16(m.X), vb::toInt16(m.Y), m.ZaehlerStart, marke);
        int16_t kind = 27, richtung = 0, modus = 0;
        Magn_Beschriftung(diagramPicture(), kind, richtung, modus, e.MagNr, m.X, m.Y);
    } else if ((art == 3 || art == 4) && h.Kont_Dialog) {
        g.Sym_X = e.Such_X;
        g.Sym_Y = e.Such_Y;
        e.Akt_KontNr = nr;
        g.Palette_Index = g.Kont_Tab(nr).Typ;
        g.Aufbau_Art = art;
        h.Kont_Dialog();
        Kont_Satz& k = g.Kont_Tab(e.Akt_KontNr);
        int16_t zustand = k.I_St;
        Sym_Zeichnen(diagramPicture(), k.X, k.Y, k.Art, k.Richtung, zustand, z.Kont_Laenge);
        int16_t modus = 0;
        Magn_Beschriftung(diagramPicture(), g.Aufbau_Art, k.Richtung, modus, e.Akt_KontNr, k.X, k.Y);
    } else if (art >= 17 && art <= 19 && h.FSt_Dialog) {
        g.Sym_X = e.Such_X;
        g.Sym_Y = e.Such_Y;
        // The record is looked up by place and kind, and the first match wins. The limit is capped
        // at the array bound. Record 7 gives FSt_SymNr 7 and Akt_FStNr -7. Step 0 is set before
        // the dialog, and from then on left presses go to routenWahl.
        const int bis = std::min<int>(g.MaxSym, g.Sym_Tab.ubound());
        for (int n = 1; n <= bis; ++n) {
            const Sym_Satz& s = g.Sym_Tab(n);
            if (s.X == g.Sym_X && s.Y == g.Sym_Y && s.Art == art) {
                e.FSt_SymNr = static_cast<int16_t>(n);
                e.Akt_FStNr = static_cast<int16_t>(-n);
                g.FSt_Schritt = 0;
                h.FSt_Dialog();
                break;
            }
        }
    } else if (art == 25 && h.Wav_Dialog) {
        g.Sym_X = e.Such_X;
        g.Sym_Y = e.Such_Y;
        // Only the place is compared, since this table is searched for kind 25 alone.
        const int bis = std::min<int>(g.MaxWav, g.Wav_Tab.ubound());
        for (int n = 1; n <= bis; ++n) {
            if (g.Wav_Tab(n).X == g.Sym_X && g.Wav_Tab(n).Y == g.Sym_Y) {
                z.Akt_WavNr = static_cast<int16_t>(n);
                h.Wav_Dialog();
                break;
            }
        }
    } else if (art >= 30 && art <= 42 && h.SonderZ_Dialog) {
        e.SonderZ_SymNr = nr;
        z.SonderZ_X = e.Such_X;
        z.SonderZ_Y = e.Such_Y;
        frmAbl().lblHinweis.setVisible(false);
        // Cleared first, so the record changes only if the dialog sets -1; any other ending leaves
        // it as it was.
        e.SonderZ_OK = 0;
        h.SonderZ_Dialog();
        if (e.SonderZ_OK == -1) {
            const SonderZ_Daten& d = PZ().SonderZ_Satz;
            Sym_Satz& s = g.Sym_Tab(e.SonderZ_SymNr);
            s.Art = d.Art;
            s.Richtung = d.Richtung;
            // Kind 31 gives Z01 and 42 gives Z12, which keeps the code at three characters.
            s.Code = QStringLiteral("Z%1").arg(d.Art - 30, 2, 10, QLatin1Char('0'));
            s.Laenge = d.Groesse;
            s.Param1 = d.Breite;
            s.Param2 = d.Farbe;
            s.Text = d.Text;
            g.Sym_X = e.Such_X;
            g.Sym_Y = e.Such_Y;
        }
    }
}

void bauKlick(int16_t Button, float X, float Y)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    if (f.picZeiOK.visible()) {
        platzieren(Button, X, Y);
        return;
    }
    // The route editor goes before the tracking editor. A right press needs both values negative,
    // so no definition dialog opens while either editor is active.
    if (Button == vb::vbLeftButton) {
        if (g.FSt_Schritt >= 0 && g.FSt_Schritt <= 3)
            routenWahl(X, Y);
        else
            verfolgungsWahl(X, Y);
    } else if (Button == vb::vbRightButton && g.LokV_Modus < 0 && g.FSt_Schritt < 0) {
        definieren(X, Y);
    }
}

} // namespace

void picGlBild_MouseDown(int16_t& Button, int16_t& Shift, float& X, float& Y)
{
    // Both flags are cleared on every press, before the split between the two modes.
    auto& e = ED();
    e.FSt_OhneWahl = 0;
    e.LokV_OhneWahl = 0;
    if (!Aufbau_Ansicht()) {
        if (editorHooks().Klick_Ablauf)
            editorHooks().Klick_Ablauf(Button, Shift, X, Y);
        return;
    }
    FrmKVL& f = frmKVL();
    f.sevKVLBez.setForeColor(kBlau);
    // Read before the click runs, because the click may change the button's visibility and the
    // error text should describe the state at the press.
    const bool platzierend = f.picZeiOK.visible();
    const int16_t knopf = Button;
    vb::Trap trap;
    trap.report = [platzierend](const vb::VbError& fehler, int schritt) {
        const QString ort = platzierend ? G().SymLeiste_Tipps(6) + QStringLiteral(" ") + Txt().Gleisbild : QString();
        int16_t antwort = 0;
        if (coreHooks().Fehler_Melden)
            coreHooks().Fehler_Melden(static_cast<int16_t>(fehler.number()), static_cast<int16_t>(schritt),
                                      vb::vbAbortRetryIgnore, ort, antwort);
        return static_cast<int>(antwort);
    };
    trap.leave = [] {};
    // The whole click is a single step, so a repeat starts bauKlick again from the top with the
    // copied button and position.
    const int antwort = vb::runSteps(trap, {[knopf, X, Y] { bauKlick(knopf, X, Y); }});
    if (antwort == vb::vbAbort || antwort == vb::vbCancel) {
        if (coreHooks().Programm_Beenden)
            coreHooks().Programm_Beenden();
    } else if (antwort != vb::trapCompleted) {
        // The common ending after a reported error: the pointer returns to
        // the default.
        f.setMousePointer(vbDefault);
    }
}

} // namespace kvl
