// The digital turntable: its picture and the ring around it.

#include "frame_support.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/forms/frm_kvl.h"

namespace kvl::frame_test {
namespace {

// Checks the turntable picture first on its own, pixel by pixel, and then as DDS_Zeichnen draws it
// on the diagram, where each pixel is compared with its source pixel. Colours are compared as
// numbers with blue in the high byte, so 0xFF0000 is blue here and not red.
constexpr uint32_t Blau = 0xFF0000;

class Turntable : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        bild->resize(220, 220);
        bild->cls();
    }
    uint32_t bei(int x, int y) const { return static_cast<uint32_t>(bild->point(x, y)); }
    // QImage delivers red in the high byte, so the pixel is converted before it can be compared
    // with Blau, Silber or the result of bei.
    static uint32_t bildPunkt(int x, int y) { return vb::fromQRgb(DDS_Bild().pixel(x, y)); }
};

TEST_F(Turntable, PictureIsOurOwnSixteenColourArtworkOnSilver)
{
    const QImage& b = DDS_Bild();
    ASSERT_EQ(b.size(), QSize(76, 76));
    std::set<uint32_t> palette;
    for (int k = 0; k < 16; ++k)
        palette.insert(Palettenfarbe(k));
    // Silver is the background around the round picture and is allowed in addition to the sixteen
    // colours.
    palette.insert(Silber);
    std::set<uint32_t> fremd;
    for (int y = 0; y < 76; ++y)
        for (int x = 0; x < 76; ++x)
            if (!palette.count(bildPunkt(x, y)))
                fremd.insert(bildPunkt(x, y));
    EXPECT_TRUE(fremd.empty());
    // Silver corners, blue track connections at the middle of each edge.
    EXPECT_EQ(bildPunkt(0, 0), Silber);
    EXPECT_EQ(bildPunkt(75, 75), Silber);
    EXPECT_EQ(bildPunkt(0, 37), Blau);
    EXPECT_EQ(bildPunkt(75, 37), Blau);
    EXPECT_EQ(bildPunkt(37, 0), Blau);
    EXPECT_EQ(bildPunkt(37, 75), Blau);
}

TEST_F(Turntable, PictureIsCentredOnTheSymbolWithABlueRingAround)
{
    // The 76 pixel picture starts at 100 - 38 = 62 and ends at 62 + 75 = 137.
    G().Sym_X = 100;
    G().Sym_Y = 100;
    // Width 1 and solid fill differ from what DDS_Zeichnen leaves behind, so the last two checks
    // prove that it sets both itself.
    bild->setDrawWidth(1);
    bild->setFillStyle(vb::vbFSSolid);
    DDS_Zeichnen();
    // Picture over 62..137 in x and y.
    EXPECT_EQ(bei(62, 62), bildPunkt(0, 0));
    EXPECT_EQ(bei(137, 137), bildPunkt(75, 75));
    EXPECT_EQ(bei(62, 100), Blau);
    // Picture pixel = diagram pixel - 62: 100 - 62 = 38 and 137 - 62 = 75.
    EXPECT_EQ(bei(100, 137), bildPunkt(38, 75));
    EXPECT_EQ(bei(70, 90), bildPunkt(8, 28));
    // The ring: radius 38, pen width 2, not filled.
    EXPECT_EQ(bei(138, 100), Blau);
    EXPECT_EQ(bei(100, 61), Blau);
    EXPECT_EQ(bei(59, 100), Silber);
    EXPECT_EQ(bei(140, 100), Silber);
    EXPECT_EQ(bei(58, 58), Silber);
    EXPECT_EQ(bild->drawWidth(), 2);
    EXPECT_EQ(bild->fillStyle(), vb::vbFSTransparent);
}

TEST_F(Turntable, DisabledDiagramIsEnabledAndThePaletteImageTagged)
{
    auto& bef = frmKVL().Bef[151];
    bef.setTag(QStringLiteral("Bef"));
    G().Sym_X = 50;
    G().Sym_Y = 50;
    DDS_Zeichnen();
    EXPECT_EQ(bef.tag(), QStringLiteral("Bef"));
    // Only the disabled diagram leads to the tag; the drawing before, with the same symbol
    // position, left it at "Bef".
    bild->setEnabled(false);
    DDS_Zeichnen();
    EXPECT_TRUE(bild->enabled());
    EXPECT_EQ(bef.tag(), QStringLiteral("picDDS"));
}

} // namespace
} // namespace kvl::frame_test
