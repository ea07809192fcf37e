/*
 * Symbol kind 9 is drawn through zeichne and the whole picture is compared, pixel by pixel, with
 * an expectation put together here from parts drawn alone on a scratch picture. teile supplies the
 * crossing and the curve lines for an orientation, the main test paints them into a colour map in
 * drawing order, and plan reads the same kind of map back from the picture. SetUp has to connect
 * the turnout figures and set the two colour slots before anything is drawn. The remaining tests
 * check the factory colours, the bar two orientations have in common, and inputs that must draw
 * nothing.
 */
#include "frame_support.h"

#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/track_strokes.h"

#include <map>

namespace kvl::frame_test {
namespace {

constexpr uint32_t Falsch = 0x408000; // wrong-position colour of row 7, made distinct

using Bildplan = std::map<Pixel, uint32_t>;

class DoubleSlip : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        connectTurnoutAndArrowFigures();
        G().Farb_Tab(7, 5) = Falsch;
        // Slot 5 of the symbol's own row gets a colour unlike Falsch. If the renderer took the
        // wrong-position colour from row 10 instead of row 7, the map comparison would show it.
        G().Farb_Tab(10, 5) = 0x804020;
    }

    // What one primitive sets when drawn alone on a scratch picture.
    template <class F>
    static Pixelmenge allein(F zeichnen)
    {
        // The scratch picture has the size that plan scans, so lines near the edge are clipped
        // alike in both.
        vb::PictureBox p(QStringLiteral("p"), Breite, Hoehe);
        p.setBackColor(Silber);
        p.cls();
        zeichnen(p);
        // Coordinates are stored relative to the anchor (AX, AY), so (0, 0) is the symbol's origin
        // in every set of this test.
        Pixelmenge set;
        for (int y = 0; y < Hoehe; ++y)
            for (int x = 0; x < Breite; ++x)
                if (p.point(x, y) == static_cast<int32_t>(Schwarz))
                    set.insert({x - AX, y - AY});
        return set;
    }
    // The length is fixed at 4, which makes a stroke about 16 pixels long. dx and dy move its
    // start away from the anchor: (8, 8) with direction 0 runs up and left through the middle of
    // the symbol.
    static Pixelmenge strich(int dx, int dy, int16_t richtung)
    {
        return allein([&](vb::PictureBox& p) { Gleis_Striche(p, AX + dx, AY + dy, 4, richtung, Schwarz); });
    }
    // Four 2-pixel lines.
    static Pixelmenge boegen(std::initializer_list<std::array<int, 4>> linien)
    {
        return allein([&](vb::PictureBox& p) {
            // The width has to be set before the lines, because it applies at the moment a line is
            // drawn.
            p.setDrawWidth(2);
            for (const auto& l : linien)
                p.line(AX + l[0], AY + l[1], AX + l[2], AY + l[3], Schwarz);
        });
    }

    struct Teile {
        Pixelmenge kreuzung, boegen;
    };
    // For orientation 0 the crossing is a bar with x from -2 to 1 and y from -8 to 8, joined with
    // one diagonal. Orientations 0 and 9 use the same diagonal, while 3 and 6 run along the other
    // slope from opposite ends. Any value but 0, 3 and 6 gets the figure of 9, so pass just the
    // four real orientations.
    static Teile teile(int16_t o)
    {
        switch (o) {
        case 0:
            return {vereint(rechteck(1, 8, -2, -8), strich(8, 8, 0)),
                    boegen({{-2, 6, -8, -7}, {0, 6, -6, -7}, {5, 6, -2, -7}, {7, 6, 0, -7}})};
        case 3:
            return {vereint(rechteck(-8, 1, 8, -2), strich(-8, 8, 3)),
                    boegen({{-6, 5, 6, -1}, {-6, 7, 6, 0}, {-6, 0, 6, -6}, {-6, -1, 6, -7}})};
        case 6:
            return {vereint(rechteck(1, -8, -2, 8), strich(8, -8, 9)),
                    boegen({{-7, 7, 1, -6}, {-9, 7, -1, -6}, {-1, 6, 6, -6}, {1, 6, 8, -6}})};
        default:
            return {vereint(rechteck(8, 1, -8, -2), strich(8, 8, 0)),
                    boegen({{-6, -6, 6, 0}, {-7, -8, 7, -1}, {-7, -2, 7, 5}, {-7, 0, 7, 7}})};
        }
    }

    // Pixels in the background colour are left out. Two equal maps therefore prove both the right
    // colours and that nothing was drawn outside the expected parts.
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

TEST_F(DoubleSlip, ShowsBothPositionsOverTheSymbolAndErasesCompletely)
{
    const auto& g = G();
    for (int16_t o : {0, 3, 6, 9}) {
        const Teile t = teile(o);
        // An inverted double-slip turnout looks like a normal one.
        for (int16_t variante : {0, -2, -3}) {
            for (int16_t zustand = 0; zustand <= 3; ++zustand) {
                SCOPED_TRACE(testing::Message() << "orientation " << o << " variant " << variante << " state "
                                                << zustand);
                Bildplan soll;
                auto malen = [&](const Pixelmenge& teil, uint32_t farbe) {
                    for (const Pixel& p : teil)
                        soll[p] = farbe;
                };
                // A later malen overwrites the earlier one where the parts overlap, so the order
                // here is the drawing order under test: the part that is set goes last and hides
                // the other at shared pixels.
                if (zustand == 2) {
                    malen(t.boegen, Falsch);
                    malen(t.kreuzung, g.Farb_Tab(10, 2));
                } else if (zustand == 3) {
                    malen(t.kreuzung, Falsch);
                    malen(t.boegen, g.Farb_Tab(10, 3));
                } else {
                    malen(t.kreuzung, Schwarz);
                    malen(t.boegen, Schwarz);
                }
                leeren();
                // The black symbol goes down first, so that a part the position fails to repaint
                // stays black and differs from Falsch.
                zeichne(9, o, 0, variante);
                // State 1 is the erasing state and has no figure to compare. In that round the
                // erase further down works on the plain symbol, in the others on a position drawn
                // over it.
                if (zustand != 1) {
                    // Width 3 is neither the 1 nor the 2 used while drawing, so finding it again
                    // afterwards means it was really restored.
                    bild->setDrawWidth(3);
                    const auto [s, v] = zeichne(9, o, zustand, variante);
                    EXPECT_EQ(s, zustand);
                    EXPECT_EQ(plan(), soll);
                    // The renderer puts back the pen the step leaves at 2.
                    EXPECT_EQ(bild->drawWidth(), 3);
                }
                zeichne(9, o, 1, variante);
                EXPECT_TRUE(gezeichnet().empty());
            }
        }
    }
}

TEST_F(DoubleSlip, FactoryColoursOfOrientationZero)
{
    // Black makes the wrong-position part look like the plain symbol, which is why the checks
    // below subtract the covered pixels.
    G().Farb_Tab(7, 5) = Schwarz;
    const Teile t = teile(0);
    // The first set is taken by value, so erasing from it leaves the parts in t intact for the
    // next state.
    auto ohne = [](Pixelmenge a, const Pixelmenge& b) {
        for (const Pixel& p : b)
            a.erase(p);
        return a;
    };
    // State 2: straight and diagonal green, the curve lines black.
    zeichne(9, 0, 2);
    EXPECT_EQ(pixelVon(Gruen), t.kreuzung);
    EXPECT_EQ(pixelVon(Schwarz), ohne(t.boegen, t.kreuzung));
    EXPECT_EQ(farbe(0, 0), Gruen);
    // State 3: the curve lines red over the black crossing.
    zeichne(9, 0, 3);
    EXPECT_EQ(pixelVon(Rot), t.boegen);
    EXPECT_EQ(pixelVon(Schwarz), ohne(t.kreuzung, t.boegen));
    EXPECT_TRUE(pixelVon(Gruen).empty());
}

TEST_F(DoubleSlip, OrientationsZeroAndSixShareTheStraight)
{
    // The corners may be given in any order, so both calls describe the same bar. The figures
    // still differ as a whole, because diagonal and curve lines slope the other way.
    EXPECT_EQ(rechteck(1, 8, -2, -8), rechteck(1, -8, -2, 8));
    zeichne(9, 0, 0);
    const Pixelmenge null = gezeichnet();
    leeren();
    zeichne(9, 6, 0);
    const Pixelmenge sechs = gezeichnet();
    EXPECT_TRUE(enthaelt(null, rechteck(1, 8, -2, -8)));
    EXPECT_TRUE(enthaelt(sechs, rechteck(1, 8, -2, -8)));
    EXPECT_NE(null, sechs);
}

TEST_F(DoubleSlip, DrawsNothingForOtherStatesAndOrientations)
{
    struct Fall {
        int16_t orientation, state;
    };
    // Four cases pair a real orientation with a state above 3, the other three pair a valid state
    // with an orientation that has no figure. The picture needs no clearing in between, since it
    // must stay empty throughout.
    for (Fall f : {Fall{0, 4}, Fall{3, 5}, Fall{6, 6}, Fall{9, 4}, Fall{1, 0}, Fall{2, 2}, Fall{12, 3}}) {
        SCOPED_TRACE(testing::Message() << "orientation " << f.orientation << " state " << f.state);
        zeichne(9, f.orientation, f.state);
        EXPECT_TRUE(gezeichnet().empty());
        EXPECT_EQ(bild->drawWidth(), 1);
    }
}

} // namespace
} // namespace kvl::frame_test
