/*
 * Draws one special symbol, chosen by its kind, and builds the directed ones from unit steps of
 * the shared direction table. The target's name decides between preview and diagram, which fixes
 * the origin; that origin goes into the transfer variables before the figure is drawn. Pen and
 * fill settings are read at the start and put back at the end, so the figures may change them
 * freely.
 */
#include "kvl2001/drawing/special_symbols.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "platform/vb_convert.h"
#include "platform/vb_error.h"

namespace kvl {

namespace {

const QString DialogName = QStringLiteral("frmSonderZ");

// Origin of the figure in the dialog preview: the crossing of the fourth grid lines.
constexpr int32_t PreviewOrigin = 30;

// Held in 64 bits so that products of size and step cannot overflow; values are narrowed by
// vb::toInt32 only at the drawing call.
struct Punkt {
    long long x;
    long long y;
};

// The unit step of direction d (0 up, 2 right, 4 down, 6 left; entries 8 to
// 15 repeat 0 to 7 so d + 3 and d + 5 need no wrap). Error 9 outside the table.
Punkt schritt(int d)
{
    const auto& g = G();
    return {g.Richt_DX(d), g.Richt_DY(d)};
}

// A negative k walks against the direction, which places parts behind an arrow's tip.
Punkt plus(const Punkt& p, long long k, const Punkt& d) { return {p.x + k * d.x, p.y + k * d.y}; }

void linie(vb::PictureBox& pic, const Punkt& a, const Punkt& b, uint32_t farbe)
{
    pic.line(vb::toInt32(a.x), vb::toInt32(a.y), vb::toInt32(b.x), vb::toInt32(b.y), farbe);
}

// The two lines of an arrowhead with its tip at p, pointing in direction d.
void spitze(vb::PictureBox& pic, const Punkt& p, int d, long long s, uint32_t farbe)
{
    // The barbs point backwards, one entry to each side of d + 4. For d = 0 these are entries 5
    // and 3; for d = 7 they are 12 and 10, which repeat 4 and 2.
    linie(pic, p, plus(p, 8 * s, schritt(d + 5)), farbe);
    linie(pic, p, plus(p, 8 * s, schritt(d + 3)), farbe);
}

// The dotted grid of the dialog preview, in the palette's gray.
void raster(vb::PictureBox& pic)
{
    const uint32_t grau = Palettenfarbe(8);
    pic.setDrawWidth(1);
    pic.setDrawStyle(vb::vbDot);
    // Lines fall at 6, 14, 22, 30 and so on to 54, so a symbol at 30 sits on a crossing and each
    // size unit of 8 pixels reaches the next one.
    for (int v = 6; v <= 54; v += 8)
        pic.line(0, v, 63, v, grau);
    for (int v = 6; v <= 54; v += 8)
        pic.line(v, 0, v, 63, grau);
}

} // namespace

SonderZ_Ziel SonderZ_Diagramm()
{
    return SonderZ_Ziel{QStringLiteral("frmAbl"), &diagramPicture(), nullptr};
}

// Kinds 31 to 36 look the direction up in the table, kind 38 only compares it with 0, and the rest
// ignore it.
void SonderZ_Zeichnen(SonderZ_Ziel& target, int16_t& kind, uint32_t colour, int16_t& direction, int16_t& size,
                      int16_t& width, QString text)
{
    auto& g = G();
    auto& z = ZG();
    // A window without its picture cannot be drawn on.
    if (!target.picGlBild)
        vb::raise(vb::errObjectVariable);
    vb::PictureBox& pic = *target.picGlBild;
    vb::PictureBox& diagramm = diagramPicture();
    const bool dialog = target.Name == DialogName;

    // Read before the preview grid is drawn, because raster() itself changes the pen width and
    // draw style.
    const uint32_t fillColor = pic.fillColor();
    const int16_t drawStyle = pic.drawStyle();
    const int16_t fillStyle = pic.fillStyle();
    const int16_t drawWidth = pic.drawWidth();

    Punkt o{};
    if (dialog) {
        o = {PreviewOrigin, PreviewOrigin};
        pic.cls();
        raster(pic);
    } else {
        o = {g.Sym_X, g.Sym_Y};
        // A preview leaves the placement position alone; only SonderZ_X and SonderZ_Y are written
        // for both targets.
        z.Sym_PosX = g.Sym_X;
        z.Sym_PosY = g.Sym_Y;
    }
    z.SonderZ_X = static_cast<int32_t>(o.x);
    z.SonderZ_Y = static_cast<int32_t>(o.y);

    // Must follow raster(), which leaves a dotted pen of width 1.
    pic.setDrawStyle(vb::vbSolid);
    pic.setDrawWidth(width);

    const long long s = size;
    const int d = direction;
    switch (kind) {
    case 31:
        linie(pic, o, plus(o, 8 * s, schritt(d)), colour);
        break;
    case 32: {
        const Punkt e = schritt(d);
        // Both ends count, so size 2 gives three dots, at 0, 8 and 16 pixels; a negative size
        // gives none.
        for (long long k = 0; k <= s; ++k) {
            const Punkt p = plus(o, 8 * k, e);
            pic.pset(vb::toInt32(p.x), vb::toInt32(p.y), colour);
        }
        break;
    }
    case 33:
    case 34:
    case 35:
    case 36:
        // Kind 33 is the bare head, 34 adds a shaft, 35 a second head and 36 both. With size 1,
        // direction 2 and the tip at x = 30, the second tip is at 25 and the shaft ends at 14.
        spitze(pic, o, d, s, colour);
        if (kind == 35 || kind == 36)
            spitze(pic, plus(o, -5 * s, schritt(d)), d, s, colour);
        if (kind == 34 || kind == 36)
            linie(pic, o, plus(o, -16 * s, schritt(d)), colour);
        break;
    case 37:
        pic.setFillStyle(vb::vbFSTransparent);
        pic.line(vb::toInt32(o.x - 4 * s), vb::toInt32(o.y + 4 * s), vb::toInt32(o.x + 4 * s),
                 vb::toInt32(o.y - 4 * s), colour, vb::LineForm::B);
        break;
    case 38: {
        // Upright only for direction 0; every other direction lies.
        const long long hx = d == 0 ? 2 * s : 4 * s;
        // Size 2 in direction 0 reaches 4 pixels to each side and 8 up and down.
        const long long hy = d == 0 ? 4 * s : 2 * s;
        pic.setFillStyle(vb::vbFSTransparent);
        pic.line(vb::toInt32(o.x - hx), vb::toInt32(o.y + hy), vb::toInt32(o.x + hx), vb::toInt32(o.y - hy), colour,
                 vb::LineForm::B);
        break;
    }
    case 39:
        // Same square as kind 37, but filled in the line colour.
        pic.setFillStyle(vb::vbFSSolid);
        pic.setFillColor(colour);
        pic.line(vb::toInt32(o.x - 4 * s), vb::toInt32(o.y + 4 * s), vb::toInt32(o.x + 4 * s),
                 vb::toInt32(o.y - 4 * s), colour, vb::LineForm::B);
        break;
    case 40:
        pic.setFillStyle(vb::vbFSTransparent);
        // The radius equals half the side of the square of the same size.
        pic.circle(vb::toInt32(o.x), vb::toInt32(o.y), vb::toInt32(4 * s), colour);
        break;
    case 41:
        pic.setFillStyle(vb::vbFSSolid);
        pic.setFillColor(colour);
        pic.circle(vb::toInt32(o.x), vb::toInt32(o.y), vb::toInt32(4 * s), colour);
        break;
    case 42: {
        pic.setCurrentX(vb::toInt32(o.x));
        // The text starts at the origin's x and above its y, by 6 pixels for size 1 and 11 for
        // size 2.
        pic.setCurrentY(vb::toInt32(o.y - (5 * s + 1)));
        // The diagram's font is put back afterwards, whatever the target.
        const double diagrammGroesse = diagramm.fontSize();
        // Read before the font is set below: for the diagram target pic is this same picture, and
        // a later read would return the new font.
        const QString diagrammSchrift = diagramm.fontName();
        if (s == 1) {
            pic.setFontName(QStringLiteral("Small Fonts"));
            pic.setFontSize(6);
        } else {
            pic.setFontName(QStringLiteral("MS Sans Serif"));
            pic.setFontSize(static_cast<double>(4 * s));
        }
        pic.setForeColor(colour);
        if (dialog) {
            // The preview shows only the character typed last.
            if (target.txtSoZei) {
                target.txtSoZei->setForeColor(colour);
                pic.print(target.txtSoZei->text().right(1));
            }
        } else {
            diagramm.print(text);
        }
        diagramm.setFontName(diagrammSchrift);
        diagramm.setFontSize(diagrammGroesse);
        break;
    }
    // An unknown kind draws no figure, yet the origin has been recorded and a preview cleared and
    // given its grid.
    default:
        break;
    }

    pic.setFillColor(fillColor);
    pic.setDrawStyle(drawStyle);
    pic.setFillStyle(fillStyle);
    pic.setDrawWidth(drawWidth);
}

} // namespace kvl
