// The turntable picture: the operator's view of the digital turntable's
// control unit, 76 x 76 pixels in colours of the 16-colour palette, painted
// once without antialiasing so it is the same on every machine.

#include "kvl2001/drawing/turntable_counter.h"

#include "platform/vb_colour.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace kvl {

namespace {

constexpr int Seite = 76;

QColor farbe(int r, int g, int b) { return QColor(r, g, b); }

// A curved turning arrow in a lower corner: a quarter arc with a head at its end.
void Drehpfeil(QPainter& p, const QColor& c, bool links)
{
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRect bogen = links ? QRect(14, 57, 12, 12) : QRect(50, 57, 12, 12);
    // Qt angles: 16ths of a degree, counter-clockwise from three o'clock.
    p.drawArc(bogen, links ? 90 * 16 : 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const QPolygon spitze = links ? QPolygon({QPoint(11, 62), QPoint(18, 62), QPoint(14, 68)})
                                  : QPolygon({QPoint(58, 62), QPoint(65, 62), QPoint(62, 68)});
    p.drawPolygon(spitze);
}

QImage malen()
{
    const QColor silber = farbe(192, 192, 192);
    const QColor blau = farbe(0, 0, 255);
    const QColor schwarz = farbe(0, 0, 0);
    const QColor rot = farbe(255, 0, 0);
    const QColor gruen = farbe(0, 128, 0);
    const QColor weiss = farbe(255, 255, 255);
    const QColor grau = farbe(128, 128, 128);

    QImage bild(Seite, Seite, QImage::Format_RGB32);
    bild.fill(silber);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    // The bridge across the middle: two rails on a gray deck.
    p.fillRect(4, 34, 68, 8, grau);
    p.fillRect(4, 35, 68, 1, schwarz);
    p.fillRect(4, 40, 68, 1, schwarz);

    // Track connections at the middle of each edge.
    p.fillRect(0, 35, 3, 6, blau);
    p.fillRect(73, 35, 3, 6, blau);
    p.fillRect(35, 0, 6, 3, blau);
    p.fillRect(35, 73, 6, 3, blau);
    // Small marks towards the corners.
    p.fillRect(5, 5, 3, 3, blau);
    p.fillRect(68, 5, 3, 3, blau);
    p.fillRect(5, 68, 3, 3, blau);
    p.fillRect(68, 68, 3, 3, blau);

    // Button fields: two in the upper half, one on the bridge, one below.
    p.setPen(Qt::NoPen);
    p.setBrush(schwarz);
    p.drawEllipse(QRect(16, 20, 12, 7));
    p.drawEllipse(QRect(48, 20, 12, 7));
    p.drawEllipse(QRect(32, 35, 12, 6));
    p.drawEllipse(QRect(32, 52, 12, 7));

    // Key labels.
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(8);
    schrift.setBold(true);
    schrift.setStyleStrategy(QFont::NoAntialias);
    p.setFont(schrift);
    p.setPen(rot);
    p.drawText(QRect(8, 24, 24, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("End"));
    p.setPen(gruen);
    p.drawText(QRect(48, 9, 26, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("turn"));

    // Direction arrows below the bridge: red to the left, green to the right.
    p.setPen(Qt::NoPen);
    p.setBrush(rot);
    p.drawPolygon(QPolygon({QPoint(14, 47), QPoint(20, 44), QPoint(20, 50)}));
    p.fillRect(20, 46, 7, 3, rot);
    p.setBrush(gruen);
    p.drawPolygon(QPolygon({QPoint(62, 47), QPoint(56, 44), QPoint(56, 50)}));
    p.fillRect(49, 46, 7, 3, gruen);

    // The white dot below the centre.
    p.setBrush(weiss);
    p.drawEllipse(QRect(36, 45, 4, 4));

    Drehpfeil(p, rot, true);
    Drehpfeil(p, gruen, false);
    p.end();
    return bild;
}

} // namespace

const QImage& DDS_Bild()
{
    static const QImage bild = malen();
    return bild;
}

} // namespace kvl
