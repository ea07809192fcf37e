#include "frame_support.h"

#include "kvl2001/drawing/accessory_drawing.h"
#include "kvl2001/drawing/redraw.h"

namespace kvl::frame_test {
namespace {

// The arrow in along/across offsets (a ahead of the anchor, c across),
// turned into pixel offsets for an orientation. Lines omit their end point.
struct Figur {
    std::set<std::pair<int, int>> ac; // (a, c)

    void quer(int a, int c1, int c2)
    {
        for (int c = c1; c < c2; ++c)
            ac.insert({a, c});
    }
    void box(int a1, int a2, int c1, int c2)
    {
        for (int a = a1; a <= a2; ++a)
            for (int c = c1; c <= c2; ++c)
                ac.insert({a, c});
    }
    Pixelmenge pixel(int16_t o) const
    {
        Pixelmenge set;
        for (auto [a, c] : ac) {
            switch (o) {
            case 0: set.insert({c, -a}); break;
            case 3: set.insert({a, c}); break;
            case 6: set.insert({c, a}); break;
            default: set.insert({-a, c}); break;
            }
        }
        return set;
    }
};

Figur aussen()
{
    Figur f;
    for (int i = 1; i <= 12; ++i)
        f.quer(8 - i, -i, i);
    f.quer(8, -1, 1);
    f.box(-8, -4, -2, 1);
    return f;
}

Figur innen()
{
    Figur f;
    for (int j = 1; j <= 10; ++j)
        f.quer(7 - j, -j, j);
    f.box(-7, -4, -1, 0);
    return f;
}

Pixelmenge ohne(Pixelmenge a, const Pixelmenge& b)
{
    for (const Pixel& p : b)
        a.erase(p);
    return a;
}

class DirectionArrow : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        connectTurnoutAndArrowFigures();
    }
    Pixelmenge gespiegeltOben(const Pixelmenge& s)
    {
        Pixelmenge m;
        for (auto [x, y] : s)
            m.insert({x, -y});
        return m;
    }
    Pixelmenge gespiegeltSeite(const Pixelmenge& s)
    {
        Pixelmenge m;
        for (auto [x, y] : s)
            m.insert({-x, y});
        return m;
    }
};

TEST_F(DirectionArrow, DrawsFrameAndInnerArrowInEveryOrientation)
{
    for (int16_t o : {0, 3, 6, 9}) {
        SCOPED_TRACE(testing::Message() << "orientation " << o);
        const Pixelmenge a = aussen().pixel(o);
        const Pixelmenge i = innen().pixel(o);
        ASSERT_TRUE(enthaelt(a, i));

        leeren();
        zeichne(14, o, 0);
        EXPECT_EQ(pixelVon(Schwarz), a);
        EXPECT_EQ(gezeichnet(), a);

        // Outer, then the position: a black frame around a green or red arrow.
        for (int16_t zustand : {2, 3}) {
            const uint32_t c = zustand == 2 ? Gruen : Rot;
            zeichne(14, o, 0);
            zeichne(14, o, zustand);
            EXPECT_EQ(pixelVon(c), i);
            EXPECT_EQ(pixelVon(Schwarz), ohne(a, i));
        }
        // State 3 over state 2 recolours every inner pixel.
        EXPECT_TRUE(pixelVon(Gruen).empty());

        // Erasing removes both figures.
        zeichne(14, o, 1);
        EXPECT_TRUE(gezeichnet().empty());

        // State 2 on an empty picture: the inner arrow alone.
        zeichne(14, o, 2);
        EXPECT_EQ(gezeichnet(), i);
        zeichne(14, o, 1);
        EXPECT_TRUE(gezeichnet().empty());
    }
}

TEST_F(DirectionArrow, FrameIsOnePixelWideAroundTheInnerArrow)
{
    zeichne(14, 0, 0);
    zeichne(14, 0, 2);
    // Widest line 4 behind the anchor, c = -12..+11; tip row 8 ahead.
    EXPECT_EQ(farbe(-12, 4), Schwarz);
    EXPECT_EQ(farbe(-11, 4), Schwarz);
    EXPECT_EQ(farbe(-10, 3), Gruen);
    EXPECT_EQ(farbe(-11, 3), Schwarz);
    EXPECT_EQ(farbe(-1, -8), Schwarz);
    EXPECT_EQ(farbe(0, -7), Schwarz);
    EXPECT_EQ(farbe(0, -6), Gruen);
    // Shaft: inner two columns, frame around, end line 8 behind.
    EXPECT_EQ(farbe(-1, 7), Gruen);
    EXPECT_EQ(farbe(0, 7), Gruen);
    EXPECT_EQ(farbe(-2, 7), Schwarz);
    EXPECT_EQ(farbe(1, 7), Schwarz);
    EXPECT_EQ(farbe(0, 8), Schwarz);
    EXPECT_EQ(farbe(0, 9), Silber);
}

TEST_F(DirectionArrow, MirrorIdentities)
{
    auto figur = [&](int16_t o) {
        leeren();
        zeichne(14, o, 0);
        return gezeichnet();
    };
    EXPECT_EQ(figur(6), gespiegeltOben(figur(0)));
    EXPECT_EQ(figur(9), gespiegeltSeite(figur(3)));
}

TEST_F(DirectionArrow, DrawsNothingForOtherStatesAndOrientations)
{
    struct Fall {
        int16_t orientation, state;
    };
    for (Fall f : {Fall{0, 4}, Fall{3, 5}, Fall{6, 6}, Fall{1, 0}, Fall{2, 2}, Fall{12, 3}}) {
        SCOPED_TRACE(testing::Message() << "orientation " << f.orientation << " state " << f.state);
        zeichne(14, f.orientation, f.state, 5);
        EXPECT_TRUE(gezeichnet().empty());
    }
}

// The accessory drawing turns the arrow by its position; an inverted arrow
// (negative basic position) counts as in its basic position at the absolute
// value and then points the other way.
TEST_F(DirectionArrow, TurnsWithTheAccessoryPositionInvertedIncluded)
{
    auto& g = G();
    Mag_Satz& m = g.Mag_Tab(1);
    m.X = AX;
    m.Y = AY;
    m.Art = 14;
    m.Richtung = 3;
    m.Typ = 32;
    const Pixelmenge rechts = aussen().pixel(3), links = aussen().pixel(9);
    const Pixelmenge innenRechts = innen().pixel(3), innenLinks = innen().pixel(9);

    struct Fall {
        int16_t grund, zustand;
        bool zeigtRechts;
        uint32_t farbe;
    };
    for (Fall f : {Fall{2, 2, true, Gruen}, Fall{2, 3, false, Rot}, Fall{-2, 2, false, Gruen},
                   Fall{-2, 3, true, Rot}, Fall{3, 3, true, Rot}, Fall{-3, 3, false, Rot}}) {
        SCOPED_TRACE(testing::Message() << "basic " << f.grund << " state " << f.zustand);
        m.Grundstellung = f.grund;
        // Start from the arrow pointing the wrong way, as it stood before.
        leeren();
        zeichne(14, f.zeigtRechts ? 9 : 3, 0);
        zeichne(14, f.zeigtRechts ? 9 : 3, 2);
        int16_t n = 1, zustand = f.zustand;
        Magn_Zeichnen(n, zustand);
        const Pixelmenge& aus = f.zeigtRechts ? rechts : links;
        const Pixelmenge& in = f.zeigtRechts ? innenRechts : innenLinks;
        EXPECT_EQ(gezeichnet(), aus);
        EXPECT_EQ(pixelVon(f.farbe), in);
        EXPECT_EQ(pixelVon(Schwarz), ohne(aus, in));
    }
}

} // namespace
} // namespace kvl::frame_test
