/*
 * Works on a single symbol of the diagram: pulls a position onto the grid, removes a picture by
 * painting over it in the background colour, and turns the symbol being placed. Kind, position,
 * direction and lengths are mostly not passed as arguments but sit in shared state reached through
 * G(), ZG() and PZ(). Sym_Drehen builds on Sym_Radieren for ordinary symbols, and that erasing
 * must run while the shared direction and lengths still describe the picture on screen.
 */
#include "kvl2001/drawing/placing.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/anchor.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/special_symbols.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_convert.h"

namespace kvl {

Platzier_Zustand& PZ()
{
    static Platzier_Zustand zustand;
    return zustand;
}

// The new values are assigned into the one shared object, so references obtained earlier from PZ()
// stay valid.
void resetPlatzierZustand() { PZ() = Platzier_Zustand{}; }

namespace {

// One axis: the nearest multiple of `schritt` (halves up), towards zero for
// negative values. The multiple is formed in 16 bits.
int32_t fangen(float wert, int schritt)
{
    // With a step of 8, 20 gives q 2.5, n 2 and rest 0.5, hence 24. -15 gives q -1.875 and n -1;
    // the rest is negative and takes the first return, hence -8.
    const float q = wert / static_cast<float>(schritt);
    const int16_t n = vb::CInt(vb::Fix(q));
    const float rest = q - static_cast<float>(n);
    if (rest < 0.5f)
        return vb::mul16(schritt, n);
    // 32764 with a step of 8 reaches n + 1 = 4096 here, and 8 x 4096 no longer fits 16 bits, so
    // the error comes before Raster_Fang can apply its cap.
    return vb::mul16(schritt, vb::add16(n, 1));
}

void zeichnen(int32_t& x, int32_t& y, int16_t kind, int16_t& state, int16_t& variant)
{
    Sym_Zeichnen(diagramPicture(), x, y, kind, G().Sym_Richtung, state, variant);
}

// The element number comes from Such_Nr, so the last hit test must still name the element that
// stands at Sym_X, Sym_Y.
void beschriftungLoeschen(int16_t kind)
{
    auto& g = G();
    int16_t modus = 1;
    Magn_Beschriftung(diagramPicture(), kind, g.Sym_Richtung, modus, PZ().Such_Nr, g.Sym_X, g.Sym_Y);
}

// The special symbol being placed, in the given colour, on the diagram.
void sonderzeichen(uint32_t farbe)
{
    SonderZ_Daten& s = PZ().SonderZ_Satz;
    SonderZ_Ziel ziel = SonderZ_Diagramm();
    SonderZ_Zeichnen(ziel, s.Art, farbe, s.Richtung, s.Groesse, s.Breite, s.Text);
}

} // namespace

void Raster_Fang(const float& x, const float& y, int32_t& snappedX, int32_t& snappedY)
{
    const auto& g = G();
    const int32_t sx = fangen(x, 8);
    // A y of 10 snaps to 12 with the step of 4, but to 8 with the step of 8.
    const int32_t sy = fangen(y, PZ().Such_Art == 30 ? 4 : 8);
    // Only the upper end is capped, and the cap is the raster size itself, whether or not it is a
    // multiple of the step.
    snappedX = sx > g.Raster_Breite ? g.Raster_Breite : sx;
    snappedY = sy > g.Raster_Hoehe ? g.Raster_Hoehe : sy;
}

void Sym_Radieren(const int16_t& kind)
{
    auto& g = G();
    auto& z = ZG();
    vb::PictureBox& pic = diagramPicture();
    const uint32_t hintergrund = g.Farb_Tab(0, 0);
    const Anker a{pic, g.Sym_X, g.Sym_Y};
    int16_t loeschen = 1;
    int16_t ohne = 0;

    if (kind >= 0 && kind <= 2) {
        // Plain tracks read their length from Sym_Laenge inside the figure, so the variant stays
        // 0; kinds 3 and 4 get their length as the variant.
        zeichnen(g.Sym_X, g.Sym_Y, kind, loeschen, ohne);
    } else if (kind == 3 || kind == 4) {
        beschriftungLoeschen(kind);
        zeichnen(g.Sym_X, g.Sym_Y, kind, loeschen, z.Kont_Laenge);
    } else if ((kind >= 5 && kind <= 16) || kind == 23) {
        beschriftungLoeschen(kind);
        zeichnen(g.Sym_X, g.Sym_Y, kind, loeschen, ohne);
    } else if (kind == 17 || kind == 18 || kind == 19 || kind == 21 || kind == 22) {
        zeichnen(g.Sym_X, g.Sym_Y, kind, loeschen, z.FSt_Laenge);
    } else if (kind == 25) {
        // Sym_Zeichnen ignores kind 25, so its picture is covered directly with a filled disc.
        pic.setFillStyle(vb::vbFSSolid);
        pic.setFillColor(hintergrund);
        pic.setDrawWidth(1);
        pic.setForeColor(hintergrund);
        pic.circle(g.Sym_X, g.Sym_Y, 8, hintergrund);
    } else if (kind == 26) {
        pic.setFillColor(hintergrund);
        pic.setDrawWidth(2);
        pic.setFillStyle(vb::vbFSSolid);
        a.box(-38, -38, 38, 38, hintergrund);
        pic.setFillColor(0x000000);
        pic.setFillStyle(vb::vbFSTransparent);
    } else if (kind == 27) {
        // The renderer ignores kind 27 as well. The box starts 24 left of and 17 above the
        // position, and its size of 48 by 25 carries it to 24 right and 8 below.
        pic.setFillColor(hintergrund);
        pic.setDrawWidth(2);
        pic.setFillStyle(vb::vbFSSolid);
        pic.lineStep(Anker::at(g.Sym_X, -24), Anker::at(g.Sym_Y, -17), 48, 25, hintergrund, vb::LineForm::BF);
    } else if (kind == 28) {
        pic.setFillColor(hintergrund);
        pic.setFillStyle(vb::vbFSSolid);
        pic.setDrawWidth(1);
        pic.setForeColor(hintergrund);
        pic.circle(g.Sym_X, g.Sym_Y, 7, hintergrund);
        beschriftungLoeschen(kind);
    } else if (kind >= 30 && kind <= 42) {
        sonderzeichen(hintergrund);
    }

    // This has to follow the drawing above, which needs the old lengths to cover the whole
    // picture.
    g.Sym_Laenge = 1;
    z.Kont_Laenge = 1;
    z.FSt_Laenge = 1;
}

void Sym_Drehen()
{
    auto& g = G();
    auto& z = ZG();
    const int16_t art = g.Aufbau_Art;
    if (art == -1 || art > 42)
        return;

    if (art < 25) {
        // Erasing resets the lengths; the turned symbol keeps its own.
        const int16_t symLaenge = g.Sym_Laenge, kontLaenge = z.Kont_Laenge, fstLaenge = z.FSt_Laenge;
        // Erasing draws with Sym_Richtung, so it must come before the direction changes; otherwise
        // the wrong pixels are painted over and the old picture remains.
        Sym_Radieren(art);
        g.Sym_Laenge = symLaenge;
        z.Kont_Laenge = kontLaenge;
        z.FSt_Laenge = fstLaenge;
        z.Sym_Zustand = 0;
        g.Sym_Richtung = vb::add16(g.Sym_Richtung, 3);
        g.Palette_Index = vb::add16(g.Palette_Index, 1);
        if (g.Sym_Richtung == 12) {
            // Stay within the kind's four palette buttons.
            g.Sym_Richtung = 0;
            // If direction 0 has button 4, direction 9 has button 7; one more turn makes the index
            // 8, and this brings it back to 4.
            g.Palette_Index = vb::sub16(g.Palette_Index, 4);
        }
    }

    int16_t ohne = 0;
    if (art >= 0 && art <= 2) {
        zeichnen(z.Sym_PosX, z.Sym_PosY, art, z.Sym_Zustand, ohne);
    } else if (art == 3 || art == 4) {
        zeichnen(g.Sym_X, g.Sym_Y, art, z.Sym_Zustand, z.Kont_Laenge);
    } else if (art == 17 || art == 18 || art == 21 || art == 22) {
        zeichnen(g.Sym_X, g.Sym_Y, art, z.Sym_Zustand, z.FSt_Laenge);
    } else if (art >= 30 && art <= 41) {
        // Both calls read the same record: the first covers the picture in its old direction, and
        // only then does the direction move on, with 7 wrapping to 0.
        sonderzeichen(g.Farb_Tab(0, 0));
        int16_t& richtung = PZ().SonderZ_Satz.Richtung;
        richtung = richtung == 7 ? int16_t(0) : vb::add16(richtung, 1);
        sonderzeichen(Palettenfarbe(PZ().SonderZ_Satz.Farbe));
    } else if ((art >= 5 && art <= 16) || art == 23) {
        zeichnen(g.Sym_X, g.Sym_Y, art, z.Sym_Zustand, ohne);
    }
    // 19, 20, 24, 26 to 29 and 42 are not drawn again; neither is the sound
    // symbol (25), which has no orientation to turn.

    if (art == 19) {
        // Palette_Index already names the turned button here, so the code matches the new
        // direction. The return leaves the status label as it was.
        PZ().Aufbau_Code = g.SymCode(g.Palette_Index);
        return;
    }
    const bool diagonal = art == 1 || art == 4 || art == 11 || art == 18;
    const QString& richtungsName = diagonal ? g.Diagonal_Namen(g.Sym_Richtung) : g.Richtung_Namen(g.Sym_Richtung);
    frmKVL().sevKVLBez.setCaption(Txt().gewaehlt + g.Sym_Namen(art) + QStringLiteral(" (") + richtungsName +
                                  QStringLiteral(")"));
}

} // namespace kvl
