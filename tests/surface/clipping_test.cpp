// Drawing that reaches past the picture's edges: only the part on the picture
// is set, exactly as on a larger picture, and nothing is ever written outside.

#include "surface_support.h"

#include <gtest/gtest.h>

#include <functional>

#include <limits>

using namespace surface_test;

namespace {

// With these two ends a difference such as Max - Min no longer fits in 32 bits, so the tests that
// use them also try the arithmetic behind the clipping.
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

// Draws the same figures on a 16 x 12 picture and, shifted by (100, 100), on
// a large one; the small picture must equal the matching window of the large.
void expectSameAsLargerPicture(const std::function<void(vb::PictureBox&, int)>& draw)
{
    // The small picture lies at 100 to 115 by 100 to 111 of the large one, which leaves a margin
    // of 100 pixels on every side. A figure that stays within that margin is drawn there without
    // being cut, so the large picture can serve as the reference.
    auto small = makeBox(16, 12);
    draw(*small, 0);
    auto large = makeBox(216, 212);
    draw(*large, 100);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(small->point(x, y), large->point(x + 100, y + 100)) << x << "," << y;
}

} // namespace

TEST(PictureBoxClipping, FiguresCrossingTheEdgesMatchALargerPicture)
{
    // The figures reach at most about 55 pixels from the small picture's origin, pen width
    // included, well inside the margin of 100. Colours overlap on purpose of the comparison: a
    // pixel set in the wrong order shows up as well.
    for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        expectSameAsLargerPicture([width](vb::PictureBox& box, int o) {
            box.setDrawWidth(int16_t(width));
            box.setFillStyle(vb::vbFSSolid);
            box.setFillColor(Yellow);
            box.line(o - 30, o - 7, o + 45, o + 20, Red);
            box.line(o + 20, o - 40, o - 3, o + 50, Blue);
            box.line(o - 1, o + 11, o + 16, o + 11, Black);
            box.line(o - 5, o - 2, o + 22, o + 15, 0x00FF00, vb::LineForm::B);
            box.line(o + 12, o + 8, o + 40, o + 30, 0x808080, vb::LineForm::BF);
            box.circle(o + 2, o + 3, 9, 0xFF00FF);
            box.circle(o + 15, o + 11, 40, 0x800000);
            box.pset(o - 1, o + 5, Black);
            box.pset(o + 16, o + 12, Black);
            box.setDrawStyle(vb::vbDot);
            // The dot pattern must count from the true start at x = 50, not from the picture's
            // edge. Three on and three off from 50 sets 14 to 12 and leaves 15 blank; counting
            // from the edge would set 15. This applies to width 1, as wide pens ignore the dotted
            // style.
            box.line(o + 50, o + 6, o - 50, o + 6, Black);
            box.setFillStyle(vb::vbFSTransparent);
            box.line(o - 7, o - 3, o + 20, o + 9, 0x000080, vb::LineForm::B);
            box.line(o + 3, o + 14, o + 9, o - 1, 0x008080, vb::LineForm::B);
        });
    }
}

TEST(PictureBoxClipping, FarAwayCoordinatesDrawOnlyWhatFallsOnThePicture)
{
    auto box = makeBox(16, 12);
    // The line is 2^32 - 1 pixels long, more than a 32-bit length can hold.
    box->line(Min, 5, Max, 5, Red);
    EXPECT_EQ(pixelsOf(*box, Red), rectPixels(0, 5, 15, 5));

    box->cls();
    box->line(Min, Min, Max, Max, Red); // a true diagonal through the origin
    // The picture is 12 high and 16 wide, so the diagonal leaves it at the bottom after (11, 11).
    PixelSet diagonal;
    for (int i = 0; i < 12; ++i)
        diagonal.insert({i, i});
    EXPECT_EQ(pixelsNotOf(*box, White), diagonal);

    box->cls();
    box->line(Min, Min, Max, Max, Red, vb::LineForm::BF);
    EXPECT_EQ(pixelsOf(*box, Red).size(), 16u * 12u);

    box->cls();
    box->setFillStyle(vb::vbFSSolid);
    box->setFillColor(Yellow);
    box->circle(8, 6, Max, Red); // the ring lies far outside, the inside covers all
    EXPECT_EQ(pixelsOf(*box, Yellow).size(), 16u * 12u);

    box->cls();
    // The frame drawn in the loop encloses the whole picture; with the solid fill still set, its
    // inside would cover every pixel.
    box->setFillStyle(vb::vbFSTransparent);
    for (int width : {1, 2, 5, 200}) {
        box->setDrawWidth(int16_t(width));
        box->line(Max, Max, Max - 10, Min, Red);
        box->line(Min, Max, Max, Min + 1, Red, vb::LineForm::B);
        box->circle(Min, Min, Max, Red);
        box->circle(Max, 6, 1000, Red);
        box->pset(Min, Max, Red);
        // A pen 5 wide reaches two pixels to each side: from -3 it ends at -1, and from 18 it
        // begins at 16, the first column past the edge.
        if (width <= 5) { // a wider dot this near would reach in
            box->pset(-3, -3, Red);
            box->pset(18, 14, Red);
        }
    }
    EXPECT_TRUE(pixelsNotOf(*box, White).empty());

    // A wide pen just off the edge reaches in by its footprint only.
    box->setDrawWidth(5);
    box->pset(-2, 6, Red);
    // The dot's last column is at -2 + 2 = 0, and it is three pixels high instead of five because
    // the footprint has its corners cut.
    EXPECT_EQ(pixelsOf(*box, Red), (PixelSet{{0, 5}, {0, 6}, {0, 7}}));
}

TEST(PictureBoxClipping, StepBeyondTheCoordinateRangeIsOverflow)
{
    auto box = makeBox(16, 12);
    try {
        // The end would be Max + 1, which must raise the overflow error instead of wrapping round
        // to Min.
        box->lineStep(Max, 0, 1, 0, Red);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(PictureBoxClipping, EmptyPictureTakesEveryOperation)
{
    // Without a size the box is 0 by 0 and has no pixel to write to. The drawing calls below are
    // checked simply by returning without an error.
    vb::PictureBox box(QStringLiteral("picEmpty"));
    EXPECT_EQ(box.scaleWidth(), 0);
    box.setDrawWidth(3);
    box.setFillStyle(vb::vbFSSolid);
    box.line(0, 0, 10, 10, Red);
    box.line(0, 0, 10, 10, Red, vb::LineForm::B);
    box.line(0, 0, 10, 10, Red, vb::LineForm::BF);
    box.circle(0, 0, 5, Red);
    box.pset(0, 0, Red);
    box.cls();
    box.print(QStringLiteral("12"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    box.paintPicture(picture, 0, 0);
    EXPECT_EQ(box.point(0, 0), -1);
}

TEST(PictureBoxClipping, PaintPictureCopiesOnlyTheOverlap)
{
    QImage picture(5, 4, QImage::Format_RGB32);
    // Each pixel's colour holds its own column and row, so a copy shifted by even one pixel is
    // noticed.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setPixel(x, y, qRgb(10 * x, 10 * y, 7));
    // In turn: cut at the top left, cut at the bottom right, wholly inside, just off the left
    // edge, and the two far ends.
    for (auto [px, py] : std::vector<Pixel>{{-2, -1}, {13, 10}, {3, 2}, {-5, 0}, {Min, Min}, {Max, 3}}) {
        auto box = makeBox(16, 12);
        box->paintPicture(picture, px, py);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Worked out in 64 bits, since x - Min does not fit in 32.
                const int64_t sx = int64_t(x) - px, sy = int64_t(y) - py;
                const bool inside = sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
                const int32_t want = inside ? int32_t(vb::RGB(int(10 * sx), int(10 * sy), 7)) : int32_t(White);
                ASSERT_EQ(box->point(x, y), want) << "at " << px << "," << py << " pixel " << x << "," << y;
            }
        }
    }
}

TEST(PictureBoxClipping, TextFarOutsideDrawsNothing)
{
    auto box = makeBox(40, 20);
    box->setForeColor(Black);
    // The last two positions are the first column and the first row past the 40 x 20 picture. Both
    // coordinates are set in each round because print moves the position.
    for (auto [x, y] : std::vector<Pixel>{{Min, 5}, {Max, 5}, {5, Min}, {5, Max}, {-500, -500}, {40, 0}, {0, 20}}) {
        box->setCurrentX(x);
        box->setCurrentY(y);
        box->print(QStringLiteral("88888"));
    }
    EXPECT_TRUE(pixelsNotOf(*box, White).empty());
}
