#include "platform/vb_font.h"

#include <QFontMetricsF>

#include <cmath>

namespace vb {

int fontPixelSize(double points)
{
    const double px = std::round(points * 96.0 / 72.0);
    if (!(px >= 1.0)) // also NaN
        return 1;
    return px > 4096.0 ? 4096 : static_cast<int>(px);
}

double averageCharWidth(const QFontMetricsF& metrics)
{
    // Occurrences per thousand characters of English text, a to z, then the space.
    static constexpr int letterWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3,  6,  35, 20,
                                              56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3,  18, 2};
    constexpr int spaceWeight = 166;
    double sum = spaceWeight * metrics.horizontalAdvance(QLatin1Char(' '));
    for (int i = 0; i < 26; ++i)
        sum += letterWeights[i] * metrics.horizontalAdvance(QLatin1Char(static_cast<char>('a' + i)));
    return sum / 1000.0;
}

QFont screenFont(const QString& name, double points, bool bold)
{
    struct Substitute {
        const char* original;
        const char* family;
        int stretch;
    };
    // Debian's DejaVu and Liberation families (installed with the program's
    // packages). Liberation Sans has Arial's widths, so counter values fill
    // their boxes as laid out; "Small Fonts" was a narrow face whose digits
    // fit the label offsets, as Liberation Sans Narrow's do. The windows are
    // laid out for "MS Sans Serif" 8.25 (13 px lines, letters about 6 px
    // wide on average): Liberation Sans at 11 px has 12 px lines and a mean
    // letter width of 6.4 px, and its lower case, which captions are mostly
    // made of, is narrower still, so captions fit the boxes drawn for it;
    // DejaVu Sans is 15 % wider (6.9 px) and spills out of them.
    static constexpr Substitute substitutes[] = {
        {"Small Fonts", "Liberation Sans Narrow", QFont::Unstretched},
        {"MS Sans Serif", "Liberation Sans", QFont::Unstretched},
        {"Microsoft Sans Serif", "Liberation Sans", QFont::Unstretched},
        {"Arial", "Liberation Sans", QFont::Unstretched},
        {"Tahoma", "DejaVu Sans", QFont::Unstretched},
        {"Times New Roman", "DejaVu Serif", QFont::Unstretched},
        {"MS Serif", "DejaVu Serif", QFont::Unstretched},
        {"Courier New", "DejaVu Sans Mono", QFont::Unstretched},
        {"Courier", "DejaVu Sans Mono", QFont::Unstretched},
        {"Fixedsys", "DejaVu Sans Mono", QFont::Unstretched},
        {"Terminal", "DejaVu Sans Mono", QFont::Unstretched},
    };
    QFont font;
    font.setFamily(name.isEmpty() ? QStringLiteral("Liberation Sans") : name);
    for (const Substitute& s : substitutes) {
        if (name.compare(QLatin1String(s.original), Qt::CaseInsensitive) == 0) {
            font.setFamily(QString::fromLatin1(s.family));
            font.setStretch(s.stretch);
            break;
        }
    }
    font.setPixelSize(fontPixelSize(points));
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

} // namespace vb
