// Train-tracking defaults, also for contact counts that are no multiple of 16.

#include "kvl2001/core/defaults/tracking_defaults.h"
#include "records_fixture.h"

namespace kvl::test {
namespace {

using ZugVInit = RecordTables;

// Checks one contact over all alternatives and conditions. A cleared contact holds -1 in condition
// 0 and 0 in the others; an untouched one still holds the fill value 77.
void expectCleared(int kont, bool cleared)
{
    const Glob& g = G();
    for (int a = 0; a <= g.LokV_Max; ++a)
        for (int s = 0; s <= g.LokV_MaxBed; ++s) {
            const int16_t want = cleared ? (s == 0 ? -1 : 0) : 77;
            ASSERT_EQ(g.LokV_Tab(a, s, kont), want) << a << "," << s << "," << kont;
        }
}

// Contact 64 is the last one cleared and 65 the first one left alone, so the limit itself is
// included. LNV is not part of the reset.
TEST_F(ZugVInit, ClearsEveryAlternativeUpToMaxKontNr)
{
    G().LokV_Tab.fill(77);
    G().LNV = -1;
    ZugV_Init();
    for (int k = 0; k <= 64; ++k)
        expectCleared(k, true);
    expectCleared(65, false);
    expectCleared(496, false);
    EXPECT_EQ(G().LNV, -1);
}

TEST_F(ZugVInit, WithMaxKontNrZeroOnlyContactZero)
{
    G().LokV_Tab.fill(77);
    G().Max_KontNr = 0;
    ZugV_Init();
    expectCleared(0, true);
    expectCleared(1, false);
}

// 72 is 4 x 16 + 8. The reset has to end without an index error when the limit does not fall on a
// block of 16.
TEST_F(ZugVInit, StopsAtTheTableWhenMaxKontNrIsNoMultipleOf16)
{
    sizeForMaxKontNr72();
    G().LokV_Tab.fill(77);
    ASSERT_NO_THROW(ZugV_Init());
    expectCleared(64, true);
}

} // namespace
} // namespace kvl::test
