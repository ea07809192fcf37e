// Route symbols (kinds 17, 18, 19) through the symbol renderer.

#include "frame_support.h"

#include "kvl2001/drawing/track_strokes.h"

namespace kvl::frame_test {
namespace {

// Expectations come in two forms: exact pixel sets relative to the anchor, and a probe picture
// painted directly with the stroke routines. The probe suits the diagonal track, whose pixels are
// awkward to list by hand. As the picture accumulates drawings, the order of zeichne calls is part
// of what several tests check.
class RouteSymbol : public DrawingTest {
protected:
    // A fresh picture with only the given strokes, for comparing.
    std::unique_ptr<vb::PictureBox> leeresBild() const
    {
        // The size must stay Breite by Hoehe, because pixelVon scans exactly that area and strokes
        // are placed at AX and AY. The caller owns the picture.
        auto p = std::make_unique<vb::PictureBox>(QStringLiteral("probe"), Breite, Hoehe);
        p->setBackColor(Silber);
        p->cls();
        return p;
    }
    // Scans the whole picture and returns offsets from the anchor, so results compare directly
    // with rechteck and linie. Declaring this overload hides the inherited pixelVon, which is why
    // the using-declaration below brings it back.
    static Pixelmenge pixelVon(const vb::PictureBox& p, uint32_t colour)
    {
        Pixelmenge set;
        for (int y = 0; y < Hoehe; ++y)
            for (int x = 0; x < Breite; ++x)
                if (p.point(x, y) == static_cast<int32_t>(colour))
                    set.insert({x - AX, y - AY});
        return set;
    }
    using DrawingTest::pixelVon;
};

// The disc: radius 6 covers dx*dx + dy*dy <= 42.
bool inScheibe(const Pixel& p) { return p.first * p.first + p.second * p.second <= 42; }

TEST_F(RouteSymbol, StraightSymbolInBuildViewHasDiscTrackAndFreeStripe)
{
    zeichne(17, 0, 0, 2);
    struct Punkt {
        int dx, dy;
        uint32_t farbe;
    };
    // Edges are probed from both sides: (1, -7) is still bar and (2, -7) is background, (0, -21)
    // falls in the stripe and (0, -22) is black again. With length 2 the bar ends at 16 * 2 - 8 =
    // 24.
    const Punkt punkte[] = {
        {0, 0, Schwarz},    // centre dot
        {1, 0, Schwarz},
        {3, 0, Gelb},       // inside of the disc: free
        {0, 3, Gelb},
        {5, 0, Schwarz},    // rim of the inner disc
        {0, 6, Schwarz},    // outer rim
        {-2, -7, Schwarz},  // bar leaves the disc
        {1, -7, Schwarz},
        {2, -7, Silber},
        {-3, -20, Silber},
        {-2, -24, Schwarz}, // bar ends 16n - 8 ahead, corner included
        {1, -24, Schwarz},
        {0, -25, Silber},
        {0, -11, Weiss},    // stripe piece 0: 11 to 21 ahead
        {-1, -21, Weiss},
        {0, -22, Schwarz},
        {0, -10, Schwarz},
        {1, -15, Schwarz},
        {-2, -15, Schwarz},
    };
    for (const Punkt& p : punkte)
        EXPECT_EQ(farbe(p.dx, p.dy), p.farbe) << p.dx << "," << p.dy;
    // The point table only samples; this pins the complete stripe. Length 2 has a single piece,
    // two columns of 11 pixels.
    EXPECT_EQ(pixelVon(Weiss), vereint(linie(0, -11, 0, -22), linie(-1, -11, -1, -22)));
}

// Lengthening draws the bar without the disc: its exact extent per orientation.
TEST_F(RouteSymbol, StraightBarStartsUnderTheDiscAtItsOwnDistancePerOrientation)
{
    struct Fall {
        int16_t orientation;
        Pixelmenge balken;
        Pixelmenge streifen;
    };
    // The near end differs by orientation (5, 6, 7 and 6 pixels from the anchor), while the far
    // end is 16 * 3 - 8 = 40 in all four. Length 3 has two stripe pieces, starting at 11 and 27; a
    // symbol has one piece fewer than its length.
    const Fall faelle[] = {
        {0, rechteck(1, -5, -2, -40), vereint(vereint(linie(0, -11, 0, -22), linie(-1, -11, -1, -22)),
                                              vereint(linie(0, -27, 0, -38), linie(-1, -27, -1, -38)))},
        {3, rechteck(6, 1, 40, -2), vereint(vereint(linie(11, 0, 22, 0), linie(11, -1, 22, -1)),
                                            vereint(linie(27, 0, 38, 0), linie(27, -1, 38, -1)))},
        {6, rechteck(1, 7, -2, 40), vereint(vereint(linie(0, 11, 0, 22), linie(-1, 11, -1, 22)),
                                            vereint(linie(0, 27, 0, 38), linie(-1, 27, -1, 38)))},
        {9, rechteck(-6, 1, -40, -2), vereint(vereint(linie(-11, 0, -22, 0), linie(-11, -1, -22, -1)),
                                              vereint(linie(-27, 0, -38, 0), linie(-27, -1, -38, -1)))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.orientation);
        leeren();
        zeichne(17, f.orientation, 6, 3);
        // The boxes begin beyond the anchor, so an exact match also shows that state 6 painted no
        // disc for kind 17.
        EXPECT_EQ(gezeichnet(), f.balken);
        EXPECT_EQ(pixelVon(Weiss), f.streifen);
    }
}

TEST_F(RouteSymbol, DrawStateThenEraseLeavesOnlyBackground)
{
    for (int16_t kind : {17, 18, 19})
        for (int16_t o : {0, 3, 6, 9})
            for (int16_t n : {1, 2, 3})
                for (int16_t s : {2, 3}) {
                    SCOPED_TRACE(testing::Message() << "kind " << kind << " o " << o << " n " << n << " s " << s);
                    leeren();
                    zeichne(kind, o, 0, n);
                    const Pixelmenge figur = gezeichnet();
                    zeichne(kind, o, s, n);
                    EXPECT_TRUE(enthaelt(figur, gezeichnet()));
                    // This holds for length 1 and for kind 19 too, where there is no stripe: the
                    // colour then comes from the inside of the disc.
                    EXPECT_FALSE(pixelVon(G().Farb_Tab(kind + 1, s)).empty());
                    // The erase gets the same length as the drawing, since that length determines
                    // how far the bar reaches.
                    zeichne(kind, o, 1, n);
                    EXPECT_TRUE(gezeichnet().empty());
                }
}

TEST_F(RouteSymbol, ReservedAndFreeReplaceEachOtherAndLeaveRimAndTrack)
{
    for (int16_t kind : {17, 18, 19})
        for (int16_t o : {0, 3, 6, 9}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " o " << o);
            leeren();
            zeichne(kind, o, 0, 3);
            // Rim, centre dot and the uncovered part of the bar. Run states may recolour only the
            // inside of the disc and the stripe, so this set must survive both changes.
            const Pixelmenge schwarz = pixelVon(Schwarz);
            zeichne(kind, o, 3, 3);
            EXPECT_TRUE(pixelVon(Gelb).empty());
            EXPECT_TRUE(pixelVon(Weiss).empty());
            EXPECT_EQ(pixelVon(Schwarz), schwarz);
            zeichne(kind, o, 2, 3);
            EXPECT_TRUE(pixelVon(Rot).empty());
            EXPECT_EQ(pixelVon(Schwarz), schwarz);
        }
}

TEST_F(RouteSymbol, LengthOneHasNoStripeInAnyState)
{
    // Kind 19 is left out because it has no track at any length. For the other two, length 1 means
    // zero stripe pieces, also when lengthening (state 6).
    for (int16_t kind : {17, 18})
        for (int16_t s : {0, 2, 3, 6}) {
            leeren();
            zeichne(kind, 3, s, 1);
            EXPECT_TRUE(pixelVon(Weiss).empty()) << kind << " " << s;
            EXPECT_TRUE(pixelVon(Rot).empty() || s == 3);
            if (s == 3) {
                // Reserved still paints the inside of the disc red, so red is allowed there;
                // outside it would be a stripe. The limit of 42 takes in (6, 2) with 40 and leaves
                // out (6, 3) with 45.
                for (const Pixel& p : pixelVon(Rot))
                    EXPECT_TRUE(inScheibe(p));
            }
        }
}

TEST_F(RouteSymbol, DiagonalStripeStartsOnTheMiddleLinesPerOrientation)
{
    struct Fall {
        int16_t orientation;
        int x, y;
    };
    // Three starts lie 10 pixels away on both axes; orientation 0 starts one row higher, at -11,
    // as the route elements do.
    for (Fall f : {Fall{0, -10, -11}, Fall{3, 10, -10}, Fall{6, 10, 10}, Fall{9, -10, 10}}) {
        SCOPED_TRACE(f.orientation);
        leeren();
        zeichne(18, f.orientation, 2, 2);
        auto probe = leeresBild();
        Gleis_Striche2(*probe, AX + f.x, AY + f.y, 2, f.orientation, Weiss);
        // Only white pixels are compared, not whole images, because state 2 also paints the yellow
        // inside of the disc.
        EXPECT_EQ(pixelVon(Weiss), pixelVon(*probe, Weiss));
    }
}

TEST_F(RouteSymbol, DiagonalLengthenAddsTheLastStepAndRedrawsTheFreePicture)
{
    zeichne(18, 9, 6, 3);
    auto probe = leeresBild();
    // The one stretch of track that lengthening to 3 adds, painted alone for comparison.
    Gleis_Striche(*probe, AX - 24, AY + 24, 4, 9, Schwarz);
    const Pixelmenge stueck = pixelVon(*probe, Schwarz);
    Pixelmenge ausserhalb;
    // Black inside the disc belongs to rim and centre dot, which state 6 redraws for kind 18, so
    // it is left out of the comparison.
    for (const Pixel& p : pixelVon(Schwarz))
        if (!inScheibe(p))
            ausserhalb.insert(p);
    // The free picture's stripe then runs over part of the added piece.
    EXPECT_TRUE(enthaelt(stueck, ausserhalb));
    // The stripe is painted after the track and hides some of its black pixels. Adding the white
    // set to both sides cancels that, so a pixel of the added piece has to be either black or
    // covered by the stripe.
    EXPECT_EQ(vereint(ausserhalb, pixelVon(Weiss)), vereint(stueck, pixelVon(Weiss)));
    EXPECT_EQ(farbe(3, 0), Gelb);
    EXPECT_EQ(farbe(0, 0), Schwarz);
    EXPECT_FALSE(pixelVon(Weiss).empty());
}

TEST_F(RouteSymbol, DiagonalShortenGivesTheSymbolOfTheNewLength)
{
    for (int16_t o : {0, 3, 6, 9}) {
        SCOPED_TRACE(o);
        leeren();
        zeichne(18, o, 0, 2);
        const QImage frisch = bild->image();
        leeren();
        zeichne(18, o, 0, 3);
        // State 5 takes the new length, not the old one: the symbol of length 3 must already be on
        // the picture and becomes one of length 2. Comparing images shows that neither remains of
        // the old end nor gaps are left.
        zeichne(18, o, 5, 2);
        EXPECT_EQ(bild->image(), frisch);
    }
}

TEST_F(RouteSymbol, StraightShortenErasesTheOldEndAndPaintsOverTheDisc)
{
    // Length 1: a bar of two steps (to 24) goes, one of one step (to 8) comes.
    zeichne(17, 0, 0, 2);
    // The length passed is the new one. The old bar reached 16 * 2 - 8 = 24 and the new one
    // reaches 16 * 1 - 8 = 8, so rows -24 to -9 must be background again.
    zeichne(17, 0, 5, 1);
    EXPECT_TRUE(enthaelt(pixelVon(Silber), rechteck(-2, -24, 1, -9)));
    EXPECT_EQ(farbe(-2, -8), Schwarz);
    EXPECT_EQ(farbe(1, -5), Schwarz);
    // The disc is not redrawn: the bar now shows inside it.
    EXPECT_EQ(farbe(0, -5), Schwarz);
    // The old stripe at 11 to 21 went with the old bar, and length 1 has none of its own.
    EXPECT_TRUE(pixelVon(Weiss).empty());
}

TEST_F(RouteSymbol, DiagonalShortenBelowTwoDrawsNothing)
{
    // Kind 17 can be shortened to 1, as the test above shows; for kind 18 the smallest new length
    // that draws is 2.
    zeichne(18, 6, 5, 1);
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(RouteSymbol, WithoutTrackAlwaysZeroesTheLengthAndDrawsTheDiscAlone)
{
    for (int16_t o : {0, 3, 6, 9})
        for (int16_t s = 0; s <= 6; ++s) {
            leeren();
            // zeichne returns state and variant as they stand after the call. The 5 passed in must
            // come back as 0, while the state comes back unchanged.
            const auto [state, variant] = zeichne(19, o, s, 5);
            EXPECT_EQ(variant, 0) << o << " " << s;
            EXPECT_EQ(state, s);
            for (const Pixel& p : gezeichnet()) {
                EXPECT_TRUE(inScheibe(p)) << o << " " << s;
            }
            // States 0, 2 and 3 paint the centre dot. State 1 erases, and for 4 to 6 the test only
            // demands that nothing lies outside the disc.
            if (s <= 3 && s != 1) {
                EXPECT_EQ(farbe(0, 0), Schwarz);
            }
        }
    // Also where the orientation draws nothing.
    EXPECT_EQ(zeichne(19, 1, 2, 5).second, 0);
}

TEST_F(RouteSymbol, UnknownStatesAndOrientationsDrawNothing)
{
    struct Fall {
        int16_t orientation;
        int16_t state;
    };
    for (int16_t kind : {17, 18, 19})
        for (Fall f : {Fall{0, 4}, Fall{1, 0}, Fall{2, 2}, Fall{12, 3}}) {
            zeichne(kind, f.orientation, f.state, 2);
            EXPECT_TRUE(gezeichnet().empty()) << kind << " " << f.orientation << " " << f.state;
        }
}

TEST_F(RouteSymbol, FreePictureUsesTheFactoryColoursOfItsRow)
{
    // Yellow inside and white stripe when free; red for both when reserved.
    zeichne(18, 3, 0, 2);
    EXPECT_EQ(farbe(3, 0), Gelb);
    EXPECT_FALSE(pixelVon(Weiss).empty());
    zeichne(18, 3, 3, 2);
    EXPECT_EQ(farbe(3, 0), Rot);
    // The second point is on the other side of the centre dot but still in the disc (9 + 4 = 13,
    // limit 42), so the red is not confined to one side.
    EXPECT_EQ(farbe(-3, 2), Rot);
}

} // namespace
} // namespace kvl::frame_test

namespace kvl::frame_test {
namespace {

TEST_F(RouteSymbol, LengthsUpToTwoThousandFortySevenDrawInEveryState)
{
    // Any overflow would go to the renderer's error box, which the scripted
    // port does not expect.
    for (int16_t kind : {17, 18})
        for (int16_t s : {0, 1, 2, 3, 5, 6})
            zeichne(kind, 9, s, 2047);
    // Must come before the answer is queued and 2048 is drawn, because that call does raise the
    // box. The limit is sharp: 16 * 2047 = 32752 fits into 16 bits, 16 * 2048 = 32768 does not.
    EXPECT_TRUE(port.asked().empty());
    port.answerMsgBox(vb::vbCancel);
    zeichne(17, 9, 0, 2048);
    EXPECT_EQ(port.unmet(), QString());
}

} // namespace
} // namespace kvl::frame_test
