/*
 * Covers the diagonal strokes that other symbols are built from, and the plain tracks of kinds 0,
 * 1 and 2. The stroke tests call Gleis_Striche and Gleis_Striche2 directly and compare the result
 * with line tables kept in the fixture. The track tests go through zeichne, which takes the length
 * from Sym_Laenge and writes a changed length back there. Both groups also check the limit of
 * 16-bit lengths, which surfaces as an exception from the strokes but as a message box when
 * drawing through zeichne.
 */
#include "frame_support.h"

#include "kvl2001/drawing/track_strokes.h"

namespace kvl::frame_test {
namespace {

class TrackStrokes : public DrawingTest {
protected:
    // The six lines of a direction as its table gives them, n = 4 x length.
    static std::vector<Pixelmenge> linien(int16_t richtung, int n)
    {
        struct L {
            int ax, ay, bx, by;
        };
        // Each entry holds the start and end of a line as offsets from the anchor. The four tables
        // are not rotations of one another: directions 0 and 6 both begin with (1, -2), yet run
        // opposite ways. A change to one must therefore not simply be turned and copied to the
        // others.
        std::vector<L> l;
        switch (richtung) {
        case 0:
            l = {{1, -2, -n, -n - 3}, {1, -1, -n, -n - 2}, {1, 0, -n - 1, -n - 2},
                 {1, 1, -n - 2, -n - 2}, {0, 1, -n - 2, -n - 1}, {-1, 1, -n - 2, -n}};
            break;
        case 3:
            l = {{-2, -1, n, -n - 3}, {-2, 0, n, -n - 2}, {-2, 1, n + 1, -n - 2},
                 {-1, 1, n + 1, -n - 1}, {0, 1, n + 1, -n}, {1, 1, n + 2, -n}};
            break;
        case 6:
            l = {{1, -2, n + 2, n - 1}, {0, -2, n + 2, n}, {-1, -2, n + 2, n + 1},
                 {-1, -1, n + 1, n + 1}, {-1, 0, n, n + 1}, {-1, 1, n, n + 2}};
            break;
        default:
            l = {{-1, -2, -n - 3, n}, {-1, -1, -n - 2, n}, {0, -1, -n - 2, n + 1},
                 {1, -1, -n - 2, n + 2}, {1, 0, -n - 1, n + 2}, {1, 1, -n, n + 2}};
            break;
        }
        std::vector<Pixelmenge> mengen;
        for (const L& x : l)
            mengen.push_back(linie(x.ax, x.ay, x.bx, x.by));
        return mengen;
    }
    // erste and letzte count from 1 and are both included, so 2 to 5 means four lines. The
    // subtraction below turns the number into a vector index.
    static Pixelmenge linienVon(int16_t richtung, int n, int erste, int letzte)
    {
        const auto l = linien(richtung, n);
        Pixelmenge set;
        for (int i = erste; i <= letzte; ++i)
            set = vereint(set, l[static_cast<size_t>(i - 1)]);
        return set;
    }
};

TEST_F(TrackStrokes, DrawTheSixOrFourLinesOfEachDirection)
{
    for (int16_t richtung : {0, 3, 6, 9}) {
        for (int16_t laenge : {1, 2, 4}) {
            SCOPED_TRACE(testing::Message() << "direction " << richtung << " length " << laenge);
            leeren();
            // The width set here must be gone afterwards. The strokes do not put the caller's pen
            // back but leave it at 1, so a caller that needs another width has to set it again.
            bild->setDrawWidth(4);
            Gleis_Striche(*bild, AX, AY, laenge, richtung, Rot);
            EXPECT_EQ(pixelVon(Rot), linienVon(richtung, 4 * laenge, 1, 6));
            EXPECT_EQ(bild->drawWidth(), 1);
            leeren();
            bild->setDrawWidth(3);
            Gleis_Striche2(*bild, AX, AY, laenge, richtung, Rot);
            // The narrower stroke has four of the six lines: 3 to 6 for direction 0, but 2 to 5
            // for the other three. Direction 0 therefore lies off the middle of the wide stroke.
            EXPECT_EQ(pixelVon(Rot), richtung == 0 ? linienVon(0, 4 * laenge, 3, 6)
                                                   : linienVon(richtung, 4 * laenge, 2, 5));
            EXPECT_EQ(bild->drawWidth(), 1);
        }
    }
}

TEST_F(TrackStrokes, LineFourOfDirectionZeroRunsToItsEndPoint)
{
    Gleis_Striche(*bild, AX, AY, 4, 0, Rot);
    // Line 4 from (x+1, y+1) to (x-18, y-18), its end point left out.
    EXPECT_TRUE(enthaelt(pixelVon(Rot), linie(1, 1, -18, -18)));
    // The last pixel is (-17, -17), one short of the end point, because a line leaves its end
    // point out.
    EXPECT_EQ(farbe(-17, -17), Rot);
    // Six neighbouring diagonals: x - y from -2 to 3 around the start.
    for (const auto& [dx, dy] : pixelVon(Rot))
        EXPECT_TRUE(dx - dy >= -2 && dx - dy <= 3) << dx << "," << dy;
}

TEST_F(TrackStrokes, OtherDirectionsDrawNothingButSetPenWidthOne)
{
    for (int16_t richtung : {1, 12, -3}) {
        bild->setDrawWidth(5);
        // An unknown direction is not an error. It draws nothing, but the pen width is still
        // changed to 1.
        Gleis_Striche(*bild, AX, AY, 4, richtung, Rot);
        EXPECT_EQ(bild->drawWidth(), 1);
        bild->setDrawWidth(5);
        Gleis_Striche2(*bild, AX, AY, 4, richtung, Rot);
        EXPECT_EQ(bild->drawWidth(), 1);
    }
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(TrackStrokes, LengthBeyondSixteenBitsOverflows)
{
    // The length is multiplied by 4 in 16 bits. 8192 gives 32768, one more than the largest value;
    // 8191 gives 32764, and even the 2 added for direction 6 still fits.
    EXPECT_THROW(Gleis_Striche(*bild, AX, AY, 8192, 0, Rot), vb::VbError);
    EXPECT_NO_THROW(Gleis_Striche(*bild, AX, AY, 8191, 6, Rot));
}

class PlainTracks : public DrawingTest {};

TEST_F(PlainTracks, StraightTrackIsABarOfEightPixelsPerCellInTheTrackBand)
{
    struct Fall {
        int16_t orientation, laenge;
        Pixelmenge pixel;
    };
    // The bar starts at the anchor and runs up, right, down or left for orientations 0, 3, 6 and
    // 9. Across that it always covers offsets -2 to 1. Orientation 9 with length 3 reaches x =
    // -24.
    const Fall faelle[] = {
        {0, 1, rechteck(1, 0, -2, -8)},  {3, 2, rechteck(0, 1, 16, -2)},
        {6, 1, rechteck(1, 0, -2, 8)},   {9, 3, rechteck(0, 1, -24, -2)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.orientation);
        leeren();
        G().Sym_Laenge = f.laenge;
        zeichne(0, f.orientation, 0);
        EXPECT_EQ(pixelVon(Schwarz), f.pixel);
        EXPECT_EQ(gezeichnet(), f.pixel);
    }
}

TEST_F(PlainTracks, DiagonalTrackIsOneStrokeOfItsLength)
{
    for (int16_t orientation : {0, 3, 6, 9}) {
        leeren();
        G().Sym_Laenge = 4;
        zeichne(1, orientation, 0);
        const Pixelmenge figur = gezeichnet();
        leeren();
        // The expected figure comes from the stroke routine itself, whose pixels are checked by
        // the tests above.
        Gleis_Striche(*bild, AX, AY, 4, orientation, Schwarz);
        EXPECT_EQ(gezeichnet(), figur);
    }
}

TEST_F(PlainTracks, CrossingGivesTheFourCombinationsOfBarAndDiagonal)
{
    struct Fall {
        int16_t orientation;
        Pixelmenge balken;
        int sx, sy;
        int16_t richtung;
    };
    // The stroke starts at a corner 8 pixels from the anchor in both axes, so that it passes
    // through the middle of the bar. Orientations 0 and 9 use the same diagonal, 3 and 6 the
    // opposite one, drawn from different ends.
    const Fall faelle[] = {
        {0, rechteck(1, 8, -2, -8), 8, 8, 0},
        {3, rechteck(-8, 1, 8, -2), -8, 8, 3},
        {6, rechteck(1, -8, -2, 8), 8, -8, 9},
        {9, rechteck(8, 1, -8, -2), 8, 8, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.orientation);
        leeren();
        Gleis_Striche(*bild, AX + f.sx, AY + f.sy, 4, f.richtung, Schwarz);
        const Pixelmenge strich = gezeichnet();
        leeren();
        G().Sym_Laenge = 77; // not read
        zeichne(2, f.orientation, 0);
        EXPECT_EQ(gezeichnet(), vereint(f.balken, strich));
    }
}

TEST_F(PlainTracks, ShortenAndLengthenResizeAndLeaveTheNewLength)
{
    struct Fall {
        const char* was;
        int16_t kind, orientation, state, laenge, neu;
        bool gezeichnet;
    };
    // State 5 shortens and state 6 lengthens. A straight changes by 1 and stops at 1, a diagonal
    // changes by 2 and stops at 2. At the minimum nothing is drawn and the length stays. Crossings
    // ignore both states, and plain tracks ignore the position states 2 and 4.
    const Fall faelle[] = {
        {"straight at 1 stays", 0, 0, 5, 1, 1, false},   {"straight at 1 stays, 9", 0, 9, 5, 1, 1, false},
        {"diagonal at 2 stays", 1, 3, 5, 2, 2, false},   {"diagonal at 2 stays, 6", 1, 6, 5, 2, 2, false},
        {"straight 3 to 2", 0, 0, 5, 3, 2, true},        {"diagonal 4 to 2", 1, 6, 5, 4, 2, true},
        {"straight 2 to 3", 0, 9, 6, 2, 3, true},        {"diagonal 2 to 4", 1, 0, 6, 2, 4, true},
        {"crossing ignores 5", 2, 0, 5, 3, 3, false},    {"crossing ignores 6", 2, 3, 6, 3, 3, false},
        {"straight ignores 2", 0, 0, 2, 3, 3, false},    {"diagonal ignores 4", 1, 0, 4, 3, 3, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        leeren();
        G().Sym_Laenge = f.laenge;
        zeichne(f.kind, f.orientation, f.state);
        EXPECT_EQ(G().Sym_Laenge, f.neu);
        EXPECT_EQ(!gezeichnet().empty(), f.gezeichnet);
        // Cases that draw nothing have no resized figure to compare.
        if (!f.gezeichnet)
            continue;
        // The resized figure is the state-0 figure of the new length.
        const QImage nachher = bild->image();
        leeren();
        // Sym_Laenge already holds the new length at this point, which is why state 0 gives the
        // right figure for comparison.
        zeichne(f.kind, f.orientation, 0);
        EXPECT_EQ(bild->image(), nachher);
    }
}

TEST_F(PlainTracks, ShortenErasesTheOldBarFirstAndLengthenErasesNothing)
{
    // Over a longer bar in another colour, state 5 clears the old bar.
    G().Sym_Laenge = 3;
    // The red box has exactly the shape of the old bar of length 3, 24 pixels long. The new bar is
    // 16 long, so red would remain at the far end unless the old one is cleared first.
    bild->line(AX - 2, AY, AX + 1, AY - 24, Rot, vb::LineForm::BF);
    zeichne(0, 0, 5);
    EXPECT_EQ(pixelVon(Schwarz), rechteck(1, 0, -2, -16));
    EXPECT_TRUE(pixelVon(Rot).empty());
    // State 6 draws the longer bar over whatever is there.
    leeren();
    G().Sym_Laenge = 2;
    // This line lies to the right of the anchor, while the new bar runs left to -24. It has 5
    // pixels and not 6, since its end point is left out.
    bild->line(AX + 5, AY, AX + 5, AY - 5, Rot);
    zeichne(0, 9, 6);
    EXPECT_EQ(pixelVon(Schwarz), rechteck(0, 1, -24, -2));
    EXPECT_EQ(pixelVon(Rot).size(), 5u);
}

TEST_F(PlainTracks, LengthsBeyondSixteenBitsGoToTheTrap)
{
    struct Fall {
        int16_t kind, state, laenge;
    };
    // Each case reaches 32768, one above the 16-bit limit: 4096 x 8 for a straight, 8192 x 4 for a
    // diagonal, and 32767 + 1 when lengthening.
    for (Fall f : {Fall{0, 0, 4096}, Fall{1, 0, 8192}, Fall{0, 6, 32767}}) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " length " << f.laenge);
        G().Sym_Laenge = f.laenge;
        // The answer has to be ready before drawing, because the error is reported by a message
        // box from within the call and does not reach the test as an exception.
        port.answerMsgBox(vb::vbCancel);
        zeichne(f.kind, 0, f.state);
        EXPECT_EQ(port.last().prompt, QStringLiteral("Überlauf (6)\r\nZeichnen Symbol"));
    }
    // 4095 x 8 is 32760 and still fits. Most of the bar lies far outside the picture, so one pixel
    // near its start is checked.
    G().Sym_Laenge = 4095;
    zeichne(0, 6, 0);
    EXPECT_EQ(farbe(-2, 32), Schwarz);
}

} // namespace
} // namespace kvl::frame_test
