// Freshly sized tables hold records whose every field is empty; fixed texts
// keep their length; the small fixed arrays inside records check their bounds.

#include "kvl2001/core/records.h"
#include "platform/vb_error.h"
#include "platform/vb_table.h"

#include <gtest/gtest.h>

namespace kvl {
namespace {

// Fresh means as sized, before any default routine has run. Numbers are 0 and free texts empty,
// but a Code is three blanks and not an empty string, so isEmpty() is no test for a missing code.
TEST(Records, FreshTableHoldsEmptyRecords)
{
    vb::Table<Kont_Satz> kont(3);
    EXPECT_EQ(kont[2].Art, 0);
    EXPECT_EQ(kont[2].SpezLok(5), 0);
    EXPECT_EQ(kont[2].Code, QStringLiteral("   "));
    EXPECT_TRUE(kont[2].Bemerkung.isEmpty());
    EXPECT_EQ(kont[2].Belegt, Kont_Aktion{});

    vb::Table<Lok_Auftrag_Satz> lok(2);
    EXPECT_EQ(lok[1].Zeit, 0.0f);
    EXPECT_EQ(Mag_Satz{}.Code.size(), 3);
    EXPECT_EQ(Sym_Satz{}.Code, QStringLiteral("   "));
    EXPECT_EQ(FSt_El_Satz{}, FSt_El_Satz{});
}

TEST(Records, EqualityComparesEveryField)
{
    Kont_Satz a, b;
    b.Frei.Geschw = 997.0f;
    EXPECT_NE(a, b);
    // Put back so that the next inequality can come from the array entry alone. The two changes
    // sit in a nested action and in a fixed array, where a comparison written by hand is easily
    // incomplete.
    b.Frei.Geschw = 0.0f;
    b.SpezLok(3) = -1;
    EXPECT_NE(a, b);
    Lok_Satz l1, l2;
    l2.Kurzname = QStringLiteral("BR 01");
    EXPECT_NE(l1, l2);
    UhrSt_Takt_Satz t1, t2;
    t2.Kontakte(5) = 12;
    EXPECT_NE(t1, t2);
}

TEST(FixedText, PadsOrCutsToLength)
{
    struct Case { QString in; int len; QString out; };
    // Short texts get blanks on the right, long ones lose their end: ZAEHL becomes ZAE. A null
    // string is padded like an empty one, and length 0 gives an empty result, as QString treats
    // null and empty as equal.
    const Case cases[] = {
        {QString(), 3, QStringLiteral("   ")},
        {QStringLiteral("W"), 3, QStringLiteral("W  ")},
        {QStringLiteral("KRS"), 3, QStringLiteral("KRS")},
        {QStringLiteral("ZAEHL"), 3, QStringLiteral("ZAE")},
        {QStringLiteral("RT "), 3, QStringLiteral("RT ")},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixedText(c.in, c.len), c.out) << c.in.toStdString() << " " << c.len;
}

// The arrays are declared from 1, so index i lies in items[i - 1]: AuslKont runs 1..4 over items
// 0..3. Index 0 is therefore an error and not the first entry.
TEST(FixedArray, ChecksItsDeclaredBounds)
{
    Mag_Satz m;
    m.AuslKont(1) = 7;
    m.AuslKont(4) = 9;
    EXPECT_EQ(m.AuslKont.items[0], 7);
    EXPECT_EQ(m.AuslKont.items[3], 9);
    for (int bad : {0, 5, -1}) {
        try {
            m.AuslKont(bad) = 1;
            ADD_FAILURE() << "index " << bad << " accepted";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 9);
        }
    }
    // Reading through a const record goes through the same check; 6 is the first index past
    // SpezLok's 1..5.
    const Kont_Satz k;
    EXPECT_THROW((void)k.SpezLok(6), vb::VbError);
}

// The number is position x 1000 + accessory: 4100 splits into position 4 and accessory 100, and
// joining them gives 4100 again.
TEST(Records, TrackingConditionsDecodePositionAndAccessory)
{
    struct Case { int16_t value, stellung, magNr; };
    for (const Case c : {Case{2005, 2, 5}, Case{4100, 4, 100}, Case{3012, 3, 12}}) {
        EXPECT_EQ(trackingConditionPosition(c.value), c.stellung);
        EXPECT_EQ(trackingConditionAccessory(c.value), c.magNr);
        EXPECT_EQ(trackingCondition(c.stellung, c.magNr), c.value);
    }
}

// Seconds since midnight: 23 x 3600 + 59 x 60 = 86340. Midnight itself is 0, which the job tables
// treat as pending, not as empty.
TEST(Records, ClockEntryAtMidnightIsDueAtZero)
{
    EXPECT_EQ(clockEntryTime(0, 0), 0.0f);
    EXPECT_EQ(clockEntryTime(23, 59), 86340.0f);
}

TEST(Records, RouteCompleteOnlyWithRouteSymbolAtStart)
{
    FSt_Satz f;
    // 131 and 142 are direct neighbours of the accepted 132 and 141, so the check must match
    // single numbers and not a range.
    for (auto [nr, complete] : {std::pair{int16_t(141), true}, {int16_t(132), true},
                                {int16_t(142), false}, {int16_t(131), false}, {int16_t(0), false}}) {
        f.StartCodeNr = nr;
        EXPECT_EQ(isCompleteRoute(f), complete) << nr;
    }
}

} // namespace
} // namespace kvl
