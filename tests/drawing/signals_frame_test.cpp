// Signals reached the way the program reaches them: through the symbol
// renderer once the signal renderer is connected, and the distant signal
// drawn apart from the accessory that switches it.

#include "signals_support.h"

#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/signals/connect_signals.h"
#include "kvl2001/drawing/signals/distant_companion.h"

namespace kvl::signal_test {
namespace {

class SignalFrame : public SignalTest {
protected:
    void SetUp() override
    {
        SignalTest::SetUp();
        connectSignalRenderer();
    }

    static void symbol(vb::PictureBox& box, int32_t x, int32_t y, int16_t kind, int16_t orientation, int16_t state)
    {
        int16_t variant = 0;
        Sym_Zeichnen(box, x, y, kind, orientation, state, variant);
    }
};

TEST_F(SignalFrame, SymbolRendererDrawsEverySignalThroughTheSignalRenderer)
{
    for (int16_t kind : SignalArten)
        for (int16_t lage : Lagen)
            for (int16_t state : Aspekte(kind)) {
                auto box = bild();
                box->setFillColor(0x445566);
                box->setFillStyle(vb::vbFSTransparent);
                box->setDrawWidth(3);
                box->setDrawStyle(vb::vbDot);
                symbol(*box, AnkerX, AnkerY, kind, lage, 0);
                symbol(*box, AnkerX, AnkerY, kind, lage, state);
                EXPECT_EQ(box->image(), folge(kind, lage, {0, state})->image()) << kind << " " << lage << " " << state;
                // The symbol renderer puts the pen back.
                EXPECT_EQ(box->fillColor(), 0x445566u);
                EXPECT_EQ(box->fillStyle(), vb::vbFSTransparent);
                EXPECT_EQ(box->drawWidth(), 3);
                EXPECT_EQ(box->drawStyle(), vb::vbDot);
                symbol(*box, AnkerX, AnkerY, kind, lage, 1);
                EXPECT_TRUE(gezeichnet(*box).empty()) << kind << " " << lage << " " << state;
            }
}

// A companion shows the aspects of its accessory's states with the figure of
// a kind-13 symbol at the companion's own place and orientation.
TEST_F(SignalFrame, CompanionIsTheDistantSignalAtItsOwnPlace)
{
    const int16_t n = 7;
    for (int16_t lage : Lagen)
        for (int16_t state : {2, 3, 4}) {
            VS_Satz& vs = G().VS_Tab(n);
            vs.X = 30;
            vs.Y = 50;
            vs.Art = 13;
            vs.Richtung = lage;
            const VS_Satz vorher = vs;

            auto box = bild();
            VS_Zeichnen(*box, n, 0);
            VS_Zeichnen(*box, n, state);
            auto erwartet = bild();
            symbol(*erwartet, 30, 50, 13, lage, 0);
            symbol(*erwartet, 30, 50, 13, lage, state);
            EXPECT_EQ(box->image(), erwartet->image()) << lage << " " << state;
            EXPECT_EQ(G().VS_Tab(n), vorher);

            VS_Zeichnen(*box, n, 1);
            EXPECT_TRUE(gezeichnet(*box).empty()) << lage << " " << state;
        }
}

TEST_F(SignalFrame, NoCompanionDrawsNothing)
{
    G().VS_Tab(3).Art = 10;
    G().VS_Tab(4).Art = 0;
    G().VS_Tab(G().MaxMag).Art = 0;
    for (int16_t n : {int16_t(-1), int16_t(0), int16_t(3), int16_t(4), G().MaxMag, int16_t(G().MaxMag + 1),
                      int16_t(32767)}) {
        auto box = bild();
        VS_Zeichnen(*box, n, 0);
        VS_Zeichnen(*box, n, 2);
        EXPECT_TRUE(gezeichnet(*box).empty()) << n;
    }
}

} // namespace
} // namespace kvl::signal_test
