/*
 * Paints a button face from its name alone, which carries kind, number and state, and returns a
 * null pixmap as soon as a part of the name does not fit.
 */
#include "kvl2001/diagram/sign_pictures.h"

#include "kvl2001/core/colours.h"

#include <QPainter>
#include <QStringList>

namespace kvl {

QPixmap SonderZ_Knopfbild(const QString& name, QSize size)
{
    // The first three characters are dropped unchecked: "SoZFarbe_12_on" becomes "Farbe", "12" and
    // "on".
    const QStringList teile = name.mid(3).split(QLatin1Char('_'));
    if (teile.size() != 3 || size.isEmpty())
        return {};
    bool zahl = false;
    const int i = teile[1].toInt(&zahl);
    if (!zahl)
        return {};
    const bool an = teile[2] == QLatin1String("on");
    QPixmap bild(size);
    bild.fill(an ? QColor(255, 230, 120) : QColor(225, 225, 225));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = bild.rect().adjusted(3, 3, -3, -3);
    if (teile[0] == QLatin1String("Farbe")) {
        if (i < 0 || i > 15)
            return {};
        const uint32_t c = Palettenfarbe(i);
        // Palettenfarbe keeps red in the lowest byte, so 0x0000FF is pure red here.
        p.fillRect(r, QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
    } else if (teile[0] == QLatin1String("Richt")) {
        // Clockwise from up in steps of 45 degrees, so 2 points right.
        static const char* pfeile[] = {"\u2191", "\u2197", "\u2192", "\u2198", "\u2193", "\u2199", "\u2190", "\u2196"};
        if (i < 0 || i > 7)
            return {};
        p.drawText(r, Qt::AlignCenter, QString::fromUtf8(pfeile[i]));
    } else if (teile[0] == QLatin1String("Typ")) {
        p.drawText(r, Qt::AlignCenter, QString::number(i));
    } else {
        return {};
    }
    p.setPen(QPen(Qt::black, an ? 2 : 1));
    p.drawRect(bild.rect().adjusted(0, 0, -1, -1));
    return bild;
}

} // namespace kvl
