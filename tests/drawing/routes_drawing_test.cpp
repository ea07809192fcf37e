// Drawing a whole route: start symbol, end symbol, route-element symbols.

#include "frame_support.h"

#include "kvl2001/drawing/routes.h"

namespace kvl::frame_test {
namespace {

class RouteDrawing : public DrawingTest {
protected:
    // Route 5: a straight start symbol at (20, 30) pointing right, a
    // trackless end symbol at (110, 30), and the given elements.
    void route(std::vector<FSt_El_Satz> elemente)
    {
        auto& g = G();
        FSt_Satz& k = g.FSt_Kopf(5);
        k.Definiert = -1;
        k.FStNr = 5;
        k.StartX = 20;
        k.StartY = 30;
        k.StartArt = 17;
        k.StartRichtung = 3;
        k.StartLaenge = 2;
        k.ZielX = 110;
        k.ZielY = 30;
        k.ZielArt = 19;
        k.ZielRichtung = 9;
        k.ZielLaenge = 2;
        k.AnzEl = static_cast<int16_t>(elemente.size());
        for (size_t i = 0; i < elemente.size(); ++i)
            g.FSt_Elemente(static_cast<int>(i) + 1, 5) = elemente[i];
    }
    static FSt_El_Satz element(int16_t ref, int16_t art, int32_t x, int32_t y)
    {
        FSt_El_Satz e;
        e.MagNr = ref;
        e.Art = art;
        e.X = x;
        e.Y = y;
        e.Richtung = 3;
        e.Laenge = 2;
        return e;
    }
    void zeichneRoute(int16_t nr, int16_t zustand) { FSt_Zeichnen(nr, zustand); }
    uint32_t bei(int x, int y) const { return static_cast<uint32_t>(bild->point(x, y)); }
    // Non-background pixels further than `r` from both route symbols.
    int ausserhalbDerSymbole(int r) const
    {
        int n = 0;
        for (const Pixel& p : gezeichnet()) {
            const int x = p.first + AX, y = p.second + AY;
            const bool amStart = x >= 20 - r && x <= 20 + 3 * r && std::abs(y - 30) <= r;
            const bool amZiel = std::abs(x - 110) <= r && std::abs(y - 30) <= r;
            if (!amStart && !amZiel)
                ++n;
        }
        return n;
    }
};

TEST_F(RouteDrawing, OutOfRangeRouteDrawsNothingButEnablesThePicture)
{
    for (int16_t nr : {int16_t(0), int16_t(G().MaxFst + 1), int16_t(-3)}) {
        bild->setEnabled(false);
        zeichneRoute(nr, 2);
        EXPECT_TRUE(bild->enabled()) << nr;
        EXPECT_TRUE(gezeichnet().empty()) << nr;
    }
}

TEST_F(RouteDrawing, UndefinedRouteDrawsNothing)
{
    route({});
    G().FSt_Kopf(5).Definiert = 0;
    zeichneRoute(5, 3);
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(RouteDrawing, DrawsStartAndEndSymbolInTheStateAsked)
{
    route({});
    zeichneRoute(5, 2);
    EXPECT_EQ(bei(23, 30), Gelb);
    EXPECT_EQ(bei(113, 30), Gelb);
    EXPECT_EQ(bei(20, 30), Schwarz);
    // The start symbol's track: only its stripe shows in a run state.
    EXPECT_EQ(bei(31, 30), Weiss);
    EXPECT_EQ(ausserhalbDerSymbole(8), 0);

    zeichneRoute(5, 3);
    EXPECT_EQ(bei(23, 30), Rot);
    EXPECT_EQ(bei(113, 30), Rot);
    EXPECT_EQ(bei(31, 30), Rot);
}

TEST_F(RouteDrawing, AccessoriesAndForeignKindsAmongTheElementsAreSkipped)
{
    route({element(7, 6, 60, 80), element(0, 21, 60, 90), element(-4, 5, 60, 100), element(-4, 20, 60, 110)});
    zeichneRoute(5, 3);
    EXPECT_EQ(ausserhalbDerSymbole(8), 0);
}

TEST_F(RouteDrawing, RouteElementSymbolsAreDrawnInTheRouteState)
{
    route({element(7, 6, 60, 80), element(-12, 21, 40, 100), element(-13, 22, 100, 120)});
    zeichneRoute(5, 3);
    // Straight element pointing right: its stripe from x+3 on rows y-1 and y.
    EXPECT_EQ(bei(43, 100), Rot);
    EXPECT_EQ(bei(43, 99), Rot);
    EXPECT_EQ(bei(42, 100), Silber);
    // The diagonal element shows red pixels up and right of its anchor.
    bool rotesDiagonal = false;
    for (int x = 100; x < 132; ++x)
        for (int y = 88; y < 120; ++y)
            rotesDiagonal |= bei(x, y) == Rot;
    EXPECT_TRUE(rotesDiagonal);
    // Free again: no red anywhere.
    zeichneRoute(5, 2);
    EXPECT_TRUE(pixelVon(Rot).empty());
    EXPECT_EQ(bei(43, 100), Weiss);
}

TEST_F(RouteDrawing, ElementsAreDrawnAfterTheRouteSymbolsAndOverThem)
{
    // A straight element pointing up through the start disc: its free stripe
    // (white) lies over the disc's free inside (yellow).
    FSt_El_Satz e = element(-9, 21, 20, 35);
    e.Richtung = 0;
    e.Laenge = 1;
    route({e});
    zeichneRoute(5, 2);
    EXPECT_EQ(bei(20, 27), Weiss);
    EXPECT_EQ(bei(22, 27), Gelb);
}

TEST_F(RouteDrawing, TrackVariantWrittenBackForKindNineteenNeverReachesTheRoute)
{
    route({});
    zeichneRoute(5, 2);
    EXPECT_EQ(G().FSt_Kopf(5).ZielLaenge, 2);
    // The transfer variables hold the last piece drawn.
    EXPECT_EQ(ZG().Sym_Variante, 0);
    EXPECT_EQ(G().Sym_X, 110);
    EXPECT_EQ(G().Sym_Y, 30);
    EXPECT_EQ(G().Sym_Richtung, 9);
}

TEST_F(RouteDrawing, ElementCountBeyondTheElementTableGoesToTheCaller)
{
    route({});
    G().FSt_Kopf(5).AnzEl = static_cast<int16_t>(G().MaxFstEl + 1);
    for (int k = 1; k <= G().MaxFstEl; ++k)
        G().FSt_Elemente(k, 5).MagNr = 1;
    try {
        zeichneRoute(5, 2);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

} // namespace
} // namespace kvl::frame_test
