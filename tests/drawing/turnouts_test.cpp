/*
 * Two layers are tested here: the figures of symbol kinds 5, 6 and 7, and Magn_Zeichnen, which
 * draws an accessory from its table record. The figure tests go through zeichne and compare pixel
 * sets. For the record tests setze fills entry N; some then look at the picture, others put a
 * recorder in place of a drawing hook and check the order and arguments of the calls. The last
 * test covers Magn_Teil_Laden, which copies one part of an accessory into that same record.
 */
#include "frame_support.h"

#include "kvl2001/drawing/accessory_drawing.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/drawing/track_strokes.h"

namespace kvl::frame_test {
namespace {

class AccessorySymbols : public DrawingTest {};

TEST_F(AccessorySymbols, GeneralAccessoryIsASteppedBodyWithALampField)
{
    // Three overlapping boxes make the steps: 4, 6 and 8 pixels wide and 17, 15 and 13 long. The
    // crosswise body has the same numbers with the axes swapped.
    const Pixelmenge laengsKoerper =
        vereint(vereint(rechteck(1, 8, -2, -8), rechteck(2, 7, -3, -7)), rechteck(-4, 6, 3, -6));
    const Pixelmenge querKoerper =
        vereint(vereint(rechteck(-8, 1, 8, -2), rechteck(-7, 2, 7, -3)), rechteck(-6, 3, 6, -4));
    for (int16_t o : {0, 3, 6, 9}) {
        SCOPED_TRACE(o);
        const bool laengs = o == 0 || o == 6;
        leeren();
        zeichne(5, o, 0);
        EXPECT_EQ(gezeichnet(), laengs ? laengsKoerper : querKoerper);
        EXPECT_EQ(pixelVon(Schwarz), laengs ? laengsKoerper : querKoerper);
        // On an empty picture a run state shows only the lamp field.
        leeren();
        zeichne(5, o, 2);
        // The lamp field lies wholly inside the body, so drawn over the symbol it replaces pixels
        // without enlarging the figure.
        EXPECT_EQ(pixelVon(Cyan), laengs ? rechteck(-2, 5, 1, -5) : rechteck(-5, 1, 5, -2));
        EXPECT_EQ(gezeichnet(), pixelVon(Cyan));
        // And state 1 after it takes everything away, lamp field included.
        zeichne(5, o, 1);
        EXPECT_TRUE(gezeichnet().empty());
    }
}

TEST_F(AccessorySymbols, StatesFourToSixAndOtherOrientationsDrawNothing)
{
    for (int16_t kind : {5, 6, 7}) {
        for (int16_t state : {4, 5, 6})
            zeichne(kind, 0, state);
        for (int16_t o : {1, 2, 12})
            for (int16_t state : {0, 2, 3})
                zeichne(kind, o, state);
    }
    // One check at the end is enough, since nothing clears the picture or draws state 1 in
    // between.
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(AccessorySymbols, SymbolLengthDoesNotMatter)
{
    for (int16_t kind : {5, 6, 7}) {
        leeren();
        G().Sym_Laenge = 1;
        zeichne(kind, 3, 0);
        const QImage eins = bild->image();
        leeren();
        G().Sym_Laenge = 2;
        zeichne(kind, 3, 0);
        EXPECT_EQ(bild->image(), eins);
    }
}

TEST_F(AccessorySymbols, TurnoutsAreAStraightWithABranchFromTheToe)
{
    struct Fall {
        int16_t kind, o;
        Pixelmenge gerade;
        int tx, ty;
        int16_t richtung;
    };
    // Kinds 6 and 7 have the same toe. The branch of kind 6 runs in the direction of the
    // orientation, that of kind 7 in the next one, with 0 following 9. The straight of kind 6 also
    // reaches one pixel further at the toe, 9 instead of 8.
    const Fall faelle[] = {
        {6, 0, rechteck(1, 9, -2, -8), 0, 8, 0},   {6, 3, rechteck(-9, 1, 8, -2), -8, 0, 3},
        {6, 6, rechteck(1, -9, -2, 8), 0, -8, 6},  {6, 9, rechteck(9, 1, -8, -2), 8, 0, 9},
        {7, 0, rechteck(1, 8, -2, -8), 0, 8, 3},   {7, 3, rechteck(-8, 1, 8, -2), -8, 0, 6},
        {7, 6, rechteck(1, -8, -2, 8), 0, -8, 9},  {7, 9, rechteck(8, 1, -8, -2), 8, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " orientation " << f.o);
        leeren();
        // The branch is drawn alone first, so that its pixels are known before the full symbol
        // covers the same place.
        Gleis_Striche(*bild, AX + f.tx, AY + f.ty, 4, f.richtung, Schwarz);
        const Pixelmenge zweig = gezeichnet();
        leeren();
        zeichne(f.kind, f.o, 0);
        EXPECT_EQ(gezeichnet(), vereint(f.gerade, zweig));
        // Straight set: branch in the wrong-position colour, straight over it.
        zeichne(f.kind, f.o, 2);
        // Every pixel of the straight is green, including those it shares with the branch, so the
        // straight must have been drawn last.
        EXPECT_EQ(pixelVon(Gruen), f.gerade);
        // Branch set: the straight in the wrong-position colour, the branch
        // over it, so the shared toe pixels show the branch colour.
        G().Farb_Tab(7, 5) = Magenta;
        zeichne(f.kind, f.o, 3);
        EXPECT_EQ(pixelVon(Rot), zweig);
        // Magenta is missing where the branch covers the straight. Adding the branch to both sides
        // compares the rest without listing the shared pixels.
        EXPECT_EQ(vereint(pixelVon(Magenta), zweig), vereint(f.gerade, zweig));
        // The next round starts again with black for the wrong position.
        G().Farb_Tab(7, 5) = Schwarz;
    }
}

TEST_F(AccessorySymbols, RightTurnoutTakesTheWrongPositionColourOfTheLeftOne)
{
    // Two different colours in rows 7 and 8 show which row is read. Changing slot 5 of row 8 has
    // no effect on the right turnout.
    G().Farb_Tab(8, 5) = Cyan;
    G().Farb_Tab(7, 5) = Magenta;
    zeichne(7, 0, 2);
    EXPECT_TRUE(pixelVon(Cyan).empty());
    EXPECT_FALSE(pixelVon(Magenta).empty());
}

class AccessoryDrawing : public DrawingTest {
protected:
    static constexpr int16_t N = 4;
    // Fills just these fields and leaves the rest of the entry as it was. The result refers to the
    // table entry itself, so a change made through it is seen by the next drawing call.
    Mag_Satz& setze(int16_t art, int16_t richtung, int16_t grund, int16_t stellung)
    {
        Mag_Satz& m = G().Mag_Tab(N);
        m.X = AX;
        m.Y = AY;
        m.Art = art;
        m.Richtung = richtung;
        m.Grundstellung = grund;
        m.Stellung = stellung;
        return m;
    }
    struct Aufruf {
        int16_t kind, orientation, state, variant;
        int32_t x, y;
    };
    // Records every call of the hook.
    void merkeHaken(std::function<Figur_Schritt>& haken)
    {
        haken = [this](vb::PictureBox&, int32_t& x, int32_t& y, int16_t& k, int16_t& o, int16_t& s, int16_t& v) {
            aufrufe.push_back({k, o, s, v, x, y});
        };
    }
    std::vector<Aufruf> aufrufe;
};

TEST_F(AccessoryDrawing, IgnoresBadNumbersStatesAndKinds)
{
    setze(6, 0, 2, 2);
    struct Fall {
        int16_t n, state, art;
    };
    // In turn these are two states that must be ignored, two numbers below the first entry, and
    // four kinds that are not drawn this way. A number just above MaxMag follows after the loop.
    for (Fall f : {Fall{N, 5, 6}, Fall{N, 1, 6}, Fall{0, 2, 6}, Fall{-1, 2, 6}, Fall{N, 2, 27}, Fall{N, 2, 28},
                   Fall{N, 2, 4}, Fall{N, 2, 15}}) {
        G().Mag_Tab(N).Art = f.art;
        int16_t n = f.n, s = f.state;
        Magn_Zeichnen(n, s);
    }
    int16_t n = static_cast<int16_t>(G().MaxMag + 1), s = 2;
    Magn_Zeichnen(n, s);
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(AccessoryDrawing, DrawsTheStateAndKeepsTheTransferPosition)
{
    auto& g = G();
    setze(6, 0, 2, 2);
    // Odd values in the transfer fields show whether they are saved and restored around the
    // drawing. Code that is in the middle of placing a symbol can then redraw an accessory without
    // losing its own data.
    g.Sym_X = 1;
    g.Sym_Y = 2;
    g.Sym_Art = 3;
    g.Sym_Richtung = 9;
    int16_t n = N, s = 3;
    Magn_Zeichnen(n, s);
    // Nine diagonal steps up and left from the toe (0, 8) lead to (-9, -1), a point of the branch.
    EXPECT_EQ(farbe(-9, -1), Rot);
    EXPECT_EQ(g.Sym_X, 1);
    EXPECT_EQ(g.Sym_Y, 2);
    EXPECT_EQ(g.Sym_Art, 3);
    EXPECT_EQ(g.Sym_Richtung, 9);
    // State and variant are not restored; they keep the values of the last drawing.
    EXPECT_EQ(ZG().Sym_Zustand, 3);
    EXPECT_EQ(ZG().Sym_Variante, 0);
}

TEST_F(AccessoryDrawing, InvertedLeftTurnoutShowsTheOtherFigureInTheStateColours)
{
    // A negative basic position marks the accessory as inverted. State 2 is then drawn with the
    // figure of state 3 but keeps its own colour, and the caller's s stays 2.
    setze(6, 0, -3, 2);
    int16_t n = N, s = 2;
    Magn_Zeichnen(n, s);
    EXPECT_EQ(ZG().Sym_Variante, -2);
    EXPECT_EQ(ZG().Sym_Zustand, 3);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(farbe(-9, -1), Gruen);  // branch, in the straight-set colour
    EXPECT_EQ(farbe(0, -6), Schwarz); // straight, wrong position
}

TEST_F(AccessoryDrawing, DirectionArrowTurnsByItsPosition)
{
    merkeHaken(drawingHooks().Richtungspfeil_Zeichnen);
    struct Fall {
        const char* was;
        int16_t richtung, grund, state;
        int16_t geloescht, gezeichnet;
    };
    // The arrow points along its orientation when the state equals the absolute basic position,
    // otherwise the opposite way, and a negative sign turns the result round. With orientation 3
    // and basic position -2, state 2 matches, but the sign turns 3 into 9. The opposite of 0 is 6,
    // of 3 it is 9.
    const Fall faelle[] = {
        {"basic position points along o", 3, 2, 2, 9, 3},
        {"other position points the other way", 3, 2, 3, 3, 9},
        {"inverted: basic position at its absolute value, pointing the other way", 3, -2, 2, 3, 9},
        {"inverted, other position", 3, -2, 3, 9, 3},
        {"orientation 0", 0, 3, 3, 6, 0},
        {"odd orientation has 0 as its opposite", 1, 2, 3, 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        aufrufe.clear();
        setze(14, f.richtung, f.grund, 2);
        int16_t n = N, s = f.state;
        Magn_Zeichnen(n, s);
        // The three calls must come in this order: erase the arrow pointing the other way, draw
        // the plain symbol, then draw the state over it. Erasing later would damage the new arrow.
        ASSERT_EQ(aufrufe.size(), 3u);
        EXPECT_EQ(aufrufe[0].state, 1);
        EXPECT_EQ(aufrufe[0].orientation, f.geloescht);
        EXPECT_EQ(aufrufe[1].state, 0);
        EXPECT_EQ(aufrufe[1].orientation, f.gezeichnet);
        EXPECT_EQ(aufrufe[2].state, f.state);
        EXPECT_EQ(aufrufe[2].orientation, f.gezeichnet);
        for (const Aufruf& a : aufrufe) {
            EXPECT_EQ(a.kind, 14);
            EXPECT_EQ(a.x, AX);
        }
    }
}

TEST_F(AccessoryDrawing, CompanionShowsTheRecordsCurrentPosition)
{
    merkeHaken(drawingHooks().Signal_Zeichnen);
    setze(10, 3, 2, 2);
    VS_Satz& vs = G().VS_Tab(N);
    vs.Art = 13;
    vs.X = 11;
    vs.Y = 22;
    vs.Richtung = 6;
    int16_t n = N, s = 3;
    Magn_Zeichnen(n, s);
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].kind, 10);
    EXPECT_EQ(aufrufe[0].state, 3);
    EXPECT_EQ(aufrufe[1].kind, 13);
    // The companion is drawn second and takes its state from the record's Stellung, 2, not from
    // the 3 passed in. A caller that wants both to show the new position has to store it in the
    // record first.
    EXPECT_EQ(aufrufe[1].state, 2);
    EXPECT_EQ(aufrufe[1].variant, 0);
    // Place and orientation come from the companion's own record, which has the same number as the
    // accessory.
    EXPECT_EQ(aufrufe[1].orientation, 6);
    EXPECT_EQ(aufrufe[1].x, 11);
    EXPECT_EQ(aufrufe[1].y, 22);
    // Without a companion record only the accessory.
    aufrufe.clear();
    // Kind 0 marks the entry as having no companion.
    vs.Art = 0;
    Magn_Zeichnen(n, s);
    EXPECT_EQ(aufrufe.size(), 1u);
}

TEST_F(AccessoryDrawing, LoadsAPartIntoTheAccessoryRecord)
{
    auto& g = G();
    // Each accessory has two neighbouring part entries, at 2N - 1 and 2N. For N = 4 these are 7
    // and 8.
    Mag_Teil_Satz& erster = g.Mag_Teil_Tab(2 * N - 1);
    erster = {};
    erster.X = 100;
    erster.Y = 200;
    erster.Typ = 36;
    erster.Art = 5;
    erster.Richtung = 9;
    erster.Grundstellung = 3;
    erster.Stellung = 2;
    erster.Schaltdauer = 250;
    erster.KoppelMag = 77;
    erster.Code = QStringLiteral("ME1");
    erster.Bemerkung = QStringLiteral("Lampe rot");
    g.Mag_Teil_Tab(2 * N).Code = QStringLiteral("XX ");
    Mag_Satz& m = setze(5, 0, 2, 4);
    m.KoppelMag = 5;

    int16_t n = N, teil = 3, gefunden = 0;
    Magn_Teil_Laden(n, teil, gefunden);
    // -1 is Visual Basic's True and 0 its False, so compare with 0 and not with 1.
    EXPECT_EQ(gefunden, -1);
    EXPECT_EQ(teil, 3);
    EXPECT_EQ(m.X, 100);
    EXPECT_EQ(m.Y, 200);
    EXPECT_EQ(m.Typ, 36);
    EXPECT_EQ(m.Art, 5);
    EXPECT_EQ(m.Richtung, 9);
    EXPECT_EQ(m.Grundstellung, 3);
    // The position ends as 3, neither the part's own 2 nor the 4 that was in the record before.
    EXPECT_EQ(m.Stellung, 3);
    EXPECT_EQ(m.Schaltdauer, 250);
    EXPECT_EQ(m.Code, QStringLiteral("ME1"));
    EXPECT_EQ(m.Bemerkung, QStringLiteral("Lampe rot"));
    // The coupling is the one field here that is not taken over: the record keeps its 5, although
    // the part holds 77.
    EXPECT_EQ(m.KoppelMag, 5);

    // The second part is not in use: nothing changes.
    const Mag_Satz vorher = m;
    teil = 2;
    // The odd start value proves that the routine writes the result in the failing case as well.
    gefunden = 7;
    Magn_Teil_Laden(n, teil, gefunden);
    EXPECT_EQ(gefunden, 0);
    EXPECT_EQ(teil, 2);
    EXPECT_EQ(m, vorher);
}

} // namespace
} // namespace kvl::frame_test
