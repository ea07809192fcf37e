// Random and damaged station output through the receiver: every call
// returns, no table is indexed outside its bounds, no box comes up. A short
// run: the long one is the xpressnet fuzz target (fuzz/targets/xpressnet.cpp).

#include "xpressnet_fixture.h"
#include "xpressnet_fuzz.h"

#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

TEST_F(XpressNetTest, RandomAndDamagedFramesNeverHangOrCrashTheReceiver)
{
    lenzStation(8, 3);
    vb::ScopedManualClock uhr;
    auto& g = G();
    // Tables of the sizes the examples need, and the default ones.
    g.MaxMag = 300;
    g.Mag_Tab.redim(g.MaxMag);
    g.MaxLok = 400;
    g.Lok_Tab.redim(g.MaxLok);
    const long long aufrufe = fuzz::lauf(2000, 4711, [this] { com().setPortOpen(true); });
    EXPECT_GT(aufrufe, 2000);
    // The receiver is still in order: a frame after the run is taken.
    g.DigSysNr = 8;
    L().Lenz_Bereit = 0;
    com().setInBufferCount(0);
    com().injectReceived(mitXor("61 01"));
    Lenz_Input();
    EXPECT_EQ(L().Lenz_Bereit, -1);
}

} // namespace
} // namespace kvl::testing
