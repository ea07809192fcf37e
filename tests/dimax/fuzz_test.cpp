// Random and damaged central output through the DIMAX receiver: every call
// returns, no table is indexed outside its bounds, boxes are answered.

#include "dimax_fixture.h"
#include "dimax_fuzz.h"

#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

TEST_F(DimaxTest, RandomAndDamagedFramesNeverHangOrCrashTheReceiver)
{
    dimaxStation();
    fuzz::BoxenAntworten boxen;
    vb::ScopedUi ui(boxen);
    vb::ScopedManualClock uhr;
    auto& g = G();
    // Tables of the sizes the reports reach, and a loco table above 255.
    g.MaxMag = 300;
    g.Mag_Tab.redim(g.MaxMag);
    g.MaxLok = 400;
    g.Lok_Tab.redim(g.MaxLok);
    for (int i = 0; i <= 10; ++i)
        g.Lok_Tab(i).Definiert = -1;
    g.MaxRM = 48;
    g.Kont_Tab.redim(700);
    g.BufRM = g.BufRMa = g.BufTr = g.BufTrn = g.BufTra = QByteArray(2 * g.MaxRM, '\0');
    const long long aufrufe = fuzz::lauf(2000, 4711, [this] { com().setPortOpen(true); });
    EXPECT_GT(aufrufe, 2000);
    EXPECT_GT(boxen.boxen, 0);
    EXPECT_EQ(boxen.andere, 0);
    // The receiver is still in order: a frame after the run is taken.
    L().Dimax_Erstantwort = -1;
    frmNotaus().setVisible(false);
    int go = 0;
    frmKVL().picFrei.onClick([&] { ++go; });
    if (!com().portOpen())
        com().setPortOpen(true);
    com().setInBufferCount(0);
    com().injectReceived(dxBytes("10 10"));
    Dimax_Input();
    EXPECT_EQ(go, 1);
}

} // namespace
} // namespace kvl::testing
