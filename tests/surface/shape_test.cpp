// Boxes, circles and dots of the picture box: corners, fills, the pen
// footprint and symmetry.

#include "surface_support.h"

#include <gtest/gtest.h>

using namespace surface_test;

namespace {

// Draws boxes, circles and single dots on picture boxes and checks the painted pixels as sets of
// coordinates. A test makes a white box, sets pen width and fill before the drawing call that they
// shape, and then reads the pixels back. Comparing everything that is not white catches stray
// pixels in any colour, while comparing a single colour separates outline from fill. Expected
// shapes come from coordinates, from rows of text, or from a thin drawing stamped over with wide
// dots. The two helpers build and reflect such sets without touching a picture box.
PixelSet outlineOf(int l, int t, int r, int b)
{
    PixelSet set;
    // Corners are reached by both loops, and the set keeps them once. The bounds must be ordered:
    // with l > r or t > b a loop runs empty and edges go missing.
    for (int x = l; x <= r; ++x)
        set.insert({x, t}), set.insert({x, b});
    for (int y = t; y <= b; ++y)
        set.insert({l, y}), set.insert({r, y});
    return set;
}

// The centre is passed doubled so that it may lie between two pixels: 99 stands for 49.5 and maps
// x = 49 to 50. Without swapAxes the result is a half turn, not a left-right mirror.
PixelSet mirrored(const PixelSet& set, int twiceCx, int twiceCy, bool swapAxes)
{
    PixelSet out;
    for (auto [x, y] : set) {
        // Reflect through the centre (twiceCx/2, twiceCy/2); optionally about its diagonal.
        if (swapAxes) {
            // Distances are doubled as well, which keeps them whole. The halving below is exact
            // only if both doubled centres are odd or both even. With 70 for both, pixel (40, 35)
            // has dx = 10 and dy = 0 and lands on (35, 40).
            const int dx = 2 * x - twiceCx, dy = 2 * y - twiceCy;
            out.insert({(twiceCx + dy) / 2, (twiceCy + dx) / 2});
        } else {
            out.insert({twiceCx - x, twiceCy - y});
        }
    }
    return out;
}

} // namespace

TEST(PictureBoxBox, OutlineCoversBothCornersInAnyOrder)
{
    const std::array<std::array<int, 4>, 4> corners = {{{5, 6, 15, 12}, {15, 12, 5, 6}, {15, 6, 5, 12}, {5, 12, 15, 6}}};
    for (const auto& c : corners) {
        auto box = makeBox(30, 20);
        box->setFillStyle(vb::vbFSTransparent);
        box->line(c[0], c[1], c[2], c[3], Red, vb::LineForm::B);
        EXPECT_EQ(pixelsNotOf(*box, White), outlineOf(5, 6, 15, 12));
    }
}

TEST(PictureBoxBox, SolidFillStylePaintsTheInsideInTheFillColour)
{
    auto box = makeBox(30, 20);
    box->setFillStyle(vb::vbFSSolid);
    box->setFillColor(Yellow);
    box->line(15, 12, 5, 6, Red, vb::LineForm::B);
    EXPECT_EQ(pixelsOf(*box, Red), outlineOf(5, 6, 15, 12));
    // The fill starts one pixel inside the outline: 45 yellow and 32 red pixels make up the full
    // 11 x 7 = 77 of the box.
    EXPECT_EQ(pixelsOf(*box, Yellow), rectPixels(6, 7, 14, 11));
    EXPECT_EQ(pixelsNotOf(*box, White), rectPixels(5, 6, 15, 12));
}

TEST(PictureBoxBox, FilledFormUsesTheLineColourAndIgnoresFillSettings)
{
    for (int16_t fillStyle : {vb::vbFSSolid, vb::vbFSTransparent}) {
        auto box = makeBox(30, 20);
        box->setFillStyle(fillStyle);
        box->setFillColor(Yellow);
        box->line(14, 3, 4, 9, Blue, vb::LineForm::BF);
        EXPECT_EQ(pixelsNotOf(*box, White), rectPixels(4, 3, 14, 9));
        EXPECT_EQ(pixelsOf(*box, Blue), rectPixels(4, 3, 14, 9));
    }
    // One pixel and one row are boxes too.
    auto box = makeBox(10, 10);
    box->line(3, 3, 3, 3, Blue, vb::LineForm::BF);
    box->line(5, 7, 8, 7, Blue, vb::LineForm::B);
    EXPECT_EQ(pixelsNotOf(*box, White), (PixelSet{{3, 3}, {5, 7}, {6, 7}, {7, 7}, {8, 7}}));
}

TEST(PictureBoxBox, CounterFrameOfWidthTwoWithYellowInside)
{
    // A box from (x-24, y-8) with offsets (48, 16), pen width 2, solid yellow
    // fill: the pen's second pixel lies up and left of the edge.
    const int x = 40, y = 20;
    auto box = makeBox(80, 40);
    box->setDrawWidth(2);
    box->setFillStyle(vb::vbFSSolid);
    box->setFillColor(Yellow);
    // The second pair is an offset from the first corner: (16, 12) plus (48, 16) puts the opposite
    // corner at (64, 28).
    box->lineStep(x - 24, y - 8, 48, 16, 0x008000, vb::LineForm::B);
    PixelSet border;
    // A thin edge would run from 16 to 64 across and 12 to 28 down. The wider pen also covers the
    // pixels to the left and above, which gives two nested frames, 15 to 64 and 16 to 63 across.
    for (auto p : outlineOf(x - 25, y - 9, x + 24, y + 8))
        border.insert(p);
    for (auto p : outlineOf(x - 24, y - 8, x + 23, y + 7))
        border.insert(p);
    EXPECT_EQ(pixelsOf(*box, 0x008000), border);
    EXPECT_EQ(pixelsOf(*box, Yellow), rectPixels(x - 23, y - 7, x + 22, y + 6));
    EXPECT_EQ(pixelsNotOf(*box, White), rectPixels(x - 25, y - 9, x + 24, y + 8));
}

TEST(PictureBoxBox, WideOutlineIsTheFootprintAlongTheThinOutline)
{
    for (int width = 2; width <= 5; ++width) {
        for (auto form : {vb::LineForm::B, vb::LineForm::BF}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " filled " << (form == vb::LineForm::BF));
            auto thin = makeBox(40, 40);
            thin->line(8, 30, 29, 11, Black, form);
            auto expected = makeBox(40, 40);
            expected->setDrawWidth(int16_t(width));
            // The thin drawing supplies the path, and a wide dot is stamped on each of its pixels.
            // The dot shapes themselves are pinned down by the PenFootprint test.
            for (auto [x, y] : pixelsOf(*thin, Black))
                expected->pset(x, y, Black);
            if (form == vb::LineForm::BF)
                expected->line(8, 30, 29, 11, Black, vb::LineForm::BF);
            auto wide = makeBox(40, 40);
            wide->setDrawWidth(int16_t(width));
            wide->line(8, 30, 29, 11, Black, form);
            EXPECT_EQ(pixelsNotOf(*wide, White), pixelsNotOf(*expected, White));
        }
    }
}

TEST(PictureBoxBox, DottedOutlineRunsOnAroundTheCorners)
{
    auto box = makeBox(20, 20);
    box->setDrawStyle(vb::vbDot);
    box->line(2, 3, 9, 7, Black, vb::LineForm::B);
    // Walk the outline clockwise from the top-left corner.
    std::vector<Pixel> path;
    for (int x = 2; x <= 9; ++x)
        path.push_back({x, 3});
    // Starts one below the corner, which the top edge already holds; a corner counted twice would
    // shift the dots after it.
    for (int y = 4; y <= 7; ++y)
        path.push_back({9, y});
    for (int x = 8; x >= 2; --x)
        path.push_back({x, 7});
    for (int y = 6; y >= 4; --y)
        path.push_back({2, y});
    PixelSet expected;
    // Three pixels on, three off, counted over all 22 path pixels. Indices 6, 7 and 8 are (8, 3),
    // (9, 3) and (9, 4), so that dash bends round the corner.
    for (size_t i = 0; i < path.size(); ++i)
        if (i % 6 < 3)
            expected.insert(path[i]);
    EXPECT_EQ(pixelsNotOf(*box, White), expected);
}

TEST(PenFootprint, DotCoversTheFixedPixelsOfEachWidth)
{
    // Odd widths are centred on (10, 10): 3 covers 9 to 11. Even widths reach one pixel further up
    // and left: 4 covers 8 to 11. From width 4 on the corners are cut off.
    const std::vector<std::pair<int, PixelSet>> cases = {
        {1, {{10, 10}}},
        {2, rectPixels(9, 9, 10, 10)},
        {3, rectPixels(9, 9, 11, 11)},
        {4, fromRows({".##.", "####", "####", ".##."}, 8, 8)},
        {5, fromRows({".###.", "#####", "#####", "#####", ".###."}, 8, 8)},
        {6, fromRows({".####.", "######", "######", "######", "######", ".####."}, 7, 7)},
    };
    for (const auto& [width, expected] : cases) {
        auto box = makeBox(20, 20);
        box->setDrawWidth(int16_t(width));
        box->pset(10, 10, Black);
        EXPECT_EQ(pixelsNotOf(*box, White), expected) << "width " << width;
        EXPECT_EQ(box->currentX(), 10);
        EXPECT_EQ(box->currentY(), 10);
    }
}

TEST(PictureBoxCircle, SmallRingsHaveTheirFixedShape)
{
    const std::vector<std::pair<int, PixelSet>> cases = {
        {0, {{10, 10}}},
        {1, fromRows({"###", "#.#", "###"}, 9, 9)},
        {2, fromRows({".###.", "#...#", "#...#", "#...#", ".###."}, 8, 8)},
        {3, fromRows({"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}, 7, 7)},
    };
    for (const auto& [radius, expected] : cases) {
        auto box = makeBox(21, 21);
        box->circle(10, 10, radius, Black);
        EXPECT_EQ(pixelsNotOf(*box, White), expected) << "radius " << radius;
        EXPECT_EQ(box->currentX(), 10);
    }
}

TEST(PictureBoxCircle, RingIsSymmetricAndReachesItsRadius)
{
    for (int radius = 0; radius <= 30; ++radius) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        auto box = makeBox(71, 71);
        box->circle(35, 35, radius, Black);
        const PixelSet ring = pixelsNotOf(*box, White);
        EXPECT_EQ(mirrored(ring, 70, 70, false), ring);
        EXPECT_EQ(mirrored(ring, 70, 70, true), ring);
        PixelSet mirrorX;
        for (auto [x, y] : ring)
            mirrorX.insert({70 - x, y});
        // Together with the half turn and the diagonal swap this gives all eight symmetries, so
        // the two end points tested next stand for all four.
        EXPECT_EQ(mirrorX, ring);
        EXPECT_TRUE(ring.count({35 - radius, 35}));
        EXPECT_TRUE(ring.count({35, 35 + radius}));
        for (auto [x, y] : ring) {
            EXPECT_LE(std::abs(x - 35), radius);
            EXPECT_LE(std::abs(y - 35), radius);
        }
    }
}

TEST(PictureBoxCircle, FillPaintsExactlyTheDiscInsideTheRing)
{
    for (int radius : {1, 2, 7, 8, 13, 38}) {
        SCOPED_TRACE(testing::Message() << "radius " << radius);
        const int c = 40;
        auto box = makeBox(81, 81);
        box->setFillStyle(vb::vbFSSolid);
        box->setFillColor(Yellow);
        box->circle(c, c, radius, Black);
        const PixelSet ring = pixelsOf(*box, Black);
        const PixelSet inside = pixelsOf(*box, Yellow);
        // The disc: dx*dx + dy*dy <= r*r + r, and nothing else changes.
        PixelSet disc;
        // The limit is the whole-number form of distance < r + 0.5. For radius 2 it is 6: offset
        // (2, 1) gives 5 and is in, (2, 2) gives 8 and is out.
        for (int y = 0; y < 81; ++y)
            for (int x = 0; x < 81; ++x)
                if ((x - c) * (x - c) + (y - c) * (y - c) <= radius * radius + radius)
                    disc.insert({x, y});
        EXPECT_EQ(pixelsNotOf(*box, White), disc);
        for (auto p : inside)
            EXPECT_FALSE(ring.count(p));
        // Without fill the inside stays as it was.
        auto open = makeBox(81, 81);
        open->setFillStyle(vb::vbFSTransparent);
        // The colour is set although the style is transparent, so a fill by mistake would show as
        // yellow.
        open->setFillColor(Yellow);
        open->circle(c, c, radius, Black);
        EXPECT_EQ(pixelsNotOf(*open, White), ring);
    }
}

TEST(PictureBoxCircle, WidePenIsTheFootprintAlongTheThinRing)
{
    for (int width = 2; width <= 5; ++width) {
        for (int radius : {0, 3, 7, 8, 38}) {
            SCOPED_TRACE(testing::Message() << "width " << width << " radius " << radius);
            auto thin = makeBox(101, 101);
            thin->circle(50, 50, radius, Black);
            auto expected = makeBox(101, 101);
            expected->setDrawWidth(int16_t(width));
            for (auto [x, y] : pixelsOf(*thin, Black))
                expected->pset(x, y, Black);
            auto wide = makeBox(101, 101);
            wide->setDrawWidth(int16_t(width));
            wide->circle(50, 50, radius, Black);
            const PixelSet got = pixelsNotOf(*wide, White);
            EXPECT_EQ(got, pixelsNotOf(*expected, White));
            // Odd pens keep the centre; even pens are symmetric half a pixel up and left.
            const int twice = width % 2 == 0 ? 99 : 100;
            EXPECT_EQ(mirrored(got, twice, twice, false), got);
            EXPECT_EQ(mirrored(got, twice, twice, true), got);
        }
    }
}

TEST(PictureBoxCircle, TurntableRingOfWidthTwoAroundItsPicture)
{
    // Radius 38, pen width 2, no fill, centred on (100, 100): the ring runs
    // just outside the 76 x 76 picture from 62 to 137.
    auto box = makeBox(200, 200);
    QImage picture(76, 76, QImage::Format_RGB32);
    picture.fill(QColor(192, 192, 192));
    // Painted before the ring, which overlaps the picture's outer columns 62 and 137.
    box->paintPicture(picture, 62, 62);
    box->setDrawWidth(2);
    box->setFillStyle(vb::vbFSTransparent);
    box->circle(100, 100, 38, Blue);
    const PixelSet ring = pixelsOf(*box, Blue);
    // At y = 100 a thin ring would pass through 62 and 138; the pen adds 61 and 137 to their left.
    EXPECT_TRUE(ring.count({61, 100}));
    EXPECT_TRUE(ring.count({62, 100}));
    EXPECT_TRUE(ring.count({137, 100}));
    EXPECT_TRUE(ring.count({138, 100}));
    EXPECT_FALSE(ring.count({139, 100}));
    EXPECT_FALSE(ring.count({60, 100}));
    EXPECT_EQ(box->point(100, 100), 0xC0C0C0);
    EXPECT_EQ(box->point(63, 63), 0xC0C0C0);
}

TEST(PictureBoxCircle, NegativeRadiusIsAnError)
{
    auto box = makeBox(10, 10);
    try {
        box->circle(5, 5, -1, Black);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 5);
    }
    // The radius must be rejected before anything is painted.
    EXPECT_TRUE(pixelsNotOf(*box, White).empty());
}
