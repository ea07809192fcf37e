// A font's average character width, the unit of printed columns.
#include "platform/vb_font.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

// Measured at 2048 pixels, the size of the fonts' own units, so the results
// are the values of the font files.
double inFontUnits(const char* family, bool bold, double (*breite)(const QFontMetricsF&))
{
    QFont f(QString::fromLatin1(family));
    f.setPixelSize(2048);
    f.setBold(bold);
    if (QFontInfo(f).family() != QString::fromLatin1(family))
        return -1;
    return breite(QFontMetricsF(f));
}

double fileAverage(const QFontMetricsF& m) { return m.averageCharWidth(); }

TEST(AverageCharWidth, WeighsTheLowerCaseLettersAndTheSpaceNotEveryGlyph)
{
    struct Case {
        const char* family;
        bool bold;
        double expected; // font units
    };
    // Liberation Sans has Arial's advances, so it comes out at Arial's own
    // 904 (bold 983, where Liberation's bold letters are a little narrower);
    // its file says 1208. A fixed-pitch font's is its one advance.
    const Case cases[] = {
        {"Liberation Sans", false, 904.5},
        {"Liberation Sans", true, 980.2},
        {"Liberation Mono", false, 1229.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const double weighted = inFontUnits(c.family, c.bold, vb::averageCharWidth);
        if (weighted < 0)
            GTEST_SKIP() << c.family << " not installed";
        EXPECT_NEAR(weighted, c.expected, 0.5);
        if (!c.bold && c.expected < 1000) {
            EXPECT_GT(inFontUnits(c.family, c.bold, fileAverage), 1.25 * weighted);
        }
    }
}

} // namespace
