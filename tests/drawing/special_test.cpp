// Special symbols on the diagram and in the special-symbol dialog's preview.

#include "frame_support.h"

#include "kvl2001/core/colours.h"
#include "kvl2001/drawing/special_symbols.h"
#include "labels_support.h"

namespace kvl::frame_test {
namespace {

// Colours hold red in the low byte and blue in the high one, so this value is pure blue.
constexpr uint32_t Blau = 0xFF0000;

// Gives the tests two drawing targets: the diagram, obtained afresh for each call, and a dialog
// target whose preview picture and text box belong to the fixture.
class SpecialSymbol : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The drawing routine takes no coordinates. On the diagram the origin comes from these two
        // globals, so they must be set before a figure is drawn.
        G().Sym_X = AX;
        G().Sym_Y = AY;
        vorschau = std::make_unique<vb::PictureBox>(QStringLiteral("picGlBild"), 64, 64);
        vorschau->setBackColor(Weiss);
        vorschau->cls();
        dialog.Name = QStringLiteral("frmSonderZ");
        // The target holds plain pointers. Picture and text box are declared before it as members
        // of the fixture and so outlive it.
        dialog.picGlBild = vorschau.get();
        dialog.txtSoZei = &txtSoZei;
    }
    // Colour and text have defaults and stand last here, whereas the routine itself expects the
    // colour right after the kind.
    void zeichneSonder(int16_t kind, int16_t d, int16_t s, int16_t w = 1, uint32_t colour = Blau,
                       const QString& text = {})
    {
        SonderZ_Ziel ziel = SonderZ_Diagramm();
        SonderZ_Zeichnen(ziel, kind, colour, d, s, w, text);
    }
    void zeichneVorschau(int16_t kind, int16_t d, int16_t s, int16_t w = 1, uint32_t colour = Blau)
    {
        SonderZ_Zeichnen(dialog, kind, colour, d, s, w, QString());
    }
    uint32_t vorschauPunkt(int x, int y) const { return static_cast<uint32_t>(vorschau->point(x, y)); }

    std::unique_ptr<vb::PictureBox> vorschau;
    vb::Control txtSoZei{QStringLiteral("txtSoZei")};
    SonderZ_Ziel dialog;
};

// Unit steps of the eight directions.
constexpr int DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Direction 0 is up and the numbers go clockwise, with y growing downwards. Direction 1 is (1,
// -1), up and right, and direction 5 is (-1, 1), down and left.
constexpr int DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

TEST_F(SpecialSymbol, DottedLineOfSizeOneIsTwoPointsEightPixelsApart)
{
    for (int16_t d = 0; d < 8; ++d) {
        leeren();
        // One size step is 8 pixels. For direction 3 the two points are (0, 0) and (8, 8), with
        // nothing set between them.
        zeichneSonder(32, d, 1);
        EXPECT_EQ(gezeichnet(), (Pixelmenge{{0, 0}, {8 * DX[d], 8 * DY[d]}})) << d;
    }
}

TEST_F(SpecialSymbol, FiguresFollowTheirDirectionAndSize)
{
    struct Fall {
        const char* name;
        int16_t kind, d, s;
        Pixelmenge figur;
    };
    // A line is 8 pixels per size step. The wings of a head run backwards in directions d + 3 and
    // d + 5, modulo 8: for d = 1 these are 4 and 6, giving (0, 16) and (-16, 0) at size 2. A shaft
    // is twice as long as a wing, and at size 2 the second head starts 10 pixels behind the first.
    // Squares reach 4 pixels per size step to each side of the origin.
    const Fall faelle[] = {
        {"line right", 31, 2, 2, linie(0, 0, 16, 0)},
        {"line down-left", 31, 5, 1, linie(0, 0, -8, 8)},
        {"head up", 33, 0, 2, vereint(linie(0, 0, -16, 16), linie(0, 0, 16, 16))},
        {"head up-right", 33, 1, 2, vereint(linie(0, 0, -16, 0), linie(0, 0, 0, 16))},
        {"arrow right", 34, 2, 1, vereint(vereint(linie(0, 0, -8, -8), linie(0, 0, -8, 8)), linie(0, 0, -16, 0))},
        {"double head down", 35, 4, 2,
         vereint(vereint(linie(0, 0, 16, -16), linie(0, 0, -16, -16)),
                 vereint(linie(0, -10, 16, -26), linie(0, -10, -16, -26)))},
        {"double arrow down", 36, 4, 2,
         vereint(vereint(vereint(linie(0, 0, 16, -16), linie(0, 0, -16, -16)),
                         vereint(linie(0, -10, 16, -26), linie(0, -10, -16, -26))),
                 linie(0, 0, 0, -32))},
        {"square", 37, 3, 2,
         vereint(vereint(rechteck(-8, -8, 8, -8), rechteck(-8, 8, 8, 8)),
                 vereint(rechteck(-8, -8, -8, 8), rechteck(8, -8, 8, 8)))},
        {"upright rectangle", 38, 0, 2,
         vereint(vereint(rechteck(-4, -8, 4, -8), rechteck(-4, 8, 4, 8)),
                 vereint(rechteck(-4, -8, -4, 8), rechteck(4, -8, 4, 8)))},
        {"filled square", 39, 0, 1, rechteck(-4, -4, 4, 4)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        zeichneSonder(f.kind, f.d, f.s);
        EXPECT_EQ(gezeichnet(), f.figur);
        // Comparing the blue pixels as well proves that the figure has no pixel in a colour other
        // than the one asked for.
        EXPECT_EQ(pixelVon(Blau), f.figur);
    }
}

TEST_F(SpecialSymbol, RectangleLiesForEveryDirectionButUp)
{
    // Direction 1 serves as the reference. At size 2 the lying form reaches 8 pixels sideways and
    // 4 up and down, the upright form of direction 0 the other way round.
    zeichneSonder(38, 1, 2);
    const QImage liegend = bild->image();
    EXPECT_EQ(farbe(-8, 4), Blau);
    EXPECT_EQ(farbe(8, -4), Blau);
    for (int16_t d = 2; d < 8; ++d) {
        leeren();
        zeichneSonder(38, d, 2);
        EXPECT_EQ(bild->image(), liegend) << d;
    }
}

TEST_F(SpecialSymbol, ShapesIgnoreTheDirection)
{
    for (int16_t kind : {37, 39, 40, 41, 42}) {
        leeren();
        zeichneSonder(kind, 0, 2, 1, Blau, QStringLiteral("Ab"));
        const QImage bei0 = bild->image();
        // Without this check two empty pictures would count as equal and the test would pass
        // although nothing was drawn.
        ASSERT_FALSE(gezeichnet().empty());
        leeren();
        zeichneSonder(kind, 5, 2, 1, Blau, QStringLiteral("Ab"));
        EXPECT_EQ(bild->image(), bei0) << kind;
    }
}

TEST_F(SpecialSymbol, CirclesHaveTheRadiusOfFourSizeSteps)
{
    // At size 2 the radius is 8, so (8, 0) is on the circle and (9, 0) already outside. Kind 40
    // leaves the centre in the background colour, kind 41 fills it.
    zeichneSonder(40, 0, 2);
    EXPECT_EQ(farbe(8, 0), Blau);
    EXPECT_EQ(farbe(0, -8), Blau);
    EXPECT_EQ(farbe(0, 0), Silber);
    EXPECT_EQ(farbe(9, 0), Silber);
    leeren();
    zeichneSonder(41, 0, 2);
    EXPECT_EQ(farbe(0, 0), Blau);
    EXPECT_EQ(farbe(4, 4), Blau);
    EXPECT_EQ(farbe(9, 0), Silber);
}

// Erasing means drawing the same figure again in the background colour. That works only if the
// second pass hits exactly the pixels of the first, so kind, direction, size and width must be the
// same in both. The loops cover 11 kinds, 8 directions, 2 sizes and 3 widths, 528 cases in all;
// text, kind 42, is not among them.
TEST_F(SpecialSymbol, DrawingAgainInTheBackgroundErasesEveryFigure)
{
    const uint32_t hintergrund = G().Farb_Tab(0, 0);
    for (int16_t kind = 31; kind <= 41; ++kind)
        for (int16_t d = 0; d < 8; ++d)
            for (int16_t s : {1, 3})
                for (int16_t w : {1, 2, 5}) {
                    zeichneSonder(kind, d, s, w, Palettenfarbe(12));
                    ASSERT_FALSE(gezeichnet().empty());
                    zeichneSonder(kind, d, s, w, hintergrund);
                    ASSERT_TRUE(gezeichnet().empty()) << kind << " d" << d << " s" << s << " w" << w;
                }
}

TEST_F(SpecialSymbol, PenSettingsAreRestoredForEveryKind)
{
    // The last three kinds lie outside the range 31 to 42. The settings must come back for them
    // too, not just after a real figure.
    for (int16_t kind : {31, 32, 35, 37, 39, 41, 42, 30, 43, 0}) {
        bild->setFillColor(Gruen);
        bild->setFillStyle(vb::vbFSTransparent);
        // The pen differs from the width 4 requested below, so a width left over from the drawing
        // would be noticed.
        bild->setDrawWidth(3);
        bild->setDrawStyle(vb::vbDot);
        zeichneSonder(kind, 2, 2, 4, Blau, QStringLiteral("x"));
        EXPECT_EQ(bild->fillColor(), Gruen) << kind;
        EXPECT_EQ(bild->fillStyle(), vb::vbFSTransparent) << kind;
        EXPECT_EQ(bild->drawWidth(), 3) << kind;
        EXPECT_EQ(bild->drawStyle(), vb::vbDot) << kind;
    }
}

TEST_F(SpecialSymbol, OriginIsKeptForTheEditor)
{
    G().Sym_X = 40;
    G().Sym_Y = 50;
    zeichneSonder(31, 0, 1);
    EXPECT_EQ(ZG().SonderZ_X, 40);
    EXPECT_EQ(ZG().SonderZ_Y, 50);
    EXPECT_EQ(ZG().Sym_PosX, 40);
    EXPECT_EQ(ZG().Sym_PosY, 50);
    // The preview has its fixed origin (30, 30) and overwrites SonderZ_X and SonderZ_Y with it.
    // Sym_PosX keeps the place of the last drawing on the diagram, 40.
    zeichneVorschau(31, 0, 1);
    EXPECT_EQ(ZG().SonderZ_X, 30);
    EXPECT_EQ(ZG().SonderZ_Y, 30);
    EXPECT_EQ(ZG().Sym_PosX, 40);
}

TEST_F(SpecialSymbol, PreviewIsClearedAndGetsItsDottedGridForEveryKind)
{
    const uint32_t grau = Palettenfarbe(8);
    // Kind 99 has no figure, yet the preview is still cleared and given its grid.
    for (int16_t kind : {31, 99}) {
        // A red pixel off the grid lines shows whether the old content is really removed.
        vorschau->pset(2, 2, Rot);
        zeichneVorschau(kind, 2, 1);
        EXPECT_EQ(vorschauPunkt(2, 2), Weiss) << kind;
        // Dotted: three pixels set, three skipped, from the line's start.
        for (int v : {6, 14, 22, 30, 38, 46, 54}) {
            EXPECT_EQ(vorschauPunkt(0, v), grau) << v;
            EXPECT_EQ(vorschauPunkt(2, v), grau) << v;
            EXPECT_EQ(vorschauPunkt(3, v), Weiss) << v;
            EXPECT_EQ(vorschauPunkt(v, 0), grau) << v;
            EXPECT_EQ(vorschauPunkt(v, 4), Weiss) << v;
        }
        // The dot pattern repeats every six pixels. 59 leaves remainder 5 and falls into a gap, 60
        // leaves 0 and starts the next dash.
        EXPECT_EQ(vorschauPunkt(59, 6), Weiss);
        EXPECT_EQ(vorschauPunkt(60, 6), grau);
    }
    // The line of kind 31 from the origin at the fourth crossing.
    zeichneVorschau(31, 2, 1);
    // The line starts at (30, 30) and is 8 pixels long, so 37 is its last pixel.
    EXPECT_EQ(vorschauPunkt(31, 30), Blau);
    EXPECT_EQ(vorschauPunkt(37, 30), Blau);
}

TEST_F(SpecialSymbol, TextOnTheDiagramStartsAboveTheOriginAndKeepsTheDiagramFont)
{
    bild->setFontName(QStringLiteral("Arial"));
    bild->setFontSize(9);
    bild->setFontBold(true);
    struct Fall {
        int16_t s;
        QString schrift;
        double groesse;
        int hoeher;
    };
    // Size decides font, point size and how far above the origin the text starts: size 1 gives 6
    // points and 6 pixels, size 3 gives 12 points and 16 pixels.
    for (const Fall& f : {Fall{1, QStringLiteral("Small Fonts"), 6, 6}, Fall{3, QStringLiteral("MS Sans Serif"), 12, 16}}) {
        SCOPED_TRACE(f.s);
        leeren();
        zeichneSonder(42, 0, f.s, 1, Blau, QStringLiteral("Bf"));
        // Bold is expected although the call does not ask for it, because the text takes that
        // setting over from the diagram.
        EXPECT_EQ(label_test::tinte(*bild, Blau),
                  label_test::tintenRahmen(f.schrift, f.groesse, true, QStringLiteral("Bf"), AX, AY - f.hoeher));
        EXPECT_EQ(bild->fontName(), QStringLiteral("Arial"));
        EXPECT_EQ(bild->fontSize(), 9.0);
        // Unlike font name and size, the text colour is not put back.
        EXPECT_EQ(bild->foreColor(), Blau);
    }
}

TEST_F(SpecialSymbol, TextInThePreviewShowsOnlyTheLastCharacterTyped)
{
    txtSoZei.setText(QStringLiteral("Weiche"));
    int16_t kind = 42, d = 0, s = 3, w = 1;
    // The text argument is ignored for the preview. The character comes from the text box, the
    // final "e" of "Weiche", and the box itself takes on the chosen colour.
    SonderZ_Zeichnen(dialog, kind, Rot, d, s, w, QStringLiteral("ignored"));
    EXPECT_EQ(txtSoZei.foreColor(), Rot);
    EXPECT_EQ(label_test::tinte(*vorschau, Rot),
              label_test::tintenRahmen(QStringLiteral("MS Sans Serif"), 12, false, QStringLiteral("e"), 30, 14));
    // The preview keeps the text's font.
    EXPECT_EQ(vorschau->fontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(vorschau->fontSize(), 12.0);
}

TEST_F(SpecialSymbol, DirectionBeyondTheTableEndsTheRoutineWithAnError)
{
    try {
        zeichneSonder(33, 11, 1);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        // Error 9 is Visual Basic's "Subscript out of range", raised here for an arrow head.
        EXPECT_EQ(e.number(), 9);
    }
    // A plain line looks up only d itself.
    zeichneSonder(31, 10, 1);
    EXPECT_EQ(pixelVon(Blau), linie(0, 0, 8, 0));
}

} // namespace
} // namespace kvl::frame_test

namespace kvl::frame_test {
namespace {

TEST_F(SpecialSymbol, WindowWithoutPictureIsAnErrorNotACrash)
{
    // The target has a name but neither picture nor text box. Drawing must report error 91, Visual
    // Basic's "Object variable not set", which a caller can handle.
    SonderZ_Ziel ohne{QStringLiteral("frmAbl"), nullptr, nullptr};
    int16_t kind = 31, d = 0, s = 1, w = 1;
    try {
        SonderZ_Zeichnen(ohne, kind, Blau, d, s, w, QString());
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 91);
    }
}

} // namespace
} // namespace kvl::frame_test
