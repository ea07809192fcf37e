// Lines of the picture box: which pixels a line sets, in every direction, with
// thin, wide and dotted pens.

#include "surface_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace surface_test;

namespace {

struct LineCase {
    int x1, y1, x2, y2;
    PixelSet expected;
};

} // namespace

TEST(PictureBoxLine, WidthOneLeavesOutEndPoint)
{
    const std::vector<LineCase> cases = {
        // A line (-2, 0)-(3, 0) about an anchor covers -2 to 2.
        {18, 20, 23, 20, rectPixels(18, 20, 22, 20)},
        {20, 17, 20, 23, rectPixels(20, 17, 20, 22)},
        {30, 10, 25, 10, rectPixels(26, 10, 30, 10)},
        {12, 30, 12, 26, rectPixels(12, 27, 12, 30)},
        {5, 5, 9, 9, {{5, 5}, {6, 6}, {7, 7}, {8, 8}}},
        {9, 5, 5, 9, {{9, 5}, {8, 6}, {7, 7}, {6, 8}}},
        {5, 5, 5, 5, {}}, // nothing to draw between a point and itself
        {5, 5, 6, 5, {{5, 5}}},
    };
    for (const auto& c : cases) {
        auto box = makeBox(40, 40);
        box->line(c.x1, c.y1, c.x2, c.y2, Red);
        EXPECT_EQ(pixelsOf(*box, Red), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        EXPECT_EQ(pixelsNotOf(*box, White), c.expected);
    }
}

TEST(PictureBoxLine, HalfwayStepsRoundAwayFromTheStart)
{
    const std::vector<LineCase> cases = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}}},
        {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
        {2, 4, 0, 0, {{2, 4}, {1, 3}, {1, 2}, {0, 1}}},
    };
    for (const auto& c : cases) {
        auto box = makeBox(10, 10);
        box->line(c.x1, c.y1, c.x2, c.y2, Blue);
        EXPECT_EQ(pixelsNotOf(*box, White), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

TEST(PictureBoxLine, EveryOctantFollowsTheIdealLine)
{
    // For every end point around a start, the thin line has one pixel per step
    // of its longer axis, starts on P1, stops before P2, and every pixel lies
    // within half a pixel of the ideal line (a tie taken away from P1).
    const int sx = 20, sy = 20;
    for (int dy = -12; dy <= 12; ++dy) {
        for (int dx = -12; dx <= 12; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            auto box = makeBox(41, 41);
            box->line(sx, sy, sx + dx, sy + dy, Black);
            const PixelSet got = pixelsNotOf(*box, White);
            const bool xMajor = std::abs(dx) >= std::abs(dy);
            const int n = xMajor ? std::abs(dx) : std::abs(dy);
            const int m = xMajor ? std::abs(dy) : std::abs(dx);
            SCOPED_TRACE(testing::Message() << "to " << dx << "," << dy);
            ASSERT_EQ(int(got.size()), n);
            EXPECT_TRUE(got.count({sx, sy}));
            EXPECT_FALSE(got.count({sx + dx, sy + dy}));
            std::set<int> majors;
            for (auto [x, y] : got) {
                const int along = xMajor ? (x - sx) * (dx < 0 ? -1 : 1) : (y - sy) * (dy < 0 ? -1 : 1);
                const int across = xMajor ? (y - sy) * (dy < 0 ? -1 : 1) : (x - sx) * (dx < 0 ? -1 : 1);
                EXPECT_GE(along, 0);
                EXPECT_LT(along, n);
                majors.insert(along);
                // |across - along*m/n| <= 1/2, a tie above: -n < 2n*across - 2*along*m <= n
                const int deviation = 2 * n * across - 2 * along * m;
                EXPECT_GT(deviation, -n) << x << "," << y;
                EXPECT_LE(deviation, n) << x << "," << y;
            }
            EXPECT_EQ(int(majors.size()), n);
        }
    }
}

TEST(PictureBoxLine, WidePenStampsItsFootprintOnEveryStepIncludingBothEnds)
{
    // The wide line must equal the footprint (a dot of the pen width) set on
    // every pixel of the thin line plus its end point.
    const std::vector<std::array<int, 4>> lines = {
        {10, 10, 30, 10}, {10, 10, 10, 30}, {10, 10, 30, 30}, {30, 10, 10, 30}, {12, 25, 31, 14},
        {29, 31, 11, 8},  {20, 5, 22, 35},  {5, 22, 35, 20},  {20, 20, 20, 20}, {20, 20, 21, 22},
    };
    for (int width = 2; width <= 5; ++width) {
        for (const auto& l : lines) {
            SCOPED_TRACE(testing::Message() << "width " << width << " line " << l[0] << "," << l[1] << " - "
                                            << l[2] << "," << l[3]);
            auto thin = makeBox(41, 41);
            thin->line(l[0], l[1], l[2], l[3], Black);
            PixelSet path = pixelsOf(*thin, Black);
            path.insert({l[2], l[3]});

            auto expected = makeBox(41, 41);
            expected->setDrawWidth(int16_t(width));
            for (auto [x, y] : path)
                expected->pset(x, y, Black);

            auto wide = makeBox(41, 41);
            wide->setDrawWidth(int16_t(width));
            wide->line(l[0], l[1], l[2], l[3], Black);
            EXPECT_EQ(pixelsNotOf(*wide, White), pixelsNotOf(*expected, White));
        }
    }
}

TEST(PictureBoxLine, DottedPenSetsThreeAndSkipsThreeFromTheStart)
{
    auto box = makeBox(30, 10);
    box->setDrawStyle(vb::vbDot);
    box->line(0, 2, 20, 2, Black);   // left to right: 0-2, 6-8, 12-14, 18-19
    box->line(20, 5, 0, 5, Black);   // right to left: 20-18, 14-12, 8-6, 2-1
    box->line(25, 0, 25, 10, Black); // downwards: 0-2, 6-8
    PixelSet expected;
    for (int x : {0, 1, 2, 6, 7, 8, 12, 13, 14, 18, 19})
        expected.insert({x, 2});
    for (int x : {20, 19, 18, 14, 13, 12, 8, 7, 6, 2, 1})
        expected.insert({x, 5});
    for (int y : {0, 1, 2, 6, 7, 8})
        expected.insert({25, y});
    EXPECT_EQ(pixelsNotOf(*box, White), expected);
}

TEST(PictureBoxLine, DottedStyleDoesNotApplyToWidePens)
{
    auto dotted = makeBox(30, 10);
    dotted->setDrawStyle(vb::vbDot);
    dotted->setDrawWidth(2);
    dotted->line(2, 5, 25, 5, Black);
    auto solid = makeBox(30, 10);
    solid->setDrawWidth(2);
    solid->line(2, 5, 25, 5, Black);
    EXPECT_EQ(pixelsNotOf(*dotted, White), pixelsNotOf(*solid, White));
    EXPECT_EQ(pixelsNotOf(*solid, White), rectPixels(1, 4, 25, 5));
}

TEST(PictureBoxLine, StepFormEndsRelativeToTheStart)
{
    auto a = makeBox(40, 40);
    a->lineStep(30, 12, -17, 9, Red);
    auto b = makeBox(40, 40);
    b->line(30, 12, 13, 21, Red);
    EXPECT_EQ(pixelsOf(*a, Red), pixelsOf(*b, Red));
    EXPECT_EQ(a->currentX(), 13);
    EXPECT_EQ(a->currentY(), 21);
}
