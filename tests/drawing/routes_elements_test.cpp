// Route elements (kinds 21 and 22) through the symbol renderer.

#include "frame_support.h"

#include "kvl2001/drawing/track_strokes.h"

namespace kvl::frame_test {
namespace {

// Figures are painted through zeichne(kind, orientation, state, length) and read back as pixel
// sets relative to the anchor. State 0 gives the black bar with its white stripe, states 2 to 4
// repaint the stripe alone, and state 1 erases. The picture keeps what was drawn before, so a test
// calls leeren() wherever a case must start from plain background.
class RouteElement : public DrawingTest {};

// Bar and stripe of a straight element of length 1, per orientation: what
// the points of the figure cover with the surface's pixel rules (a filled box
// includes both corners; a one-pixel line leaves out its end point).
struct GeradeFall {
    int16_t orientation;
    // The full box, including the pixels that the stripe covers afterwards; the black pixels are
    // therefore balken without streifen.
    Pixelmenge balken;
    Pixelmenge streifen;
};

// The box spans -2 to 1 across its direction in all four rows, so the figures are not exact
// rotations of one another. For orientation 3 the box is 17 by 4 = 68 pixels, the stripe covers x
// 3 to 13 on two rows = 22, and 46 stay black.
std::vector<GeradeFall> geradeFaelle()
{
    return {
        {0, rechteck(-2, -16, 1, 0), vereint(linie(0, -3, 0, -14), linie(-1, -3, -1, -14))},
        {3, rechteck(0, -2, 16, 1), vereint(linie(3, -1, 14, -1), linie(3, 0, 14, 0))},
        {6, rechteck(-2, 0, 1, 16), vereint(linie(0, 3, 0, 14), linie(-1, 3, -1, 14))},
        {9, rechteck(-16, -2, 0, 1), vereint(linie(-3, -1, -14, -1), linie(-3, 0, -14, 0))},
    };
}

TEST_F(RouteElement, StraightElementDrawsBarAndFreeStripeInEveryOrientation)
{
    for (const GeradeFall& f : geradeFaelle()) {
        SCOPED_TRACE(f.orientation);
        leeren();
        zeichne(21, f.orientation, 0, 1);
        Pixelmenge schwarz = f.balken;
        for (const Pixel& p : f.streifen)
            schwarz.erase(p);
        // Black and white together already make up the whole bar, so the third comparison also
        // rules out pixels of any other colour.
        EXPECT_EQ(pixelVon(Schwarz), schwarz);
        EXPECT_EQ(pixelVon(Weiss), f.streifen);
        EXPECT_EQ(gezeichnet(), f.balken);
    }
}

TEST_F(RouteElement, StraightElementOfTwoUnitsReservedDrawsOnlyTheStripeInSlotThree)
{
    // Orientation 3, length 2, state 3: rows y-1 and y, from x+3 and x+19.
    zeichne(21, 3, 3, 2);
    // Drawn on an empty picture, so a bar painted by state 3 would show up here. The two pieces
    // cover x 3 to 13 and 19 to 29, leaving 14 to 18 untouched between them.
    Pixelmenge erwartet;
    for (int i = 0; i < 2; ++i)
        for (int zeile : {-1, 0})
            erwartet = vereint(erwartet, linie(3 + 16 * i, zeile, 14 + 16 * i, zeile));
    EXPECT_EQ(pixelVon(Rot), erwartet);
    EXPECT_EQ(gezeichnet(), erwartet);
}

TEST_F(RouteElement, DrawStateThenEraseLeavesOnlyBackground)
{
    for (int16_t kind : {21, 22})
        for (int16_t o : {0, 3, 6, 9})
            for (int16_t n : {1, 3})
                for (int16_t s : {2, 3, 4}) {
                    SCOPED_TRACE(testing::Message() << "kind " << kind << " o " << o << " n " << n << " s " << s);
                    leeren();
                    zeichne(kind, o, 0, n);
                    const Pixelmenge figur = gezeichnet();
                    // Without a figure the erase check at the end of the loop would prove nothing.
                    ASSERT_FALSE(figur.empty());
                    zeichne(kind, o, s, n);
                    // A run state paints only inside the figure.
                    EXPECT_TRUE(enthaelt(figur, gezeichnet()));
                    // The colour table has its row at kind + 1: kind 21 reads row 22, with the
                    // state as the column.
                    EXPECT_FALSE(pixelVon(G().Farb_Tab(kind + 1, s)).empty());
                    zeichne(kind, o, 1, n);
                    EXPECT_TRUE(gezeichnet().empty());
                }
}

TEST_F(RouteElement, RunStatesReplaceEachOtherCompletely)
{
    for (int16_t kind : {21, 22})
        for (int16_t o : {0, 3, 6, 9}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " o " << o);
            leeren();
            zeichne(kind, o, 0, 2);
            // Only the black part is kept for comparison, because the stripe changes colour from
            // state to state while the rest of the bar must not.
            const Pixelmenge balken = pixelVon(Schwarz);
            zeichne(kind, o, 3, 2);
            EXPECT_TRUE(pixelVon(Weiss).empty());
            zeichne(kind, o, 2, 2);
            EXPECT_TRUE(pixelVon(Rot).empty());
            EXPECT_EQ(pixelVon(Schwarz), balken);
        }
}

TEST_F(RouteElement, DiagonalStripeLiesOnTheMiddleFourLinesOfTheBar)
{
    // Directions 0 and 6 run along x - y = const, 3 and 9 along x + y.
    for (int16_t o : {0, 3, 6, 9}) {
        SCOPED_TRACE(o);
        leeren();
        zeichne(22, o, 0, 3);
        const Pixelmenge balken = gezeichnet();
        // Bar and stripe are taken from separate empty pictures, so the stripe is compared with
        // the complete bar and not with what it left visible.
        leeren();
        zeichne(22, o, 2, 3);
        const Pixelmenge streifen = pixelVon(Weiss);
        ASSERT_FALSE(streifen.empty());
        EXPECT_TRUE(enthaelt(balken, streifen));
        // Gives pixels on the same diagonal the same number: for orientation 0, (3, 1) and (4, 2)
        // both give 2.
        auto diagonale = [o](const Pixel& p) { return (o == 0 || o == 6) ? p.first - p.second : p.first + p.second; };
        std::set<int> balkenLinien, streifenLinien;
        for (const Pixel& p : balken)
            balkenLinien.insert(diagonale(p));
        for (const Pixel& p : streifen)
            streifenLinien.insert(diagonale(p));
        ASSERT_EQ(balkenLinien.size(), 6u);
        // The set is sorted, so dropping its first and last entry removes the two outer lines and
        // leaves four of the six. The assertion before it also keeps next and prev within a filled
        // set.
        std::set<int> mitte(std::next(balkenLinien.begin()), std::prev(balkenLinien.end()));
        EXPECT_EQ(streifenLinien, mitte);
        // One piece per unit, none overlapping the next.
        leeren();
        zeichne(22, o, 2, 1);
        // A pixel set counts a shared pixel once, so overlapping pieces would make the total
        // smaller than three times one piece.
        EXPECT_EQ(streifen.size(), 3 * pixelVon(Weiss).size());
    }
}

TEST_F(RouteElement, DiagonalFirstStripePieceStartsOneRowHigherInOrientationZero)
{
    zeichne(22, 0, 2, 1);
    vb::PictureBox probe(QStringLiteral("probe"), Breite, Hoehe);
    probe.setBackColor(Silber);
    probe.cls();
    // The start (-4, -5) lies one row above the diagonal through the anchor. The probe has the
    // same background as the test picture, so comparing whole images also shows that nothing but
    // the stripe was painted.
    Gleis_Striche2(probe, AX - 4, AY - 5, 2, 0, Weiss);
    EXPECT_EQ(bild->image(), probe.image());
}

TEST_F(RouteElement, ZeroLengthDrawsTheBarCrossSectionAndNoStripe)
{
    zeichne(21, 0, 0, 0);
    // Start and end row coincide and the box includes both corners, which leaves one row of four
    // pixels.
    EXPECT_EQ(gezeichnet(), rechteck(-2, 0, 1, 0));
    for (int16_t s : {2, 3, 4}) {
        leeren();
        zeichne(21, 0, s, 0);
        zeichne(22, 0, s, 0);
        EXPECT_TRUE(gezeichnet().empty());
    }
}

TEST_F(RouteElement, ResizeStatesBadOrientationsAndStatesDrawNothing)
{
    struct Fall {
        int16_t orientation;
        int16_t state;
    };
    // The picture is not cleared between cases: it has to stay empty throughout, so a stray pixel
    // also fails the cases after it.
    for (int16_t kind : {21, 22})
        for (Fall f : {Fall{0, 5}, Fall{3, 6}, Fall{1, 0}, Fall{2, 2}, Fall{12, 3}, Fall{0, 7}}) {
            zeichne(kind, f.orientation, f.state, 2);
            EXPECT_TRUE(gezeichnet().empty()) << kind << " " << f.orientation << " " << f.state;
        }
}

TEST_F(RouteElement, LengthBeyondTheSixteenBitRangeIsReportedByTheRenderer)
{
    // The answer must be queued before drawing. An empty unmet() afterwards shows that the message
    // box really came up and used it. At 16 pixels per unit, 2048 gives 32768, one more than a
    // signed 16-bit number holds.
    port.answerMsgBox(vb::vbCancel);
    zeichne(21, 0, 0, 2048);
    EXPECT_EQ(port.unmet(), QString());
}

} // namespace
} // namespace kvl::frame_test
