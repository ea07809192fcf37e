/*
 * Turns a picture name into a pixmap of the requested size. Bild_Malen tests the name for a path,
 * then for fixed names and prefixes, and hands it to the matching painter; what is left is looked
 * up in the button table. Most painters here draw through Leinwand, so their coordinates and font
 * sizes are units of a 32 x 32 box, while the logo works in fractions of its real size. Nothing is
 * cached here, so a repeated request paints again.
 */
#include "kvl2001/diagram/sign_pictures.h"
#include "kvl2001/forms/button_pictures.h"
#include "kvl2001/mainwindow/icons.h"
#include "platform/file_case.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace kvl {

namespace {

// Besides the track lines it colours outlines, wheels and some lettering, so a change here shows
// in nearly every tool icon.
const QColor kGleis(40, 40, 40);
const QColor kBlau(0, 70, 180);
const QColor kRot(200, 30, 30);
const QColor kGruen(20, 150, 40);
const QColor kGelb(240, 200, 0);

// Paints in a 32 x 32 box, scaled to the requested size.
struct Leinwand {
    // Must stay declared before p: members are destroyed in reverse order, and a painter must be
    // gone before the pixmap it paints on.
    QPixmap pm;
    QPainter p;
    explicit Leinwand(QSize size)
        : pm(size)
    {
        // A new pixmap has undefined content, and fill() is not allowed once a painter is active
        // on it, so this comes before begin().
        pm.fill(Qt::transparent);
        p.begin(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Width and height scale separately: a 64 x 32 picture gets factors 2 and 1, which
        // stretches circles into ellipses.
        p.scale(size.width() / 32.0, size.height() / 32.0);
    }
    // Ends the painter before the pixmap is handed out. Call it last, since p can draw nothing
    // afterwards.
    QPixmap fertig()
    {
        p.end();
        return pm;
    }
};

// Centres t in r. The pixel size px counts in the painter's units, so 14 becomes 28 real pixels in
// a 64 x 64 picture. The font and pen stay changed on p, which matters to lines drawn after it.
void text(QPainter& p, const QString& t, const QColor& c, int px, QRectF r = QRectF(0, 0, 32, 32))
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(px);
    f.setBold(true);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, t);
}

// The path points right at 0 degrees and is turned about (16, 16) of the caller's coordinates. As
// y grows downwards, positive angles turn clockwise: 90 points down, -90 up. save() and restore()
// keep the turn from reaching later drawing.
void pfeil(QPainter& p, qreal winkelGrad, const QColor& c)
{
    p.save();
    p.translate(16, 16);
    p.rotate(winkelGrad);
    QPainterPath path;
    path.moveTo(-10, -3);
    path.lineTo(2, -3);
    path.lineTo(2, -9);
    path.lineTo(12, 0);
    path.lineTo(2, 9);
    path.lineTo(2, 3);
    path.lineTo(-10, 3);
    path.closeSubpath();
    p.fillPath(path, c);
    p.restore();
}

// x and y are the top left corner of an 18 x 18 figure; the wheels end at y + 18. The painter is
// left without a pen and with a dark brush, so a caller that draws outlines afterwards must set
// its pen again.
void lok(QPainter& p, qreal x, qreal y, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(x, y + 6, 18, 8));
    p.drawRect(QRectF(x + 11, y, 7, 7));
    p.drawRect(QRectF(x + 2, y + 2, 3, 4));
    p.setBrush(kGleis);
    p.drawEllipse(QRectF(x + 1, y + 13, 5, 5));
    p.drawEllipse(QRectF(x + 7, y + 13, 5, 5));
    p.drawEllipse(QRectF(x + 13, y + 13, 5, 5));
}

// The key is the part of the name after the tool-bar prefix, compared with case. The pen set at
// the start is the default that some branches replace. A key that matches no branch gives a fully
// transparent picture.
QPixmap werkzeug(const QString& key, QSize size)
{
    Leinwand l(size);
    QPainter& p = l.p;
    QPen stift(kGleis, 2);
    p.setPen(stift);
    if (key == QLatin1String("New")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 4, 16, 24));
        p.drawLine(QPointF(11, 12), QPointF(21, 12));
        p.drawLine(QPointF(11, 18), QPointF(21, 18));
    } else if (key == QLatin1String("Open")) {
        p.setBrush(kGelb);
        p.drawRect(QRectF(4, 10, 24, 16));
        p.drawRect(QRectF(4, 7, 10, 4));
    } else if (key == QLatin1String("Save") || key == QLatin1String("Save_as")) {
        p.setBrush(kBlau);
        p.drawRect(QRectF(5, 5, 22, 22));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 5, 14, 8));
        // Both save icons share the disk; only this one adds the plus sign.
        if (key == QLatin1String("Save_as"))
            text(p, QStringLiteral("+"), kGelb, 14, QRectF(8, 14, 16, 14));
    } else if (key == QLatin1String("Aufb")) {
        p.setPen(QPen(kGleis, 3));
        p.drawLine(QPointF(3, 22), QPointF(29, 22));
        p.drawLine(QPointF(12, 22), QPointF(26, 10));
        text(p, QStringLiteral("+"), kRot, 14, QRectF(2, 2, 14, 14));
    } else if (key == QLatin1String("Abl")) {
        QPainterPath path;
        path.moveTo(9, 5);
        path.lineTo(27, 16);
        path.lineTo(9, 27);
        path.closeSubpath();
        p.fillPath(path, kGruen);
    } else if (key == QLatin1String("Data")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 6, 24, 20));
        for (qreal y : {12.0, 18.0})
            p.drawLine(QPointF(4, y), QPointF(28, y));
        p.drawLine(QPointF(14, 6), QPointF(14, 26));
    } else if (key == QLatin1String("Print")) {
        p.setBrush(Qt::lightGray);
        p.drawRect(QRectF(4, 12, 24, 12));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 8));
        p.drawRect(QRectF(9, 20, 14, 8));
    } else if (key == QLatin1String("Help")) {
        p.setBrush(kBlau);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        text(p, QStringLiteral("?"), Qt::white, 20);
    } else if (key == QLatin1String("Lok")) {
        lok(p, 7, 7, kRot);
    } else if (key == QLatin1String("LoV")) {
        lok(p, 2, 10, kRot);
        pfeil(p, 0, kBlau);
    } else if (key == QLatin1String("Uhr")) {
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.drawLine(QPointF(16, 16), QPointF(16, 8));
        p.drawLine(QPointF(16, 16), QPointF(22, 19));
    } else if (key == QLatin1String("DT")) {
        lok(p, 0, 8, kRot);
        // The second engine spans x 14 to 32, just reaching the right edge, and covers the last 4
        // units of the first, which spans 0 to 18.
        lok(p, 14, 8, kBlau);
    } else if (key == QLatin1String("Dec")) {
        p.setBrush(kGleis);
        p.drawRect(QRectF(8, 8, 16, 16));
        // The pins land at x 11, 16 and 21, evenly about the middle of the body, which spans 8 to
        // 24.
        for (qreal x : {10.0, 15.0, 20.0}) {
            p.drawLine(QPointF(x + 1, 4), QPointF(x + 1, 8));
            p.drawLine(QPointF(x + 1, 24), QPointF(x + 1, 28));
        }
    } else if (key == QLatin1String("Neuz")) {
        p.setPen(QPen(kGruen, 3));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // arc runs from 30 to 330 degrees and leaves a gap of 60 degrees on the right.
        p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
    } else if (key == QLatin1String("Gitter")) {
        p.setPen(QPen(kGleis, 1));
        // Gives five lines each way, at 4, 10, 16, 22 and 28.
        for (int i = 4; i <= 28; i += 6) {
            p.drawLine(QPointF(i, 4), QPointF(i, 28));
            p.drawLine(QPointF(4, i), QPointF(28, i));
        }
    } else if (key == QLatin1String("Right")) {
        pfeil(p, 0, kBlau);
    } else if (key == QLatin1String("Left")) {
        pfeil(p, 180, kBlau);
    } else if (key == QLatin1String("Up")) {
        pfeil(p, -90, kBlau);
    } else if (key == QLatin1String("Down")) {
        pfeil(p, 90, kBlau);
    } else if (key == QLatin1String("Dreh")) {
        p.setPen(QPen(kBlau, 3));
        // Starts at the top and runs anticlockwise for three quarters, leaving the upper right
        // quarter open.
        p.drawArc(QRectF(6, 6, 20, 20), 90 * 16, 270 * 16);
        text(p, QStringLiteral("90"), kGleis, 9);
    } else if (key == QLatin1String("Loesch")) {
        p.setPen(QPen(kRot, 4));
        p.drawLine(QPointF(8, 8), QPointF(24, 24));
        p.drawLine(QPointF(24, 8), QPointF(8, 24));
    }
    return l.fertig();
}

// A palette symbol: kind and orientation (0 up, 3 right, 6 down, 9 left).
QPixmap symbol(int index, QSize size)
{
    // A run of symbol numbers, both ends included, that share one drawing: art selects the case in
    // the switch below, and diagonal turns the drawing back by 45 degrees.
    struct Gruppe { int erster; int letzter; int art; bool diagonal; };
    // The ranges must not overlap, because the search does not stop at the first hit and a later
    // group would win. Numbers in the gaps, such as 4 to 7, belong to no group.
    static constexpr Gruppe kGruppen[] = {
        {0, 3, 0, false},     {8, 11, 1, true},     {16, 19, 2, false},   {20, 23, 3, false},
        {28, 31, 4, true},    {32, 35, 5, false},   {40, 43, 6, false},   {44, 47, 7, false},
        {48, 51, 8, false},   {52, 55, 9, false},   {56, 59, 10, false},  {72, 75, 11, true},
        {100, 103, 12, false}, {104, 107, 13, false}, {120, 123, 14, false}, {132, 135, 17, false},
        {136, 139, 18, true}, {141, 141, 19, false}, {142, 145, 21, false}, {146, 149, 22, true},
        {150, 150, 25, false}, {151, 151, 26, false}, {152, 152, 30, false}, {153, 153, 27, false},
        {154, 154, 28, false},
    };
    // No case has the value -1, so a number outside the groups shows just the grey ground.
    int art = -1, richtung = 0;
    bool diagonal = false;
    for (const Gruppe& g : kGruppen)
        if (index >= g.erster && index <= g.letzter) {
            art = g.art;
            // Counts in clock hours: index 18 in the group 16 to 19 gives (18 - 16) * 3 = 6, which
            // at 30 degrees an hour is a half turn.
            richtung = (index - g.erster) * 3;
            diagonal = g.diagonal;
        }
    Leinwand l(size);
    QPainter& p = l.p;
    // Painted before the turn; a ground turned by 45 degrees would leave the corners of the box
    // bare.
    p.fillRect(QRectF(0, 0, 32, 32), QColor(192, 192, 192));
    p.translate(16, 16);
    // Index 9 in the diagonal group from 8 gives 3 * 30 - 45 = 45 degrees. The origin now lies in
    // the middle, so the cases below draw around (0, 0).
    p.rotate(richtung * 30.0 + (diagonal ? -45.0 : 0.0));
    const QPen gleis(kGleis, 3);
    p.setPen(gleis);
    switch (art) {
    case 0: case 1: p.drawLine(QPointF(0, -14), QPointF(0, 14)); break;
    case 2:
        p.drawLine(QPointF(0, -14), QPointF(0, 14));
        p.drawLine(QPointF(-10, -10), QPointF(10, 10));
        break;
    case 3: case 4:
        p.drawLine(QPointF(0, -14), QPointF(0, 14));
        p.fillRect(QRectF(-4, -6, 8, 12), kRot);
        break;
    case 5: p.setBrush(kGelb); p.drawEllipse(QPointF(0, 0), 8, 8); break;
    case 6: case 7: case 8: case 9:
        p.drawLine(QPointF(0, -14), QPointF(0, 14));
        // These conditions build four drawings from one trunk: 6 has the left branch, 7 the right,
        // 8 both, and 9 both plus a line crossing the trunk.
        if (art != 7) p.drawLine(QPointF(0, 4), QPointF(-10, -12));
        if (art != 6) p.drawLine(QPointF(0, 4), QPointF(10, -12));
        if (art == 9) p.drawLine(QPointF(-10, 12), QPointF(10, -12));
        break;
    case 10: case 11: case 12: case 13:
        p.drawLine(QPointF(6, -14), QPointF(6, 14));
        p.setPen(QPen(kGleis, 1));
        // Kinds 10 and 11 both fall through to red; they differ only by the diagonal turn.
        p.setBrush(art == 12 ? Qt::white : art == 13 ? kGelb : kRot);
        p.drawEllipse(QPointF(-5, -4), 5, 5);
        p.drawLine(QPointF(-5, 1), QPointF(-5, 10));
        break;
    case 14: pfeil(p, -90, kBlau); break;
    case 17: case 18: case 21: case 22:
        // Kinds 17 and 18 are blue with a square on the line, 21 and 22 green without one.
        p.setPen(QPen(art >= 21 ? kGruen : kBlau, 3));
        p.drawLine(QPointF(0, -14), QPointF(0, 14));
        if (art <= 18) p.drawRect(QRectF(-5, -5, 10, 10));
        break;
    case 19: p.setPen(QPen(kBlau, 2)); p.drawRect(QRectF(-8, -8, 16, 16)); break;
    case 25: p.setBrush(kGleis); p.drawEllipse(QPointF(0, 0), 8, 8); break;
    case 26: p.setPen(QPen(kGleis, 2)); p.drawEllipse(QPointF(0, 0), 12, 12); p.drawLine(QPointF(-12, 0), QPointF(12, 0)); break;
    case 30: p.resetTransform(); text(p, QStringLiteral("A"), kBlau, 20); break;
    case 27: p.resetTransform(); p.scale(1, 1); text(p, QStringLiteral("123"), kGleis, 12); break;
    case 28: p.setBrush(kGruen); p.drawEllipse(QPointF(0, 0), 10, 10); break;
    default: break;
    }
    return l.fertig();
}

// Red sits in the lowest byte and blue in the third, the reverse of the usual RGB number: 0xFF0000
// gives pure blue. The top byte is ignored.
QColor farbe(uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// A page button of the data view and the print window: yellow and bold when
// chosen, grey when not.
QPixmap seite(const Knopfbild& b, QSize size)
{
    Leinwand l(size);
    QPainter& p = l.p;
    const bool gewaehlt = b.Flaeche == Knopfflaeche::SeiteGewaehlt;
    // This pen also colours the sign, as drawText further down uses it unchanged.
    p.setPen(QPen(farbe(b.Farbe), 1));
    p.setBrush(gewaehlt ? QColor(255, 220, 80) : QColor(230, 230, 230));
    // Inset by half a unit so that the border, one unit wide, ends exactly at the box edge instead
    // of being cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(15);
    f.setBold(gewaehlt);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, b.Zeichen);
    return l.fertig();
}

// Run buttons and small tools: a rounded face, sunk and lit while pressed,
// and the sign; none for a name without a face.
QPixmap knopf(const Knopfbild* b, QSize size)
{
    // b may be null, and then the face is drawn as not pressed and stays without a sign.
    const bool gedrueckt = b && b->Flaeche == Knopfflaeche::Gedrueckt;
    Leinwand l(size);
    QPainter& p = l.p;
    QLinearGradient grad(0, 0, 0, 32);
    // Light above dark looks raised; the pressed face runs from dark to light and so looks sunk.
    grad.setColorAt(0, gedrueckt ? QColor(150, 150, 120) : QColor(235, 235, 235));
    grad.setColorAt(1, gedrueckt ? QColor(255, 240, 150) : QColor(160, 160, 160));
    p.setPen(QPen(gedrueckt ? QColor(20, 20, 20) : QColor(80, 80, 80), gedrueckt ? 2 : 1));
    p.setBrush(grad);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 5, 5);
    // Signs of more than two characters get the smaller size 10 instead of 15, to fit the width of
    // the face.
    if (b)
        text(p, b->Zeichen, farbe(b->Farbe), b->Zeichen.size() > 2 ? 10 : 15);
    return l.fertig();
}

// Positions are fractions of width and height, so the scene fits any shape: at 600 x 300 the
// tracks lie at y 186 and 234. Lamp radii depend on the height alone, which keeps them round.
QPixmap logo(QSize size)
{
    QPixmap pm(size);
    pm.fill(QColor(0, 0, 192));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width(), h = size.height();
    // A small signal-box diagram: two tracks, a turnout pair and signals.
    p.setPen(QPen(QColor(220, 220, 220), h / 60.0));
    const qreal y1 = h * 0.62, y2 = h * 0.78;
    p.drawLine(QPointF(w * 0.05, y1), QPointF(w * 0.95, y1));
    p.drawLine(QPointF(w * 0.05, y2), QPointF(w * 0.95, y2));
    p.drawLine(QPointF(w * 0.30, y1), QPointF(w * 0.40, y2));
    p.drawLine(QPointF(w * 0.60, y2), QPointF(w * 0.70, y1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 200, 60));
    p.drawEllipse(QPointF(w * 0.20, y1 - h * 0.05), h * 0.02, h * 0.02);
    p.setBrush(QColor(230, 40, 40));
    p.drawEllipse(QPointF(w * 0.80, y2 + h * 0.05), h * 0.02, h * 0.02);
    p.setBrush(QColor(240, 200, 0));
    p.drawRect(QRectF(w * 0.45, y1 - h * 0.015, w * 0.08, h * 0.03));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    // The lower bound keeps small logos from asking for a font size of 0, which Qt refuses: a
    // height of 50 gives 7, raised to 8.
    f.setPixelSize(qMax(8, int(h * 0.14)));
    p.setFont(f);
    p.setPen(QColor(255, 255, 0));
    p.drawText(QRectF(0, h * 0.12, w, h * 0.22), Qt::AlignCenter, QStringLiteral("KARVINDOL 2001"));
    f.setPixelSize(qMax(6, int(h * 0.05)));
    f.setBold(false);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, h * 0.36, w, h * 0.1), Qt::AlignCenter,
               QStringLiteral("Gleisbild-Stellwerk  \u2022  Track layout control"));
    return pm;
}

} // namespace

QPixmap Knopfbild_Malen(const Knopfbild& b, QSize size)
{
    // The two page faces have a painter of their own; knopf treats the remaining faces alike
    // except for the pressed one.
    if (b.Flaeche == Knopfflaeche::Seite || b.Flaeche == Knopfflaeche::SeiteGewaehlt)
        return seite(b, size);
    return knopf(&b, size);
}

QPixmap Bild_Malen(const QString& name, QSize size)
{
    // Returns a null pixmap, as a painter could not be started on a pixmap without area.
    if (name.isEmpty() || size.isEmpty())
        return {};
    // Tested before the prefixes, so a path that begins like one of them is still loaded as a
    // file. The file keeps its own dimensions, as size is not applied, and one that cannot be
    // loaded gives a null pixmap. The name is copied because replace() changes the string in
    // place.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QPixmap(vb::inAnyCase(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    if (name == QLatin1String("Logo"))
        return logo(size);
    if (name.startsWith(QLatin1String("SoZ")))
        return SonderZ_Knopfbild(name, size);
    // "Bef_18" draws symbol 18. Text that is no number becomes 0 in toInt() and so draws symbol 0.
    if (name.startsWith(QLatin1String("Bef_")))
        return symbol(name.mid(4).toInt(), size);
    // This prefix and the next both have 7 characters and share one set of keys: "tbAllg_Print"
    // becomes "Print".
    if (name.startsWith(QLatin1String("tbAllg_")))
        return werkzeug(name.mid(7), size);
    if (name.startsWith(QLatin1String("tbAufb_")))
        return werkzeug(name.mid(7), size);
    // A DIP switch: white slot, the lever up (ON) or down (OFF).
    if (name == QLatin1String("DIP_An") || name == QLatin1String("DIP_Aus")) {
        Leinwand l(size);
        l.p.fillRect(QRectF(6, 2, 20, 28), Qt::white);
        // The lever fills 4 to 16 or 16 to 28 of the slot, so the two positions meet in the middle
        // without overlapping.
        l.p.fillRect(QRectF(9, name == QLatin1String("DIP_An") ? 4 : 16, 14, 12), kGleis);
        return l.fertig();
    }
    if (name == QLatin1String("LGB_Etikett")) {
        Leinwand l(size);
        l.p.fillRect(QRectF(1, 6, 30, 20), Qt::white);
        l.p.setPen(kGleis);
        l.p.drawRect(QRectF(1, 6, 30, 20));
        text(l.p, QStringLiteral("LGB"), kRot, 8);
        return l.fertig();
    }
    // The decoder window's maker pictures: a decoder board with its maker.
    if (name.startsWith(QLatin1String("picDecoder_"))) {
        // Entry 0 is a filler that lets the number in the name index the table directly.
        static const char* const marke[] = {"", "?", "Lenz", "LGB", "55027", "MX"};
        const int k = name.mid(11).toInt();
        Leinwand l(size);
        l.p.setPen(QPen(kGleis, 1));
        l.p.setBrush(QColor(20, 110, 60));
        l.p.drawRect(QRectF(2, 6, 28, 20));
        // Guards the table access: a number outside 1 to 5, or no number at all, shows the bare
        // board. Entry 4 is the longest text and gets the smaller font.
        if (k >= 1 && k <= 5)
            text(l.p, QString::fromLatin1(marke[k]), Qt::white, k == 4 ? 7 : 9);
        return l.fertig();
    }
    if (name == QLatin1String("KVL2001")) {
        Leinwand l(size);
        text(l.p, QStringLiteral("K"), kBlau, 26);
        return l.fertig();
    }
    // Reached only by names that matched nothing above, so a table entry whose name starts with
    // one of those prefixes would not be found here.
    if (const Knopfbild* b = Knopfbild_Suchen(name))
        return Knopfbild_Malen(*b, size);
    // An unknown name still yields a visible, blank button face rather than a null pixmap.
    return knopf(nullptr, size);
}

} // namespace kvl
