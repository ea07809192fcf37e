// Route defaults and the clamped ranges of FSt_Init and FStEl_Init.

#include "kvl2001/core/defaults/route_defaults.h"
#include "records_fixture.h"

namespace kvl::test {
namespace {

using RouteInit = RecordTables;

// Marks the headers up to the array's upper bound and the element cells of all routes up to
// MaxFst. Whatever still carries a mark after an init call was not reached by it.
void markRoutes()
{
    Glob& g = G();
    for (int r = 0; r <= g.FSt_Kopf.ubound(); ++r) {
        g.FSt_Kopf[r].Definiert = -1;
        g.FSt_Kopf[r].StartCodeNr = 141;
        g.FSt_Kopf[r].Bemerkung = QStringLiteral("FS");
    }
    // The element index comes first and the route second, the reverse of what the nesting of the
    // loops suggests.
    for (int r = 0; r <= g.MaxFst; ++r)
        for (int e = 0; e <= g.MaxFstEl; ++e)
            g.FSt_Elemente(e, r).MagNr = 1;
}

// Both functions take their bounds by reference and write the clamped range back: -5 and 10000
// return as 0 and 512.
TEST_F(RouteInit, ClampsTheRangeAndNeverTouchesTheSpareHeader)
{
    markRoutes();
    int16_t first = -5, last = 10000;
    FSt_Init(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 512);
    for (int r = 0; r <= 512; ++r)
        ASSERT_EQ(G().FSt_Kopf[r], FSt_Satz{}) << r;
    // Header 513 lies one past the clamped end, so its mark survives.
    EXPECT_EQ(G().FSt_Kopf[513].Definiert, -1);

    // The first call left 0 and 512 here; without new values the second function would have
    // nothing to clamp.
    first = -5;
    last = 10000;
    FStEl_Init(first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 512);
    for (int r = 0; r <= 512; ++r)
        for (int e = 0; e <= 99; ++e)
            ASSERT_EQ(G().FSt_Elemente(e, r), FSt_El_Satz{}) << e << "," << r;
}

TEST_F(RouteInit, EditBufferClearOnlyTouchesRouteZero)
{
    markRoutes();
    int16_t first = 0, last = 0;
    FSt_Init(first, last);
    FStEl_Init(first, last);
    EXPECT_TRUE(G().FSt_Kopf[0].Bemerkung.isEmpty());
    EXPECT_EQ(G().FSt_Kopf[0].StartCodeNr, 0);
    EXPECT_EQ(G().FSt_Kopf[1].StartCodeNr, 141);
    EXPECT_EQ(G().FSt_Elemente(99, 0).MagNr, 0);
    EXPECT_EQ(G().FSt_Elemente(0, 1).MagNr, 1);
}

// With first above last nothing is clamped, swapped or cleared, and routes 2 and 3 on either side
// of the gap keep their marks.
TEST_F(RouteInit, EmptyRangeChangesNothing)
{
    markRoutes();
    int16_t first = 3, last = 2;
    FStEl_Init(first, last);
    FSt_Init(first, last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(G().FSt_Elemente(0, 2).MagNr, 1);
    EXPECT_EQ(G().FSt_Elemente(0, 3).MagNr, 1);
    EXPECT_EQ(G().FSt_Kopf[2].Definiert, -1);
}

} // namespace
} // namespace kvl::test
