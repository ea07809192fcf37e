#pragma once
// Text placement without comparing glyphs: the bounding box of a colour's
// pixels, and where a font puts the ink of a text relative to its print
// position, measured on a probe picture.

#include "platform/picture_box.h"

#include <QRect>
#include <QString>

namespace kvl::label_test {

inline QRect tinte(const vb::PictureBox& p, uint32_t colour)
{
    QRect r;
    for (int y = 0; y < p.scaleHeight(); ++y)
        for (int x = 0; x < p.scaleWidth(); ++x)
            if (p.point(x, y) == static_cast<int32_t>(colour))
                r |= QRect(x, y, 1, 1);
    return r;
}

// The box of the text's ink when printed at (x, y).
inline QRect tintenRahmen(const QString& font, double size, bool bold, const QString& text, int x, int y)
{
    vb::PictureBox probe(QStringLiteral("probe"), 300, 120);
    probe.setBackColor(0xFFFFFF);
    probe.cls();
    probe.setFontName(font);
    probe.setFontSize(size);
    probe.setFontBold(bold);
    probe.setForeColor(0x000000);
    probe.setCurrentX(100);
    probe.setCurrentY(20);
    probe.print(text);
    return tinte(probe, 0x000000).translated(x - 100, y - 20);
}

} // namespace kvl::label_test
