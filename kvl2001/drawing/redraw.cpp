/*
 * Repaints the diagram from the layout tables, one table pass after another, each painting over
 * what the earlier ones left. Gleisbild_Zeichnen turns its mode into a build or run flag, and the
 * passes for contacts, accessories, companions and routes use it to choose between initial and
 * current values. Most symbols go through Sym_Zeichnen, while turntables, counters and sounds have
 * routines of their own. Position, kind and state travel through the shared working variables,
 * which the passes overwrite freely. The renderer's hooks must be connected beforehand, or the
 * kinds that depend on them stay blank.
 */
#include "kvl2001/drawing/redraw.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/accessory_drawing.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/direction_arrow.h"
#include "kvl2001/drawing/double_slip.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/routes.h"
#include "kvl2001/drawing/special_symbols.h"
#include "kvl2001/drawing/three_way_turnout.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/forms/frm_kvl.h"
#include "platform/vb_convert.h"

#include <algorithm>

namespace kvl {

namespace {

// Abs of a 16-bit field: -32768 has no 16-bit absolute value (error 6).
int16_t betrag(int16_t v) { return v < 0 ? vb::toInt16(-static_cast<long long>(v)) : v; }

// Run mode shows the run tool panel with the redraw button.
bool laufbetrieb() { return frmKVL().picTools[4].visible(); }

// The position an accessory shows in the view: basic or current.
int16_t stellung(const Mag_Satz& m, bool aufbau) { return betrag(aufbau ? m.Grundstellung : m.Stellung); }

// Parameters are taken by value, so callers can hand over fields of const records and literals.
void beschriften(int16_t kind, int16_t orientation, int16_t modus, int16_t nummer, int32_t x, int32_t y)
{
    Magn_Beschriftung(diagramPicture(), kind, orientation, modus, nummer, x, y);
}

// One symbol from copies of its fields: what the renderer writes back
// (state, variant) must never reach a layout record.
void symbol(int32_t x, int32_t y, int16_t kind, int16_t orientation, int16_t state, int16_t variant)
{
    Sym_Zeichnen(diagramPicture(), x, y, kind, orientation, state, variant);
}

// Turntables get a pass of their own ahead of the other symbols, so a symbol that overlaps one is
// painted on top of it. DDS_Zeichnen takes no arguments, which is why position and kind are set in
// the globals first.
void drehscheiben()
{
    auto& g = G();
    for (int32_t i = 1; i <= g.Sym_Anzahl; ++i) {
        const Sym_Satz& s = g.Sym_Tab(i);
        if (s.Art != 26)
            continue;
        g.Sym_X = s.X;
        g.Sym_Y = s.Y;
        g.Aufbau_Art = 26;
        DDS_Zeichnen();
    }
}

void sonderzeichen(const Sym_Satz& s)
{
    auto& g = G();
    auto& z = ZG();
    // This is the same record the placing operations work on, so after a redraw it holds the last
    // special symbol drawn.
    SonderZ_Daten& d = PZ().SonderZ_Satz;
    z.SonderZ_X = s.X;
    z.SonderZ_Y = s.Y;
    d.Art = s.Art;
    d.Richtung = s.Richtung;
    // Special symbols reuse the general fields of the record: the length holds the size, Param1
    // the pen width and Param2 the palette index.
    d.Groesse = s.Laenge;
    d.Breite = s.Param1;
    d.Farbe = s.Param2;
    // For the other kinds the text keeps whatever an earlier symbol left there.
    if (s.Art == 42)
        d.Text = s.Text;
    g.Aufbau_Art = s.Art;
    g.Sym_Art = s.Art;
    SonderZ_Ziel ziel = SonderZ_Diagramm();
    SonderZ_Zeichnen(ziel, d.Art, Palettenfarbe(d.Farbe), d.Richtung, d.Groesse, d.Breite, d.Text);
}

void symbole()
{
    auto& g = G();
    for (int32_t i = 1; i <= g.Sym_Anzahl; ++i) {
        // A copy, because the drawing below works on the globals and may write to them.
        const Sym_Satz s = g.Sym_Tab(i);
        if (s.Art == 26)
            continue;
        g.Sym_X = s.X;
        g.Sym_Y = s.Y;
        if (s.Art >= 31 && s.Art <= 42) {
            sonderzeichen(s);
            continue;
        }
        g.Sym_Richtung = s.Richtung;
        g.Sym_Laenge = s.Laenge;
        g.Aufbau_Art = s.Art;
        // The variant is the length variable itself: a route symbol without
        // track (kind 19) zeroes it.
        int16_t zustand = 0;
        Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, g.Aufbau_Art, g.Sym_Richtung, zustand, g.Sym_Laenge);
        // Route symbols are drawn a second time in state 2, the state fahrstrassen uses for a free
        // route. For kind 19 the first call has already set Sym_Laenge to 0, so the second one
        // passes 0 as well.
        if (s.Art >= 17 && s.Art <= 19) {
            zustand = 2;
            Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, g.Aufbau_Art, g.Sym_Richtung, zustand, g.Sym_Laenge);
        }
    }
}

void kontakte(bool aufbau)
{
    auto& g = G();
    // Never past the table, whatever the setting says.
    const int letzter = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int i = 1; i <= letzter; ++i) {
        const auto n = static_cast<int16_t>(i);
        // The copy fixes position and kind for the whole step, even if activities started by
        // Kont_Zeichnen change the live record.
        const Kont_Satz k = g.Kont_Tab(n);
        if (k.Art == 0)
            continue;
        g.Aufbau_Art = k.Art;
        g.Sym_X = k.X;
        g.Sym_Y = k.Y;
        ZG().Kont_Laenge = k.Laenge;
        symbol(k.X, k.Y, k.Art, k.Richtung, 0, k.Laenge);
        int16_t nummer = n;
        // The visible panel decides here, not the mode: while it is shown, the contact's current
        // state is drawn and a loco number can take the place of the contact number.
        if (laufbetrieb()) {
            int16_t zustand = betrag(k.Stat);
            Kont_Zeichnen(nummer, zustand);
            // Deferred activities started by the drawing may have moved the loco.
            const int16_t lok = g.Kont_Tab(n).Loco;
            // Loco number 0 counts as a loco; only a negative value means that the contact shows
            // its own number.
            if (lok >= 0)
                beschriften(k.Art, k.Richtung, 2, lok, k.X, k.Y);
            else
                beschriften(k.Art, k.Richtung, 0, n, k.X, k.Y);
        } else {
            int16_t zustand = betrag(aufbau ? k.I_St : k.Stat);
            Kont_Zeichnen(nummer, zustand);
            beschriften(k.Art, k.Richtung, 0, n, k.X, k.Y);
        }
    }
}

// The two parts of a two-part general accessory, each at its own place. The
// part is loaded into a copy: the live record keeps its values and position.
void zweiteilig(int16_t n, bool aufbau)
{
    auto& g = G();
    for (int16_t teilCode : {int16_t(3), int16_t(2)}) {
        // Accessory n owns rows 2n - 1 and 2n of the part table: for n = 5, part code 3 gives row
        // 9 and part code 2 gives row 10.
        const int r = 2 * n + 2 - teilCode;
        if (!g.Mag_Teil_Tab(r).Code.startsWith(QStringLiteral("ME")))
            continue;
        // Magn_Teil_Laden loads the part into the live table entry. The record is therefore saved
        // first, the loaded part copied out, and the saved record put back before anything is
        // drawn.
        const Mag_Satz lebend = g.Mag_Tab(n);
        int16_t nummer = n, teil = teilCode, gefunden = 0;
        Magn_Teil_Laden(nummer, teil, gefunden);
        const Mag_Satz kopie = g.Mag_Tab(n);
        g.Mag_Tab(n) = lebend;
        ZG().Akt_Teil = kopie.Grundstellung;
        // Two calls per part: state 0 lays down the build picture, then the position is drawn over
        // it.
        symbol(kopie.X, kopie.Y, kopie.Art, kopie.Richtung, 0, 0);
        symbol(kopie.X, kopie.Y, kopie.Art, kopie.Richtung, stellung(kopie, aufbau), 0);
        beschriften(kopie.Art, kopie.Richtung, 0, n, kopie.X, kopie.Y);
    }
}

void magnetartikel(bool aufbau)
{
    auto& g = G();
    auto& z = ZG();
    for (int i = 1; i <= g.MaxMag; ++i) {
        const auto n = static_cast<int16_t>(i);
        const Mag_Satz m = g.Mag_Tab(n);
        // Typ 0 marks an unused table entry.
        if (m.Typ == 0)
            continue;
        g.Aufbau_Art = m.Art;
        if (m.Typ >= 36 && m.Typ <= 39) {
            zweiteilig(n, aufbau);
        } else if (m.Art == 27) {
            // Sym_Zeichnen ignores kind 27, so frame and digits are drawn by the counter's own
            // routines.
            z.Mag_Zustand = stellung(m, aufbau);
            Zae_Rahmen(diagramPicture(), m.X, m.Y, z.Mag_Zustand);
            const int32_t wert = aufbau ? m.ZaehlerStart : m.Zaehlerstand;
            // Both coordinates must fit 16 bits here, otherwise the conversion raises an error.
            Zei_Zae(diagramPicture(), vb::toInt16(m.X), vb::toInt16(m.Y), wert, m.Reserviert);
            beschriften(27, 0, 0, n, m.X, m.Y);
        } else if (m.Art == 14) {
            z.Mag_Zustand = stellung(m, aufbau);
            z.Sym_Variante = 0;
            int16_t nummer = n;
            // Magn_Zeichnen takes the number and state by reference, hence the local copy of n.
            // Unlike the general case below, no state 0 picture is drawn first.
            Magn_Zeichnen(nummer, z.Mag_Zustand);
            beschriften(m.Art, m.Richtung, 0, n, m.X, m.Y);
        } else {
            symbol(m.X, m.Y, m.Art, m.Richtung, 0, 0);
            // Only the sign of Grundstellung tells that an accessory is inverted; its absolute
            // value is the basic position.
            z.Mag_Zustand = stellung(m, aufbau);
            // An inverted accessory is asked for with the negated state.
            z.Sym_Variante = m.Grundstellung < 0 ? vb::toInt16(-static_cast<long long>(z.Mag_Zustand)) : int16_t(0);
            int32_t x = m.X, y = m.Y;
            int16_t art = m.Art, richtung = m.Richtung;
            // For kinds 6 and 7 the renderer writes back the state of the figure drawn.
            // Grundstellung -2 with a current Stellung of 3 gives the variant -3, the renderer
            // computes -3 + 5 = 2, and Mag_Zustand ends up as 2. The layout record is not touched.
            Sym_Zeichnen(diagramPicture(), x, y, art, richtung, z.Mag_Zustand, z.Sym_Variante);
            beschriften(m.Art, m.Richtung, 0, n, m.X, m.Y);
        }
    }
}

void vorsignale(bool aufbau)
{
    auto& g = G();
    for (int i = 1; i <= g.MaxMag; ++i) {
        const auto n = static_cast<int16_t>(i);
        const Mag_Satz& m = g.Mag_Tab(n);
        // A companion is marked by the accessory's own number negated, so accessory 7 has one when
        // KoppelMag is -7.
        if (m.KoppelMag != -n)
            continue;
        // The coupling field alone marks the companion: it is drawn from its
        // record whatever kind that holds, so symbol and label go together.
        const VS_Satz vs = g.VS_Tab(n);
        g.Aufbau_Art = 13;
        symbol(vs.X, vs.Y, 13, vs.Richtung, 0, 0);
        // The companion has its own place and direction, but its state comes from the accessory
        // record with the same number.
        ZG().Mag_Zustand = stellung(g.Mag_Tab(n), aufbau);
        symbol(vs.X, vs.Y, 13, vs.Richtung, ZG().Mag_Zustand, 0);
        beschriften(13, vs.Richtung, 0, n, vs.X, vs.Y);
    }
}

void sounds()
{
    auto& g = G();
    vb::PictureBox& pic = diagramPicture();
    for (int i = 1; i <= g.MaxWav; ++i) {
        const auto n = static_cast<int16_t>(i);
        const Wav_Satz& w = g.Wav_Tab(n);
        if (w.Nr == 0)
            continue;
        g.Aufbau_Art = 25;
        g.Sym_X = w.X;
        g.Sym_Y = w.Y;
        ZG().Akt_WavNr = n;
        Sound_Zeichnen(pic, g.Sym_X, g.Sym_Y);
        // The label is the table index n, not the field Nr, which only tells whether the entry is
        // in use. It follows the symbol so that the digits stay on top.
        Sound_Nummer(n, g.Sym_X, g.Sym_Y);
    }
}

void fahrstrassen(bool aufbau)
{
    auto& g = G();
    // FSt_Zeichnen takes references, so each call gets its own copies of number and state, and
    // nothing written back can reach the loop or the next route.
    auto zeichnen = [](int m, int16_t zustand) {
        auto nummer = static_cast<int16_t>(m);
        FSt_Zeichnen(nummer, zustand);
    };
    if (aufbau) {
        for (int m = 1; m <= g.MaxFst; ++m)
            if (g.FSt_Kopf(m).FStNr != 0)
                zeichnen(m, 2);
        return;
    }
    // Free routes first, so a set route shows over a free one that shares
    // its symbols.
    for (int m = 1; m <= g.MaxFst; ++m)
        if (g.FSt_Kopf(m).FStNr != 0 && g.FSt_Kopf(m).Aktiv == 0)
            zeichnen(m, 2);
    // Only -1 counts as set; a route whose Aktiv is neither 0 nor -1 is drawn in neither pass.
    for (int m = 1; m <= g.MaxFst; ++m)
        if (g.FSt_Kopf(m).FStNr != 0 && g.FSt_Kopf(m).Aktiv == -1)
            zeichnen(m, 3);
}

} // namespace

void Sound_Nummer(int16_t n, int32_t x, int32_t y)
{
    vb::PictureBox& pic = diagramPicture();
    // The offset keeps one and two digits roughly centred: at x = 100, sound 7 starts at 97 and
    // sound 12 at 94. The subtraction is done in 64 bits, so a result beyond 32 bits is left to
    // the conversion to deal with instead of wrapping.
    pic.setCurrentX(vb::toInt32(static_cast<long long>(x) - (n < 10 ? 3 : 6)));
    pic.setCurrentY(vb::toInt32(static_cast<long long>(y) - 5));
    pic.setFontSize(6.75);
    pic.setForeColor(G().Farb_Tab(1, 1));
    pic.print(QString::number(n));
}

void Gleisbild_Zeichnen(const int16_t& mode)
{
    auto& g = G();
    // Every mode other than 0 gives the run view, but only mode 1 touches Startmodus.
    const bool aufbau = mode == 0;
    if (mode == 1)
        g.Startmodus = QStringLiteral("L");
    // The passes set Aufbau_Art for each element they draw, so the kind being placed is kept here
    // and put back at the end. Sym_X, Sym_Y and Sym_Richtung are not restored and keep their last
    // values.
    const int16_t aufbauArt = g.Aufbau_Art;
    frmKVL().setMousePointer(vbHourglass);

    // The order decides what stays visible: routes come last because they recolour symbols and
    // tracks that the earlier passes have drawn.
    drehscheiben();
    symbole();
    kontakte(aufbau);
    magnetartikel(aufbau);
    vorsignale(aufbau);
    sounds();
    fahrstrassen(aufbau);

    g.Aufbau_Art = aufbauArt;
    frmKVL().setMousePointer(vbDefault);
}

// Until these hooks are set, the renderer skips the three kinds without reporting an error, so
// this has to run before the first drawing.
void connectTurnoutAndArrowFigures()
{
    DrawingHooks& h = drawingHooks();
    h.Dreiwegeweiche_Zeichnen = Dreiwegeweiche_Zeichnen;
    h.Kreuzungsweiche_Zeichnen = Kreuzungsweiche_Zeichnen;
    h.Richtungspfeil_Zeichnen = Richtungspfeil_Zeichnen;
}

} // namespace kvl
