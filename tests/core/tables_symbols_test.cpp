// The symbol code table and the variant groups.

#include "init_fixture.h"

#include "kvl2001/core/symbol_codes.h"

#include <tuple>
#include <vector>

namespace kvl::test {
namespace {

using SymbolCodes = AfterStart;

// Each code is three characters long and the text joins entries 0 to 149, hence 150 x 3 = 450.
// Gaps such as 124 and 140 count too, as three blanks.
TEST_F(SymbolCodes, CodesByFamilyInOrientationOrder)
{
    const std::vector<std::tuple<int, const char*>> cases = {
        {0, "GL0"},   {3, "GL9"},   {4, "GH0"},   {8, "DLO"},   {11, "DLU"},  {12, "ELO"},
        {13, "ERU"},  {14, "ERO"},  {15, "ELO"},  {16, "KR0"},  {20, "KL0"},  {24, "KG0"},
        {28, "KLO"},  {31, "KLU"},  {32, "MG0"},  {36, "ME0"},  {40, "WL0"},  {45, "WR3"},
        {50, "WD6"},  {55, "KW9"},  {56, "SH0"},  {60, "S30"},  {67, "S49"},  {70, "SL6"},
        {72, "SLO"},  {77, "3RO"},  {82, "4RU"},  {87, "LLU"},  {88, "SB0"},  {93, "SA3"},
        {98, "SE6"},  {103, "SG9"}, {104, "VS0"}, {109, "V33"}, {114, "V46"}, {119, "VL9"},
        {120, "MR0"}, {123, "MR9"}, {124, "   "}, {131, "   "}, {132, "RT0"}, {135, "RT9"},
        {136, "RLO"}, {139, "RLU"}, {140, "   "}, {141, "RT "}, {142, "TH0"}, {145, "TH9"},
        {146, "TLO"}, {149, "TLU"},
    };
    for (const auto& [n, code] : cases)
        EXPECT_EQ(G().SymCode(n), code) << n;
    EXPECT_EQ(SymCode_Text().size(), 450);
}

// There are two forms of no code: three blanks up to 223 and an empty string from 224 to 228. A
// test with isEmpty alone does not recognise the first form.
TEST_F(SymbolCodes, EntriesBeyondTheCodesAreBlankAndTheLastFiveUnfilled)
{
    for (int n = 150; n <= 223; ++n)
        EXPECT_EQ(G().SymCode(n), "   ") << n;
    for (int n = 224; n <= 228; ++n)
        EXPECT_TRUE(G().SymCode(n).isEmpty()) << n;
}

// The base is the entry of the group's first variant in the same orientation: 27 is 20 + 4 + 3, so
// its base is 23. Entries such as 141 are their own base.
TEST_F(SymbolCodes, VariantGroupsShareTheirBase)
{
    const std::vector<std::tuple<int, int>> cases = {
        {20, 20},  {24, 20},  {27, 23},  {32, 32},  {36, 32},  {39, 35},  {56, 56},  {60, 56},
        {64, 56},  {68, 56},  {71, 59},  {72, 72},  {76, 72},  {80, 72},  {84, 72},  {87, 75},
        {104, 104}, {108, 104}, {112, 104}, {116, 104}, {119, 107}, {88, 0},  {99, 0},  {124, 0},
        {131, 0},  {140, 0},  {146, 0},  {149, 0},  {0, 0},    {141, 141}, {142, 142}, {150, 150},
        {154, 154}, {100, 100}, {120, 120},
    };
    // Base 0 is ambiguous: entry 0 has it as its own base, and entries such as 88 or 124 have it
    // without belonging to that group.
    for (const auto& [n, base] : cases)
        EXPECT_EQ(G().SymCode_Basis(n), base) << n;

    // Variant 3 of the home signal 58 (SH6) is 70 (SL6), and back.
    const int base = G().SymCode_Basis(58);
    // Variants lie four entries apart with the orientation kept, so variant 3 is 12 further on: 58
    // + 12 = 70.
    const int orientation = (58 - base) % 4;
    EXPECT_EQ(base + 4 * 3 + orientation, 70);
    EXPECT_EQ(G().SymCode(70), "SL6");
    EXPECT_EQ(SymCode_Variante(70), 3);
    EXPECT_EQ(G().SymCode_Basis(70) + orientation, 58);
    EXPECT_EQ(SymCode_Variante(26), 1);
}

// A turn adds 1 to the number and 3 to the orientation; from orientation 9 it goes back 3 entries
// to orientation 0, as 135 to 132.
TEST_F(SymbolCodes, TurningWalksTheFamilyAndWrapsToItsFirstEntry)
{
    // symbol number, orientation -> after one turn
    const std::vector<std::tuple<int16_t, int16_t, int16_t, int16_t>> cases = {
        {132, 0, 133, 3}, {133, 3, 134, 6}, {134, 6, 135, 9}, {135, 9, 132, 0},
        {145, 9, 142, 0}, {56, 0, 57, 3},   {59, 9, 56, 0},
    };
    // The binding copies the tuple because SymCode_Drehen writes into both arguments; the start
    // number is kept apart for the failure message.
    for (auto [nr, richtung, nrAfter, richtungAfter] : cases) {
        const int16_t from = nr;
        SymCode_Drehen(nr, richtung);
        EXPECT_EQ(nr, nrAfter) << from;
        EXPECT_EQ(richtung, richtungAfter) << from;
    }
    int16_t nr = 135;
    int16_t richtung = 9;
    SymCode_Drehen(nr, richtung);
    EXPECT_EQ(G().SymCode(nr), "RT0");
}

} // namespace
} // namespace kvl::test
