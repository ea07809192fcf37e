/*
 * Checks how a symbol being placed is snapped to the grid, erased and turned, by comparing the
 * pixels around an anchor. A test fills the shared state behind G(), ZG() and PZ() by hand, draws
 * the symbol, calls Sym_Radieren or Sym_Drehen, and then looks at both the picture and the state
 * left behind. Turning builds on erasing, so what an erase resets, such as the lengths, matters to
 * the turning tests as well. Because this state outlives a single test, the fixture resets the
 * placing state before and after each one.
 */
#include "frame_support.h"

#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/signals/connect_signals.h"
#include "kvl2001/drawing/special_symbols.h"
#include "platform/vb_error.h"

namespace kvl::frame_test {
namespace {

class Placing : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        resetPlatzierZustand();
        connectTurnoutAndArrowFigures();
        connectSignalRenderer();
        auto& g = G();
        // These are the largest positions Raster_Fang may return; the capped cases in the snapping
        // test expect exactly these values.
        g.Raster_Breite = Breite - 4;
        g.Raster_Hoehe = Hoehe - 4;
        // The anchor is stored twice, in G() and in ZG(), and both must agree with AX, AY, because
        // the pixel checks are relative to that point.
        g.Sym_X = AX;
        g.Sym_Y = AY;
        ZG().Sym_PosX = AX;
        ZG().Sym_PosY = AY;
        // No labels: the erase tests look at the symbols alone.
        g.Anz_MagNr = 0;
        g.Anz_KontNr = 0;
    }
    void TearDown() override
    {
        resetPlatzierZustand();
        DrawingTest::TearDown();
    }
    std::pair<int32_t, int32_t> fang(float x, float y)
    {
        // No case expects -999, so a coordinate that Raster_Fang failed to write would show up.
        int32_t sx = -999, sy = -999;
        Raster_Fang(x, y, sx, sy);
        return {sx, sy};
    }
    QString status() const { return frmKVL().sevKVLBez.caption(); }
};

TEST_F(Placing, RasterFangSnapsToTheGrid)
{
    struct Fall {
        float x, y;
        int16_t suchArt;
        int32_t sx, sy;
    };
    // The expected values fit adding half a step and then cutting towards zero. For step 8, 4.0 +
    // 4 = 8 gives 8 while 3.9 stays at 0, and -5 + 4 = -1 gives 0, not -8. For step 4, 13.9 + 2 =
    // 15.9 gives 12.
    const Fall faelle[] = {
        {3.9f, 3.9f, 0, 0, 0},     {4.0f, 4.0f, 0, 8, 8},      {11.99f, 12.0f, 0, 8, 16},
        {12.0f, 20.0f, 0, 16, 24}, {-5.0f, -5.0f, 0, 0, 0},    {-12.0f, -12.0f, 0, -8, -8},
        {-3.0f, -20.0f, 0, 0, -16},
        // The special-symbol palette entry snaps y to 4, x still to 8.
        {3.9f, 1.9f, 30, 0, 0},    {4.0f, 2.0f, 30, 8, 4},     {11.0f, 6.0f, 30, 8, 8},
        {20.0f, 13.9f, 30, 24, 12},
        // Capped at the grid's largest position, also off the grid.
        {200.0f, 20.0f, 0, Breite - 4, 24}, {20.0f, 500.0f, 0, 24, Hoehe - 4},
        {135.0f, 135.0f, 30, Breite - 4, Hoehe - 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << ", " << f.y << " kind " << f.suchArt);
        // Set for each case, since kind 30 changes the vertical step and would otherwise carry
        // over to the next one.
        PZ().Such_Art = f.suchArt;
        EXPECT_EQ(fang(f.x, f.y), std::make_pair(f.sx, f.sy));
    }
}

TEST_F(Placing, RasterFangOverflowsBeyondSixteenBits)
{
    // The limits are raised far beyond 16 bits so that the cap does not keep the results small.
    G().Raster_Breite = 100000;
    G().Raster_Hoehe = 100000;
    EXPECT_EQ(fang(32760.0f, 0.0f).first, 32760);
    // 32760 is the last multiple of 8 within 16 bits. 32764 would snap to 32768, one more than
    // 32767, and must raise error 6, Visual Basic's "Overflow".
    for (float x : {32764.0f, 40000.0f, -300000.0f}) {
        SCOPED_TRACE(x);
        try {
            fang(x, 0.0f);
            ADD_FAILURE() << "no overflow";
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
}

TEST_F(Placing, SymRadierenErasesEveryKindAndResetsTheLengths)
{
    auto& g = G();
    struct Fall {
        int16_t kind, richtung, laenge;
    };
    const Fall faelle[] = {{0, 3, 3}, {1, 6, 4}, {2, 0, 1}, {3, 9, 2}, {4, 3, 3}, {5, 0, 1}, {6, 3, 1}, {7, 6, 1},
                           {8, 9, 1}, {9, 0, 1}, {10, 3, 1}, {12, 6, 1}, {13, 9, 1}, {14, 0, 1}, {17, 3, 2},
                           {18, 6, 3}, {21, 9, 2}, {22, 0, 2}, {28, 0, 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind);
        leeren();
        g.Sym_Richtung = f.richtung;
        g.Sym_Laenge = f.laenge;
        int16_t art = f.kind, state = 0, variante = f.laenge;
        int32_t x = AX, y = AY;
        Sym_Zeichnen(*bild, x, y, art, g.Sym_Richtung, state, variante);
        // Without this check a symbol that was never drawn would pass as erased.
        ASSERT_FALSE(gezeichnet().empty());
        g.Sym_Laenge = f.laenge;
        // All three lengths get the drawn length, so the erase finds it whichever one the kind
        // goes by. With a shorter one, part of the symbol would remain.
        ZG().Kont_Laenge = f.laenge;
        ZG().FSt_Laenge = f.laenge;
        Sym_Radieren(f.kind);
        EXPECT_TRUE(gezeichnet().empty());
        // All three lengths fall back to 1 whatever the kind, not just the one that belongs to it.
        EXPECT_EQ(g.Sym_Laenge, 1);
        EXPECT_EQ(ZG().Kont_Laenge, 1);
        EXPECT_EQ(ZG().FSt_Laenge, 1);
    }
}

TEST_F(Placing, SymRadierenOfRoundAndBoxedSymbolsLeavesTheirSettings)
{
    auto& g = G();
    const uint32_t bg = g.Farb_Tab(0, 0);
    // Turntable: a background box from (x-38, y-38) to (x+38, y+38), then
    // black no-fill. The frame of black left around it shows its extent.
    bild->line(AX - 45, AY - 45, AX + 45, AY + 45, Schwarz, vb::LineForm::BF);
    Sym_Radieren(26);
    for (const Pixel& p : rechteck(-38, -38, 38, 38))
        ASSERT_EQ(farbe(p.first, p.second), Silber) << p.first << "," << p.second;
    // These points lie 3 pixels outside the box, so an erase that reached too far would be
    // noticed.
    for (const Pixel& p : {Pixel{-41, 0}, Pixel{41, 0}, Pixel{0, -41}, Pixel{0, 41}})
        EXPECT_EQ(farbe(p.first, p.second), Schwarz) << p.first << "," << p.second;
    EXPECT_EQ(bild->drawWidth(), 2);
    EXPECT_EQ(bild->fillColor(), 0u);
    EXPECT_EQ(bild->fillStyle(), vb::vbFSTransparent);

    // Counter: the box from (x-24, y-17) to (x+24, y+8).
    leeren();
    bild->line(AX - 30, AY - 25, AX + 30, AY + 15, Schwarz, vb::LineForm::BF);
    Sym_Radieren(27);
    for (const Pixel& p : rechteck(-24, -17, 24, 8))
        ASSERT_EQ(farbe(p.first, p.second), Silber) << p.first << "," << p.second;
    for (const Pixel& p : {Pixel{-27, -17}, Pixel{27, 8}, Pixel{0, -20}, Pixel{0, 11}})
        EXPECT_EQ(farbe(p.first, p.second), Schwarz) << p.first << "," << p.second;
    // Unlike the turntable, the counter leaves a solid fill in the background colour behind.
    EXPECT_EQ(bild->fillStyle(), vb::vbFSSolid);
    EXPECT_EQ(bild->fillColor(), bg);

    // Sound: a background disc of radius 8.
    leeren();
    bild->line(AX - 12, AY - 12, AX + 12, AY + 12, Schwarz, vb::LineForm::BF);
    Sym_Radieren(25);
    EXPECT_EQ(farbe(0, 0), Silber);
    // The disc has to reach 8 and must not reach 10; the pixel at 9 is left open.
    EXPECT_EQ(farbe(8, 0), Silber);
    EXPECT_EQ(farbe(10, 0), Schwarz);
    EXPECT_EQ(bild->foreColor(), bg);
    EXPECT_EQ(bild->drawWidth(), 1);
}

TEST_F(Placing, SymRadierenErasesTheSpecialSymbolBeingPlaced)
{
    for (int16_t art : {31, 33, 36, 38, 39, 41}) {
        SCOPED_TRACE(art);
        // A reference, so the assignment below fills the shared record that Sym_Radieren reads,
        // not a local copy.
        SonderZ_Daten& s = PZ().SonderZ_Satz;
        s = SonderZ_Daten{art, 12, 3, 2, 2, QString()};
        SonderZ_Ziel ziel = SonderZ_Diagramm();
        SonderZ_Zeichnen(ziel, s.Art, Palettenfarbe(12), s.Richtung, s.Groesse, s.Breite, s.Text);
        ASSERT_FALSE(gezeichnet().empty());
        // The palette entry's kind (30) is enough: the record names the figure.
        Sym_Radieren(30);
        EXPECT_TRUE(gezeichnet().empty());
    }
}

TEST_F(Placing, SymRadierenDrawsNothingForKindsWithoutPicture)
{
    for (int16_t kind : {20, 24, 29, -1, 43, 100}) {
        SCOPED_TRACE(kind);
        // On a black area even a stray stroke in the background colour would show. The last kinds
        // lie outside the range of known symbols, and the lengths must be reset for them too.
        bild->line(AX - 30, AY - 30, AX + 30, AY + 30, Schwarz, vb::LineForm::BF);
        G().Sym_Laenge = 5;
        ZG().Kont_Laenge = 5;
        ZG().FSt_Laenge = 5;
        Sym_Radieren(kind);
        EXPECT_EQ(pixelVon(Schwarz), rechteck(-30, -30, 30, 30));
        EXPECT_EQ(G().Sym_Laenge, 1);
        EXPECT_EQ(ZG().Kont_Laenge, 1);
        EXPECT_EQ(ZG().FSt_Laenge, 1);
    }
}

TEST_F(Placing, SymRadierenErasesTheNumberLabelToo)
{
    auto& g = G();
    // The fixture switches these numbers off; they have to be on for a label to be printed and
    // erased.
    g.Anz_MagNr = -1;
    g.Sym_Richtung = 3;
    // The erase is given only the kind, so the label's number comes from here and must match the
    // one printed below.
    PZ().Such_Nr = 17;
    int16_t art = 7, richtung = 3, modus = 0, nr = 17, state = 0, variante = 0;
    int32_t x = AX, y = AY;
    Sym_Zeichnen(*bild, x, y, art, richtung, state, variante);
    Magn_Beschriftung(*bild, art, richtung, modus, nr, x, y);
    ASSERT_FALSE(pixelVon(G().Farb_Tab(0, 3)).empty());
    Sym_Radieren(7);
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(Placing, SymDrehenTurnsTheDirectionArrow)
{
    auto& g = G();
    g.Aufbau_Art = 14;
    g.Sym_Richtung = 3;
    g.Palette_Index = 57;
    ZG().Sym_Zustand = 2;
    zeichne(14, 6, 0);
    // The expected picture is taken first and cleared, so that the turn starts from the old arrow
    // alone.
    const Pixelmenge unten = gezeichnet();
    leeren();
    zeichne(14, 3, 0);
    Sym_Drehen();
    EXPECT_EQ(g.Sym_Richtung, 6);
    EXPECT_EQ(g.Palette_Index, 58);
    EXPECT_EQ(ZG().Sym_Zustand, 0);
    EXPECT_EQ(pixelVon(Schwarz), unten);
    // Together with the line above this shows that nothing of the old arrow is left and that no
    // other colour was added.
    EXPECT_EQ(gezeichnet(), unten);
    EXPECT_EQ(status(), QString::fromUtf8("gewählt: Richtungspfeil (nach unten)"));
}

TEST_F(Placing, SymDrehenFromLeftComesBackUpWithinTheButtonGroup)
{
    auto& g = G();
    g.Aufbau_Art = 8;
    g.Sym_Richtung = 9;
    g.Palette_Index = 43;
    zeichne(8, 9, 0);
    Sym_Drehen();
    EXPECT_EQ(g.Sym_Richtung, 0);
    // Directions run 0, 3, 6, 9, and each turn moves one button on. From 9 the direction wraps to
    // 0, so the index goes back by 3, from 43 to 40, instead of on to 44.
    EXPECT_EQ(g.Palette_Index, 40);
    const Pixelmenge oben = gezeichnet();
    leeren();
    zeichne(8, 0, 0);
    EXPECT_EQ(oben, gezeichnet());
    EXPECT_EQ(status(), QString::fromUtf8("gewählt: Dreiwegeweiche (nach oben)"));

    // Diagonal kinds are named with the diagonal directions.
    g.Aufbau_Art = 4;
    ZG().Kont_Laenge = 2;
    Sym_Drehen();
    EXPECT_EQ(status(), QString::fromUtf8("gewählt: Kontaktgleis diagonal (nach rechts oben)"));
    // An erase resets this length to 1, so the turn has to carry the old value across.
    EXPECT_EQ(ZG().Kont_Laenge, 2);
}

TEST_F(Placing, SymDrehenKeepsTheTrackLength)
{
    auto& g = G();
    g.Aufbau_Art = 0;
    g.Sym_Richtung = 3;
    g.Sym_Laenge = 3;
    zeichne(0, 3, 0);
    // Set again after drawing, so that the turn starts from a known length of 3.
    g.Sym_Laenge = 3;
    Sym_Drehen();
    EXPECT_EQ(g.Sym_Laenge, 3);
    const Pixelmenge neu = gezeichnet();
    leeren();
    g.Sym_Laenge = 3;
    zeichne(0, 6, 0);
    EXPECT_EQ(neu, gezeichnet());
}

TEST_F(Placing, SymDrehenWithoutChoiceOrWithTheTurntable)
{
    auto& g = G();
    frmKVL().sevKVLBez.setCaption(QStringLiteral("alt"));
    g.Aufbau_Art = -1;
    g.Sym_Richtung = 3;
    Sym_Drehen();
    EXPECT_EQ(status(), QStringLiteral("alt"));
    EXPECT_EQ(g.Sym_Richtung, 3);

    // The turntable keeps its orientation and is neither erased nor drawn.
    bild->line(AX - 40, AY - 40, AX + 40, AY + 40, Schwarz, vb::LineForm::BF);
    g.Aufbau_Art = 26;
    g.Palette_Index = 151;
    Sym_Drehen();
    EXPECT_EQ(g.Sym_Richtung, 3);
    EXPECT_EQ(g.Palette_Index, 151);
    // The black area must be untouched: an erase would leave background in it, a drawing other
    // colours. The caption is renewed all the same.
    EXPECT_EQ(pixelVon(Schwarz), rechteck(-40, -40, 40, 40));
    EXPECT_EQ(status(), QString::fromUtf8("gewählt: Digitale Drehscheibe (nach rechts)"));

    // So does the sound symbol.
    g.Aufbau_Art = 25;
    Sym_Drehen();
    EXPECT_EQ(pixelVon(Schwarz), rechteck(-40, -40, 40, 40));
    EXPECT_EQ(g.Sym_Richtung, 3);
}

TEST_F(Placing, SymDrehenRouteSymbolWithoutTrackTakesTheNewCode)
{
    auto& g = G();
    g.Aufbau_Art = 19;
    g.Sym_Richtung = 0;
    g.Palette_Index = 10;
    // The turn moves the index from 10 to 11, so the code is looked up at the new index, not the
    // old one.
    g.SymCode(11) = QStringLiteral("FZX");
    ZG().FSt_Laenge = 2;
    frmKVL().sevKVLBez.setCaption(QStringLiteral("alt"));
    int16_t art = 19, r = 0, s = 0, v = 2;
    int32_t x = AX, y = AY;
    Sym_Zeichnen(*bild, x, y, art, r, s, v);
    ASSERT_FALSE(gezeichnet().empty());
    Sym_Drehen();
    // The old symbol is erased, with the length 2 it was drawn with, but no new one is drawn and
    // the caption stays.
    EXPECT_TRUE(gezeichnet().empty());
    EXPECT_EQ(g.Sym_Richtung, 3);
    EXPECT_EQ(g.Palette_Index, 11);
    EXPECT_EQ(PZ().Aufbau_Code, QStringLiteral("FZX"));
    EXPECT_EQ(status(), QStringLiteral("alt"));
}

TEST_F(Placing, SymDrehenTurnsASpecialSymbolByOneDirection)
{
    auto& g = G();
    g.Aufbau_Art = 30;
    g.Sym_Richtung = 3;
    SonderZ_Daten& s = PZ().SonderZ_Satz;
    s = SonderZ_Daten{31, 12, 7, 2, 1, QString()};
    SonderZ_Ziel ziel = SonderZ_Diagramm();
    SonderZ_Zeichnen(ziel, s.Art, Palettenfarbe(12), s.Richtung, s.Groesse, s.Breite, s.Text);
    ASSERT_FALSE(gezeichnet().empty());
    Sym_Drehen();
    // Special symbols turn in steps of 1 through eight directions, so 7 wraps to 0. Their
    // direction lives in the record, and G().Sym_Richtung keeps its 3.
    EXPECT_EQ(s.Richtung, 0);
    // Direction 0 is a line of 16 pixels straight up from the anchor.
    EXPECT_EQ(gezeichnet(), linie(0, 0, 0, -16));
    EXPECT_EQ(pixelVon(Palettenfarbe(12)), linie(0, 0, 0, -16));
    EXPECT_EQ(g.Sym_Richtung, 3);
}

} // namespace
} // namespace kvl::frame_test
