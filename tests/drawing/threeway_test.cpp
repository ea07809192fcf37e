/*
 * Symbol kind 8, a straight with two branches, is drawn in its states and compared with a colour
 * map built from its three parts. teile gives the parts for an orientation, malen lays them into
 * the map in drawing order, and plan reads the picture back in the same form. The colour slots set
 * in SetUp keep wrongly set parts apart from the black symbol, so leftovers become visible.
 * Further tests cover the factory colours, inputs without a figure and the track length, which
 * must have no effect.
 */
#include "frame_support.h"

#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/track_strokes.h"

#include <map>

namespace kvl::frame_test {
namespace {

constexpr uint32_t Falsch = 0x408000;     // wrong-position colour of row 7, made distinct
constexpr uint32_t FalschZeile9 = 0x804020; // row 9's own slot 5, never drawn

// Pixel -> colour, painted in the order the parts are drawn.
using Bildplan = std::map<Pixel, uint32_t>;

// A later call overwrites pixels of an earlier one, just as paint does, so the order of the calls
// is part of the expectation.
void malen(Bildplan& plan, const Pixelmenge& teil, uint32_t farbe)
{
    for (const Pixel& p : teil)
        plan[p] = farbe;
}

class ThreeWayTurnout : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        connectTurnoutAndArrowFigures();
        G().Farb_Tab(7, 5) = Falsch;
        G().Farb_Tab(9, 5) = FalschZeile9;
    }

    // The pixels of one full stroke of length 4 from (dx, dy), drawn alone.
    static Pixelmenge strich(int dx, int dy, int16_t richtung)
    {
        vb::PictureBox p(QStringLiteral("p"), Breite, Hoehe);
        p.setBackColor(Silber);
        p.cls();
        Gleis_Striche(p, AX + dx, AY + dy, 4, richtung, Schwarz);
        Pixelmenge set;
        for (int y = 0; y < Hoehe; ++y)
            for (int x = 0; x < Breite; ++x)
                if (p.point(x, y) == static_cast<int32_t>(Schwarz))
                    set.insert({x - AX, y - AY});
        return set;
    }

    struct Teile {
        Pixelmenge gerade, erster, zweiter;
    };
    // Both branches start at the toe, the end of the straight where the tracks meet. The first
    // runs in the direction of the orientation, the second in the next one, 3 higher, with 0
    // following 9. For orientation 3 the toe is (-8, 0) and the branches have directions 3 and 6.
    // Values other than 0, 3 and 6 all give the parts of 9.
    static Teile teile(int16_t o)
    {
        switch (o) {
        case 0: return {rechteck(1, 8, -2, -8), strich(0, 8, 0), strich(0, 8, 3)};
        case 3: return {rechteck(-8, 1, 8, -2), strich(-8, 0, 3), strich(-8, 0, 6)};
        case 6: return {rechteck(1, -8, -2, 8), strich(0, -8, 6), strich(0, -8, 9)};
        default: return {rechteck(8, 1, -8, -2), strich(8, 0, 9), strich(8, 0, 0)};
        }
    }

    Bildplan plan() const
    {
        Bildplan p;
        for (int y = 0; y < Hoehe; ++y)
            for (int x = 0; x < Breite; ++x)
                if (bild->point(x, y) != static_cast<int32_t>(Silber))
                    p[{x - AX, y - AY}] = static_cast<uint32_t>(bild->point(x, y));
        return p;
    }
};

TEST_F(ThreeWayTurnout, ShowsEveryPositionOverTheSymbolAndErasesCompletely)
{
    const auto& g = G();
    for (int16_t o : {0, 3, 6, 9}) {
        const Teile t = teile(o);
        // The sign of the variant alone decides the inversion; 2 must behave like 0.
        for (int16_t variante : {0, 2, -3, -1}) {
            const bool invertiert = variante < 0;
            for (int16_t zustand = 0; zustand <= 4; ++zustand) {
                SCOPED_TRACE(testing::Message() << "orientation " << o << " variant " << variante << " state "
                                                << zustand);
                Bildplan soll;
                switch (zustand) {
                case 0:
                case 1:
                    malen(soll, t.gerade, Schwarz);
                    malen(soll, t.erster, Schwarz);
                    malen(soll, t.zweiter, Schwarz);
                    break;
                case 2:
                    malen(soll, t.erster, Falsch);
                    malen(soll, t.zweiter, Falsch);
                    // The straight goes last and so covers the pixels it shares with the branches
                    // near the toe.
                    malen(soll, t.gerade, g.Farb_Tab(9, 2));
                    break;
                default: {
                    // The colour follows the state, the side the inversion.
                    const bool links = (zustand == 3) != invertiert;
                    malen(soll, t.gerade, Falsch);
                    malen(soll, links ? t.zweiter : t.erster, Falsch);
                    malen(soll, links ? t.erster : t.zweiter, g.Farb_Tab(9, zustand));
                    break;
                }
                }
                leeren();
                zeichne(8, o, 0, variante);
                // State 1 erases and has no figure of its own, so in that round the plain symbol
                // is what gets erased below.
                if (zustand != 1) {
                    // Drawn over the symbol, the position leaves nothing of it.
                    const auto [s, v] = zeichne(8, o, zustand, variante);
                    EXPECT_EQ(s, zustand);
                    // The variant must come back unchanged, in the inverted cases as well.
                    EXPECT_EQ(v, variante);
                    EXPECT_EQ(plan(), soll);
                }
                zeichne(8, o, 1, variante);
                EXPECT_TRUE(gezeichnet().empty());
            }
        }
    }
}

TEST_F(ThreeWayTurnout, FactoryColoursOfOrientationZero)
{
    // With black for the wrong position, the parts that are not set look like the plain symbol.
    // The states below are drawn over one another without clearing, so each must also repaint what
    // the one before coloured.
    G().Farb_Tab(7, 5) = Schwarz;
    // State 3: the upper-left branch red, the straight black.
    zeichne(8, 0, 3);
    // Ten diagonal steps from the toe (0, 8) up and left lead to (-10, -2), a point well away from
    // the straight.
    EXPECT_EQ(farbe(-10, -2), Rot);
    EXPECT_EQ(farbe(0, 0), Schwarz);
    EXPECT_EQ(farbe(10, -2), Schwarz);
    // State 4: the upper-right branch yellow.
    zeichne(8, 0, 4);
    EXPECT_EQ(farbe(10, -2), Gelb);
    EXPECT_EQ(farbe(-10, -2), Schwarz);
    // State 2: the straight green, covering the branches at the toe.
    zeichne(8, 0, 2);
    EXPECT_EQ(farbe(0, 0), Gruen);
    // One pixel above the toe all three parts lie close together; green here means that the
    // straight was drawn last.
    EXPECT_EQ(farbe(0, 7), Gruen);
    // Inverted, state 3 lights the upper-right branch in the state-3 colour.
    zeichne(8, 0, 3, -3);
    EXPECT_EQ(farbe(10, -2), Rot);
    EXPECT_EQ(farbe(-10, -2), Schwarz);
}

TEST_F(ThreeWayTurnout, DrawsNothingForOtherStatesAndOrientations)
{
    struct Fall {
        int16_t orientation, state, variant;
    };
    // States 5 and 6 lie beyond the last position, and orientations 1, 2 and 12 have no figure.
    // Inverted variants are mixed in, because inversion must not turn such input into a valid one.
    for (Fall f : {Fall{0, 5, 0}, Fall{3, 6, 0}, Fall{6, 5, -3}, Fall{9, 6, -4}, Fall{1, 0, 0}, Fall{2, 3, 0},
                   Fall{12, 2, -2}}) {
        SCOPED_TRACE(testing::Message() << "orientation " << f.orientation << " state " << f.state);
        // A width other than 1 shows that the caller's pen survives even when nothing is drawn.
        bild->setDrawWidth(3);
        zeichne(8, f.orientation, f.state, f.variant);
        EXPECT_TRUE(gezeichnet().empty());
        EXPECT_EQ(bild->drawWidth(), 3);
    }
}

TEST_F(ThreeWayTurnout, IgnoresTheTrackLength)
{
    zeichne(8, 3, 0);
    const Pixelmenge lang1 = gezeichnet();
    leeren();
    // Plain tracks change with this field; here both pictures must be the same.
    G().Sym_Laenge = 2;
    zeichne(8, 3, 0);
    EXPECT_EQ(gezeichnet(), lang1);
}

} // namespace
} // namespace kvl::frame_test
