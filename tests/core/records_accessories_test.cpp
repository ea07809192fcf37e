// Accessory defaults and the clamped range of Magn_Init.

#include "kvl2001/core/defaults/accessory_defaults.h"
#include "records_fixture.h"

namespace kvl::test {
namespace {

using MagnInit = RecordTables;

// Puts non-default values into all rows, so that both a reset and its absence show. The part table
// is twice as long as the other two and needs its own loop. The lock contacts are marked at two
// opposite corners only, as they must stay untouched.
void markAccessories()
{
    Glob& g = G();
    for (int i = 0; i <= g.Mag_Tab.ubound(); ++i) {
        g.Mag_Tab[i].Art = 6;
        g.VS_Tab[i].Art = 13;
    }
    for (int i = 0; i <= g.Mag_Teil_Tab.ubound(); ++i)
        g.Mag_Teil_Tab[i].Art = 5;
    g.Mag_SperrKont(19, g.MaxMag) = 33;
    g.Mag_SperrKont(0, 0) = 12;
}

TEST_F(MagnInit, ClampsTheRangeAndResetsTheThreeTables)
{
    struct Case {
        int16_t first, last, wantFirst, wantLast;
    };
    // The upper bound here is MaxMag, 256: -1..5000 becomes 0..256, while 3..5 lies inside and
    // stays. The clamped values come back through the arguments, which is why copies of the const
    // case are passed.
    for (const Case c : {Case{0, 0, 0, 0}, Case{0, 256, 0, 256}, Case{-1, 5000, 0, 256}, Case{3, 5, 3, 5}}) {
        markAccessories();
        int16_t first = c.first, last = c.last;
        Magn_Init(first, last);
        EXPECT_EQ(first, c.wantFirst);
        EXPECT_EQ(last, c.wantLast);
        const Glob& g = G();
        for (int i = 0; i <= g.Mag_Tab.ubound(); ++i) {
            const bool in = i >= c.wantFirst && i <= c.wantLast;
            EXPECT_EQ(g.Mag_Tab[i].Art, in ? 0 : 6) << i;
            EXPECT_EQ(g.VS_Tab[i].Art, in ? 0 : 13) << i;
        }
        for (int i = 0; i <= g.Mag_Teil_Tab.ubound(); ++i) {
            // Parts start at first itself, not at twice first, and run to twice last: for 3..5 the
            // parts 3 to 10 are reset.
            const bool in = i >= c.wantFirst && i <= 2 * c.wantLast;
            EXPECT_EQ(g.Mag_Teil_Tab[i].Art, in ? 0 : 5) << "part " << i;
        }
        // The lock contacts are not the default routine's business.
        EXPECT_EQ(g.Mag_SperrKont(19, g.MaxMag), 33);
        EXPECT_EQ(g.Mag_SperrKont(0, 0), 12);
    }
}

// Bounds in reverse order are no error. For 9..4 the accessories give no step, and neither do the
// parts, whose range is 9..8.
TEST_F(MagnInit, EmptyRangeChangesNothing)
{
    markAccessories();
    int16_t first = 9, last = 4;
    Magn_Init(first, last);
    EXPECT_EQ(G().Mag_Tab[4].Art, 6);
    EXPECT_EQ(G().Mag_Tab[9].Art, 6);
    EXPECT_EQ(G().Mag_Teil_Tab[8].Art, 5);
}

// Row 7 and its companions are filled with other values first, since a fresh record already
// matches most defaults and would hide a field that is not reset.
TEST_F(MagnInit, GivesEveryFieldItsDefault)
{
    Mag_Satz& m = G().Mag_Tab[7];
    m = Mag_Satz{11, 22, 10, 3, 40, -2, 3, 110, -1, 12, -5, 7, 1, 9, -3, 4, {}, -1, -1, -1,
                 QStringLiteral("HS1"), QStringLiteral("Signal")};
    m.AuslKont(1) = 1; m.AuslKont(4) = 4;
    // Part 14 is 2 x 7, the last one the range 7..7 reaches.
    G().Mag_Teil_Tab[14] = Mag_Teil_Satz{1, 2, 3, 5, 6, 2, 3, 55, -1, 4, -1, -1,
                                          QStringLiteral("ME1"), QStringLiteral("x")};
    G().VS_Tab[7] = VS_Satz{1, 2, 3, 13, 6, 2, 3, 55, -1, -1, QStringLiteral("VS1"), QStringLiteral("y")};

    int16_t first = 7, last = 7;
    Magn_Init(first, last);

    const Mag_Satz& d = G().Mag_Tab[7];
    EXPECT_EQ(d.RichtungsLok, -1);
    EXPECT_EQ(d.Code, QStringLiteral("   "));
    // An accessory's default differs from a freshly built record in one field, RichtungsLok, which
    // is -1. Comparing whole records covers the fields not named here, and parts and VS rows equal
    // a fresh record outright.
    Mag_Satz expected;
    expected.RichtungsLok = -1;
    EXPECT_EQ(d, expected);
    EXPECT_EQ(d, defaultAccessory());
    EXPECT_EQ(G().Mag_Teil_Tab[14], Mag_Teil_Satz{});
    EXPECT_EQ(G().Mag_Teil_Tab[14].Code, QStringLiteral("   "));
    EXPECT_EQ(G().VS_Tab[7], VS_Satz{});
}

} // namespace
} // namespace kvl::test
