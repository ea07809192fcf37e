// Label offsets and direction steps of the diagram.

#include "init_fixture.h"

#include "kvl2001/core/geometry.h"
#include "platform/vb_error.h"

#include <array>
#include <tuple>
#include <vector>

namespace kvl::test {
namespace {

using Geometry = AfterStart;

TEST_F(Geometry, LabelOffsetsByKindAndOrientation)
{
    // kind, orientation, column 1, column 2, column 3
    const std::vector<std::tuple<int, int, int, int, int>> cases = {
        {3, 0, -3, -13, -6},  {3, 3, 1, -13, 0},    {3, 6, 2, 2, 0},      {3, 9, -2, 2, -6},
        {4, 0, -8, -18, 0},   {4, 9, -10, 0, -6},   {5, 3, -7, -14, 0},   {5, 9, 6, 3, -6},
        {6, 0, -11, 0, -6},   {6, 6, 8, -12, 0},    {7, 0, 3, 7, 0},      {7, 9, 6, -14, 0},
        {8, 6, -8, -12, -6},  {9, 3, -2, -13, -6},  {9, 9, 4, -13, 0},    {10, 0, 5, 9, -6},
        {10, 9, 10, -6, 0},   {11, 0, 13, 10, 0},   {11, 3, -23, 9, 0},   {11, 9, 18, -22, -6},
        {12, 6, 5, -20, -6},  {13, 3, -11, -6, -6}, {14, 0, 2, -16, 1},   {14, 3, 5, 1, 1},
        {14, 6, 1, 6, 1},     {14, 9, -6, 1, -7},
    };
    for (const auto& [kind, orientation, c1, c2, c3] : cases) {
        const int row = Beschr_Zeile(kind, orientation);
        EXPECT_EQ(G().Beschr_Versatz(row, 1), c1) << kind << "/" << orientation;
        EXPECT_EQ(G().Beschr_Versatz(row, 2), c2) << kind << "/" << orientation;
        EXPECT_EQ(G().Beschr_Versatz(row, 3), c3) << kind << "/" << orientation;
    }
}

TEST_F(Geometry, LabelPositionGrowsWithTheLabelLength)
{
    // A one-digit label of kind 3 pointing up starts 9 pixels left and 13
    // above, a three-digit one 21 pixels left.
    EXPECT_EQ(Beschr_Position(3, 0, 100, 200, 1), (Beschr_Punkt{91, 187}));
    EXPECT_EQ(Beschr_Position(3, 0, 100, 200, 3), (Beschr_Punkt{79, 187}));
    // A direction arrow pointing right moves 1 pixel right per character.
    EXPECT_EQ(Beschr_Position(14, 3, 100, 200, 2), (Beschr_Punkt{107, 201}));
    // Kinds without offsets sit at the symbol's position.
    EXPECT_EQ(Beschr_Position(0, 6, 100, 200, 4), (Beschr_Punkt{100, 200}));
    EXPECT_EQ(Beschr_Position(20, 0, 100, 200, 4), (Beschr_Punkt{100, 200}));
    // Row 80 is the last: kind 20 in another orientation is out of the table.
    EXPECT_THROW(Beschr_Position(20, 3, 100, 200, 4), vb::VbError);
}

TEST_F(Geometry, RowsOutsideKindsThreeToFourteenAndColumnZeroAreZero)
{
    for (int row = 0; row <= 80; ++row) {
        EXPECT_EQ(G().Beschr_Versatz(row, 0), 0) << row;
        if (row >= 12 && row <= 59)
            continue;
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(G().Beschr_Versatz(row, col), 0) << row << "," << col;
    }
}

TEST_F(Geometry, DirectionStepsRepeatAfterEight)
{
    const std::array<int, 16> dx = {0, 1, 1, 1, 0, -1, -1, -1, 0, 1, 1, 1, 0, -1, -1, -1};
    const std::array<int, 16> dy = {-1, -1, 0, 1, 1, 1, 0, -1, -1, -1, 0, 1, 1, 1, 0, -1};
    for (int d = 0; d <= 15; ++d) {
        EXPECT_EQ(G().Richt_DX(d), dx[static_cast<std::size_t>(d)]) << d;
        EXPECT_EQ(G().Richt_DY(d), dy[static_cast<std::size_t>(d)]) << d;
    }
    // The arrow head of direction 7 uses entries 10 and 12: those of 2 and 4.
    EXPECT_EQ(G().Richt_DX(7 + 3), G().Richt_DX(2));
    EXPECT_EQ(G().Richt_DY(7 + 5), G().Richt_DY(4));
}

} // namespace
} // namespace kvl::test
