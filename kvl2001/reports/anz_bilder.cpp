#include "kvl2001/reports/anz_bilder.h"

#include <QPainter>

#include <array>

namespace kvl {

QPixmap Anz_Bild(int Thema, bool gewaehlt)
{
    // A short mark per topic: accessories, turnouts, signals, contacts, tracks,
    // routes, sounds, locos, tracking, parameters, schedules, markers.
    static const std::array<const char*, 12> zeichen{"M", "W", "S", "K", "G", "F", "~", "L", "V", "P", "Fp", "#"};
    QPixmap bild(23, 23);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(gewaehlt ? QColor(0, 0, 160) : QColor(128, 128, 128), 1));
    p.setBrush(gewaehlt ? QColor(255, 220, 80) : QColor(230, 230, 230));
    p.drawRoundedRect(QRectF(0.5, 0.5, 22, 22), 4, 4);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(gewaehlt);
    p.setFont(f);
    p.drawText(QRect(0, 0, 23, 23), Qt::AlignCenter,
               QString::fromLatin1(zeichen[static_cast<std::size_t>(Thema) % zeichen.size()]));
    return bild;
}

} // namespace kvl
