// The palette, the colour parameters and the factory colour matrix.

#include "init_fixture.h"

#include "kvl2001/core/colours.h"
#include "platform/vb_error.h"

#include <array>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kvl::test {
namespace {

using Colours = AfterStart;

TEST_F(Colours, PaletteHoldsTheSixteenColours)
{
    const std::array<std::array<int, 3>, 16> rgb = {{
        {0, 0, 0},       {0, 0, 128},     {0, 128, 0},     {0, 128, 128},
        {128, 0, 0},     {128, 0, 128},   {192, 192, 0},   {128, 128, 128},
        {192, 192, 192}, {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
        {255, 0, 0},     {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
    }};
    for (int k = 0; k < 16; ++k) {
        const auto& c = rgb[static_cast<std::size_t>(k)];
        EXPECT_EQ(G().Farbpalette(k).Farbe, static_cast<uint32_t>(c[0] + 256 * c[1] + 65536 * c[2])) << k;
        EXPECT_EQ(Palettenfarbe(k), G().Farbpalette(k).Farbe) << k;
    }
    // Red is &H0000FF, blue &HFF0000 in the stored form.
    EXPECT_EQ(G().Farbpalette(12).Farbe, 0x0000FFu);
    EXPECT_EQ(G().Farbpalette(9).Farbe, 0xFF0000u);
    EXPECT_EQ(G().Farbpalette(16), Farbe_Satz{});
    EXPECT_THROW(Palettenfarbe(16), vb::VbError);
}

TEST_F(Colours, ParametersStartAtTheirStandardIndexes)
{
    const std::array<int, 23> standard = {8, 9, 0, 9, 12, 0, 14, 12, 4, 10, 12, 14,
                                          0, 11, 13, 10, 12, 14, 15, 14, 14, 0, 12};
    for (int p = 0; p <= 22; ++p) {
        EXPECT_EQ(G().FarbParam_Namen(p).StdIndex, standard[static_cast<std::size_t>(p)]) << p;
        EXPECT_EQ(G().FarbParam_Namen(p).Index, standard[static_cast<std::size_t>(p)]) << p;
    }
}

TEST_F(Colours, FactoryMatrixIsExactlyTheFactoryTable)
{
    // Palette index of every cell, rows 0..23 by slots 0..5; -1 marks row 0,
    // slot 5, which keeps the 0 of the freshly sized matrix.
    const std::array<std::array<int, 6>, 24> expected = {{
        {8, 9, 0, 9, 12, -1},   //  0 general colours
        {8, 0, 10, 12, 14, 0},  //  1 straight track
        {8, 0, 10, 12, 14, 0},  //  2 diagonal track
        {8, 0, 10, 12, 14, 0},  //  3 crossing
        {8, 0, 14, 12, 4, 0},   //  4 contact track straight
        {8, 0, 14, 12, 4, 0},   //  5 contact track diagonal
        {8, 0, 11, 13, 14, 0},  //  6 general accessory
        {8, 0, 10, 12, 14, 0},  //  7 left turnout
        {8, 0, 10, 12, 14, 0},  //  8 right turnout
        {8, 0, 10, 12, 14, 0},  //  9 three-way turnout
        {8, 0, 10, 12, 14, 0},  // 10 crossing turnout
        {8, 0, 10, 12, 14, 0},  // 11 home signal straight
        {8, 0, 10, 12, 14, 0},  // 12 home signal diagonal
        {8, 0, 15, 12, 14, 0},  // 13 track-block signal
        {8, 0, 10, 14, 14, 0},  // 14 distant signal
        {8, 0, 10, 12, 14, 0},  // 15 direction arrow
        {8, 0, 10, 12, 14, 0},  // 16
        {8, 0, 10, 12, 14, 0},  // 17
        {8, 0, 14, 12, 15, 0},  // 18 route symbol straight
        {8, 0, 14, 12, 15, 0},  // 19 route symbol diagonal
        {8, 0, 14, 12, 15, 0},  // 20 route symbol without track
        {8, 0, 10, 12, 14, 0},  // 21
        {8, 0, 15, 12, 14, 0},  // 22 route element straight
        {8, 0, 15, 12, 14, 0},  // 23 route element diagonal
    }};
    const auto& tab = G().Farb_Tab;
    for (int row = 0; row <= 23; ++row) {
        for (int slot = 0; slot <= 5; ++slot) {
            const int k = expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(slot)];
            EXPECT_EQ(tab(row, slot), k < 0 ? 0u : Palettenfarbe(k)) << row << "," << slot;
        }
        for (int slot = 6; slot <= 11; ++slot)
            EXPECT_EQ(tab(row, slot), 0u) << row << "," << slot;
    }
}

TEST_F(Colours, ParametersGovernTheirCells)
{
    const std::vector<std::tuple<int, std::vector<std::pair<int, int>>>> cases = {
        {0, {{0, 0}}},
        {4, {{0, 4}}},
        {5, {{1, 1}, {2, 1}, {3, 1}}},
        {12, {{7, 5}, {8, 5}, {9, 5}, {10, 5}}},
        {15, {{11, 2}, {12, 2}, {14, 2}}},
        {16, {{11, 3}, {12, 3}, {13, 3}}},
        {21, {{18, 4}, {19, 4}, {20, 4}, {22, 2}, {23, 2}}},
        {22, {{18, 3}, {19, 3}, {20, 3}, {22, 3}, {22, 4}, {23, 3}, {23, 4}}},
    };
    for (const auto& [p, cells] : cases) {
        auto actual = FarbParam_Zellen(p);
        std::set<std::pair<int, int>> a(actual.begin(), actual.end());
        std::set<std::pair<int, int>> e(cells.begin(), cells.end());
        EXPECT_EQ(a, e) << p;
    }

    // No parameter governs slot 0 of the symbol rows, slot 1 of rows 4..23, or
    // the rows 15, 16, 17 and 21.
    for (int p = 0; p <= 22; ++p)
        for (const auto& [row, slot] : FarbParam_Zellen(p)) {
            EXPECT_FALSE(row >= 1 && slot == 0) << p;
            EXPECT_FALSE(row >= 4 && slot == 1) << p;
            EXPECT_TRUE(row != 15 && row != 16 && row != 17 && row != 21) << p;
        }
    EXPECT_THROW(FarbParam_Zellen(23), vb::VbError);
}

TEST_F(Colours, ChoosingTheStandardColoursChangesOnlyTheCellsThatDifferFromThem)
{
    const auto before = G().Farb_Tab;
    for (int p = 0; p <= 22; ++p)
        FarbParam_Setzen(p, G().FarbParam_Namen(p).StdIndex);

    std::set<std::pair<int, int>> changed;
    for (int row = 0; row <= 23; ++row)
        for (int slot = 0; slot <= 11; ++slot)
            if (G().Farb_Tab(row, slot) != before(row, slot))
                changed.insert({row, slot});
    // Parameter 21's cells are white at the factory although its standard is
    // black; rows 22 and 23, slot 4 are yellow although parameter 22 is red.
    const std::set<std::pair<int, int>> expected = {{18, 4}, {19, 4}, {20, 4}, {22, 2},
                                                    {23, 2}, {22, 4}, {23, 4}};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(G().Farb_Tab(22, 2), Palettenfarbe(0));
    EXPECT_EQ(G().Farb_Tab(22, 4), Palettenfarbe(12));
}

TEST_F(Colours, SettingAParameterRecordsItsIndex)
{
    FarbParam_Setzen(6, 2);
    EXPECT_EQ(G().FarbParam_Namen(6).Index, 2);
    EXPECT_EQ(G().FarbParam_Namen(6).StdIndex, 14);
    EXPECT_EQ(G().Farb_Tab(4, 2), vb::RGB(0, 128, 0));
    EXPECT_EQ(G().Farb_Tab(5, 2), vb::RGB(0, 128, 0));
    EXPECT_THROW(FarbParam_Setzen(6, 16), vb::VbError);
    EXPECT_EQ(G().FarbParam_Namen(6).Index, 2);
}

} // namespace
} // namespace kvl::test
