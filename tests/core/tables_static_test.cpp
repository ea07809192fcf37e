// Decoder makers, LGB article numbers and help pages.

#include "init_fixture.h"

#include "kvl2001/core/static_tables.h"

#include <set>
#include <tuple>
#include <vector>

namespace kvl::test {
namespace {

using StaticTables = AfterStart;

// The manufacturer id is the table index itself. Names are compared exactly, including the en dash
// U+2013, which has a space before it but none after it in entry 14.
TEST_F(StaticTables, DecoderMakersByManufacturerId)
{
    const std::vector<std::tuple<int, QString>> cases = {
        {1, QStringLiteral("CML Electronics Limited")},
        {14, QString::fromUtf16(u"PSI \u2013Dynatrol")},
        {97, QStringLiteral("Doehler & Haas")},
        {99, QStringLiteral("Lenz Elektronik GmbH")},
        {115, QStringLiteral("Dietz Modellbahntechnik")},
        {123, QStringLiteral("Massoth Elektronik GmbH")},
        {151, QStringLiteral("Electronic Solutions Ulm GmbH / ESU")},
        {155, QStringLiteral("Gebr. Fleischmann GmbH & Co.")},
        {173, QString::fromUtf16(u"Arnold \u2013 Rivarossi")},
        {204, QStringLiteral("Con-com")},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(G().Hersteller_Namen(id), name) << id;

    // The ids that have a name. The loop below compares in both directions, so a name at an
    // unlisted id fails just as an empty entry at a listed id does.
    const std::set<int> named = {1,   11,  12,  13,  14,  15,  68,  85,  97,  99,  101, 103,
                                 105, 109, 111, 113, 115, 117, 119, 121, 123, 125, 127, 129,
                                 131, 132, 133, 135, 137, 139, 141, 143, 145, 147, 149, 151,
                                 153, 155, 157, 159, 161, 163, 170, 173, 186, 204};
    for (int id = 0; id <= 210; ++id)
        EXPECT_EQ(G().Hersteller_Namen(id).isEmpty(), named.count(id) == 0) << id;
}

// Entries 43 and 79 share LGB27430, so an article number does not lead back to a single index.
TEST_F(StaticTables, LgbArticleNumbers)
{
    const std::vector<std::tuple<int, const char*>> cases = {
        {0, "LGB28001"},  {1, "LGB20010"},  {4, "LGB20040"},  {43, "LGB27430"}, {79, "LGB27430"},
        {57, "LGB24578"}, {97, "LGB20970"}, {101, "LGB26420"}, {110, "LGB90950"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(G().LGB_Nummern(n), text) << n;
    // The total catches entries that the samples above do not name: 77 filled ones, each of 8
    // characters (LGB and five digits), none above index 110. Gaps such as 98 to 100 lie inside
    // that range.
    int filled = 0;
    for (int n = 0; n <= 200; ++n)
        if (!G().LGB_Nummern(n).isEmpty()) {
            ++filled;
            EXPECT_EQ(G().LGB_Nummern(n).size(), 8) << n;
            EXPECT_LE(n, 110);
        }
    EXPECT_EQ(filled, 77);
    for (int n : {5, 12, 98, 99, 100, 111, 200})
        EXPECT_TRUE(G().LGB_Nummern(n).isEmpty()) << n;
}

// The lookup functions take wide integers and answer numbers outside the tables with an empty
// string instead of an error. 70000 would not even fit into 16 bits.
TEST_F(StaticTables, LookupsOutsideTheTablesAnswerEmpty)
{
    EXPECT_EQ(Hersteller_Name(99), "Lenz Elektronik GmbH");
    EXPECT_EQ(LGB_Nummer(43), "LGB27430");
    for (long long id : {-1LL, 211LL, 255LL, 70000LL})
        EXPECT_TRUE(Hersteller_Name(id).isEmpty()) << id;
    for (long long nr : {-1LL, 201LL, 999LL})
        EXPECT_TRUE(LGB_Nummer(nr).isEmpty()) << nr;
}

// A page entry holds its own id, and 0 stands for no page, as at 0, 1, 9 and from 138 on.
TEST_F(StaticTables, HelpPagesExistForTwoToEightAndTenToOneHundredThirtySeven)
{
    for (int id = 0; id <= 2000; ++id) {
        const bool page = (id >= 2 && id <= 8) || (id >= 10 && id <= 137);
        EXPECT_EQ(G().HilfeSeiten(id), page ? id : 0) << id;
    }
    // Each id appears as a blank and four digits, and ids without a page are left out, so the text
    // begins with 2.
    EXPECT_TRUE(HilfeSeiten_Text().startsWith(" 0002 0003 0004"));
}

} // namespace
} // namespace kvl::test
