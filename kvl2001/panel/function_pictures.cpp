/*
 * Paints the function panel's pictures on demand from a store name with a number at its end. The
 * name's prefix selects either a rounded key with its F number or a star icon, and the number
 * selects the look. Nothing is cached, so each call paints anew.
 */
#include "kvl2001/panel/function_pictures.h"

#include <QPainter>
#include <QPolygonF>
#include <QtMath>

namespace kvl {

namespace {

QPixmap taste(int n, bool aktiv, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, size.width() - 2, size.height() - 2);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(aktiv ? QColor(255, 220, 0) : QColor(225, 225, 225));
    p.drawRoundedRect(r, 3, 3);
    QFont f = p.font();
    f.setBold(true);
    // The letters take six tenths of the key height but at least 8 pixels: height 20 gives 12,
    // height 10 gives 8 rather than 6.
    f.setPixelSize(qMax(8, size.height() * 6 / 10));
    p.setFont(f);
    p.setPen(aktiv ? QColor(120, 0, 0) : QColor(20, 20, 20));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("F%1").arg(n));
    return pm;
}

// Icon i: a star of (i % 5 + 3) points in one of eight colours, so that
// every number looks different.
QPixmap symbol(int i, QSize size)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    if (i <= 0)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor farben[] = {QColor(200, 30, 30), QColor(20, 150, 40), QColor(0, 70, 180),
                                    QColor(230, 160, 0), QColor(140, 0, 160), QColor(0, 150, 160),
                                    QColor(90, 90, 90), QColor(160, 90, 30)};
    // Points, inner radius and colour repeat together only after 40 numbers, so 1 to 40 all
    // differ. Icon 7 has 5 points, inner factor 0.45 and colour index 6.
    const int spitzen = i % 5 + 3;
    const QPointF m(size.width() / 2.0, size.height() / 2.0);
    const double aussen = qMin(size.width(), size.height()) / 2.0 - 1.0;
    const double innen = aussen * (0.35 + 0.1 * ((i / 5) % 4));
    QPolygonF stern;
    for (int k = 0; k < spitzen * 2; ++k) {
        // Subtracting a quarter turn puts the first outer point at the top; outer and inner
        // corners then alternate.
        const double w = M_PI * k / spitzen - M_PI / 2;
        const double r = k % 2 ? innen : aussen;
        stern << QPointF(m.x() + r * qCos(w), m.y() + r * qSin(w));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(farben[(i - 1) % 8]);
    p.drawPolygon(stern);
    return pm;
}

} // namespace

QPixmap Funktionsbild_Malen(const QString& name, QSize size)
{
    // A size without area gives a null pixmap, as a name with neither prefix does.
    if (size.isEmpty())
        return {};
    if (name.startsWith(QLatin1String("sevFunktZ_"))) {
        // The prefix is 10 characters long. "sevFunktZ_53" becomes F3 in the active look,
        // "sevFunktZ_3" F3 idle.
        const int i = name.mid(10).toInt();
        return i > 50 ? taste(i - 50, true, size) : taste(i, false, size);
    }
    if (name.startsWith(QLatin1String("sevFunkt_")))
        return symbol(name.mid(9).toInt(), size);
    return {};
}

} // namespace kvl
