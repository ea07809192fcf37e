// Number labels beside the symbols.

#include "frame_support.h"

#include "kvl2001/drawing/labels.h"
#include "labels_support.h"

namespace kvl::frame_test {
namespace {

using label_test::tinte;
using label_test::tintenRahmen;

constexpr uint32_t Blau = 0xFF0000;
const QString DiagrammSchrift = QStringLiteral("Small Fonts");

class Label : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // The diagram window's font.
        bild->setFontName(DiagrammSchrift);
        // After a label the picture is expected to report 6.75, not the 6 set here, so erwartet()
        // measures its probe text at 6.75.
        bild->setFontSize(6);
        bild->setFontBold(true);
        G().Mag_Tab(12).Typ = 37;
        // Record 20 gives kind 27 a position of its own: the counter test passes 5, 5 and still
        // expects the label near 30, 100.
        G().Mag_Tab(20).X = 30;
        G().Mag_Tab(20).Y = 100;
    }
    void beschrifte(int16_t kind, int16_t orientation, int16_t mode, int16_t number, int32_t x = AX,
                    int32_t y = AY)
    {
        // The target argument is ignored; a foreign picture proves it.
        vb::PictureBox fremd(QStringLiteral("fremd"), 10, 10);
        Magn_Beschriftung(fremd, kind, orientation, mode, number, x, y);
    }
    // Where the label's ink lies when printed at (x, y).
    QRect erwartet(const QString& text, int x, int y) const
    {
        // Only the ink's bounding box is compared, so no glyph shape has to be known. Font, size
        // and weight must match the label's, or the two boxes would differ for reasons other than
        // position.
        return tintenRahmen(DiagrammSchrift, 6.75, true, text, x, y);
    }
};

struct LageFall {
    int16_t kind;
    int16_t orientation;
    int16_t number;
    int dx, dy; // print position relative to the anchor
    uint32_t farbe;
};

TEST_F(Label, PrintedAtTheOffsetOfKindAndOrientation)
{
    // Kinds 3 and 4 are expected in black, the kinds from 5 up in blue. Texts of one to three
    // digits show where the start moves with the length.
    const LageFall faelle[] = {
        {3, 0, 17, -15, -13, Schwarz},  // -3 - 2 x 6
        {3, 6, 5, 2, 2, Schwarz},
        {4, 3, 123, 10, -9, Schwarz},
        {4, 9, 64, -22, 0, Schwarz},
        {5, 0, 7, 4, -5, Blau},
        {6, 3, 123, -24, -14, Blau},
        {7, 0, 99, 3, 7, Blau},
        {8, 6, 8, -14, -12, Blau},
        {9, 9, 15, 4, -13, Blau},
        {10, 0, 1, -1, 9, Blau},
        {11, 3, 45, -23, 9, Blau},
        {12, 6, 45, -7, -20, Blau},
        {13, 9, 3, 10, -6, Blau},
        {14, 0, 40, 4, -16, Blau},      // +1 per character
        {14, 9, 8, -13, 1, Blau},       // -6 - 7
    };
    for (const LageFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " o " << f.orientation);
        leeren();
        beschrifte(f.kind, f.orientation, 0, f.number);
        const QRect r = tinte(*bild, f.farbe);
        ASSERT_FALSE(r.isNull());
        EXPECT_EQ(r, erwartet(QString::number(f.number), AX + f.dx, AY + f.dy));
        // Equal counts mean that every drawn pixel has the label's colour, so no stray pixel in
        // another colour slips past the box comparison.
        EXPECT_EQ(gezeichnet().size(), pixelVon(f.farbe).size());
        EXPECT_EQ(bild->fontSize(), 6.75);
        EXPECT_EQ(bild->foreColor(), f.farbe);
    }
}

TEST_F(Label, NumberZeroIsPrintedAndNegativeNumbersNever)
{
    beschrifte(6, 0, 0, 0);
    EXPECT_FALSE(gezeichnet().empty());
    leeren();
    // Mode 1 erases while 0 and 2 print; a negative number has to suppress all three.
    for (int16_t mode : {0, 1, 2})
        for (int16_t kind : {3, 6, 27, 28})
            beschrifte(kind, 0, mode, -1);
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(Label, CounterAndCircleSitAboveTheirCentre)
{
    // The counter from its own record, whatever is passed.
    beschrifte(27, 0, 0, 20, 5, 5);
    // The text is centred by 3 pixels per character: two digits start 6 left of the centre, the
    // three digits below start 9 left.
    EXPECT_EQ(tinte(*bild, Blau), erwartet(QStringLiteral("20"), 30 - 6, 100 - 20));
    leeren();
    beschrifte(28, 9, 0, 123);
    EXPECT_EQ(tinte(*bild, Blau), erwartet(QStringLiteral("123"), AX - 9, AY - 20));
}

TEST_F(Label, AccessoryNumbersOffShowNothingInAnyMode)
{
    G().Anz_MagNr = 0;
    G().SymFarben(0) = Rot; // an erase would show
    for (int16_t mode : {0, 1, 2})
        for (int16_t kind : {5, 6, 14, 27, 28})
            beschrifte(kind, 0, mode, 20);
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(Label, ContactNumbersOffHideOnlyTheBuildLabel)
{
    G().Anz_KontNr = 0;
    beschrifte(3, 0, 0, 17);
    EXPECT_TRUE(gezeichnet().empty());
    // With the setting off, mode 2 still prints in black and mode 1 still writes in the erase
    // colour; only mode 0 stays silent.
    beschrifte(3, 0, 2, 17);
    EXPECT_FALSE(pixelVon(Schwarz).empty());
    leeren();
    G().SymFarben(0) = Rot;
    beschrifte(4, 0, 1, 17);
    EXPECT_FALSE(pixelVon(Rot).empty());
}

TEST_F(Label, EraseWritesInTheBackgroundSlotOrForCirclesTheDiagramBackground)
{
    struct Fall {
        int16_t kind;
        uint32_t farbe;
    };
    // SymFarben(0) holds what the renderer left; the circle ignores it.
    G().SymFarben(0) = Gruen;
    // The two possible erase colours differ here, so the pixels tell which table a kind took its
    // colour from.
    G().Farb_Tab(0, 0) = Magenta;
    for (Fall f : {Fall{3, Gruen}, Fall{6, Gruen}, Fall{27, Gruen}, Fall{28, Magenta}}) {
        leeren();
        beschrifte(f.kind, 3, 1, 20);
        EXPECT_FALSE(pixelVon(f.farbe).empty()) << f.kind;
        EXPECT_EQ(gezeichnet().size(), pixelVon(f.farbe).size()) << f.kind;
    }
}

TEST_F(Label, ShowThenEraseLeavesOnlyBackground)
{
    for (int16_t kind : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 27, 28})
        for (int16_t o : {0, 3, 6, 9}) {
            beschrifte(kind, o, 0, 20);
            G().SymFarben(0) = Silber;
            // The erase prints the same text again in the background colour, so it must hit
            // exactly the same pixels. An offset that differed between modes 0 and 1 would leave a
            // remnant.
            beschrifte(kind, o, 1, 20);
            EXPECT_TRUE(gezeichnet().empty()) << kind << " " << o;
        }
}

TEST_F(Label, TwoPartAccessoryCarriesThePartLetter)
{
    // Kind 5 in orientation 6 grows to the left: the prefix moves the start.
    struct Fall {
        int16_t number;
        int16_t teil;
        int16_t typ;
        QString text;
    };
    // The letter depends on the part and the type: part 2 gives g, part 3 gives r, type 36 gives r
    // with part 0, and type 33 gives none even with part 2.
    const Fall faelle[] = {
        {12, 2, 37, QStringLiteral("g12")},
        {12, 3, 37, QStringLiteral("r12")},
        {12, 0, 36, QStringLiteral("r12")},
        {12, 2, 39, QStringLiteral("g12")},
        {12, 2, 33, QStringLiteral("12")},
        {300, 2, 37, QStringLiteral("300")}, // above MaxMag: no record is read
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        leeren();
        G().Mag_Tab(12).Typ = f.typ;
        ZG().Akt_Teil = f.teil;
        beschrifte(5, 6, 0, f.number);
        const int n = static_cast<int>(f.text.size());
        // The prefix counts as a character: "g12" starts 5 + 3 x 6 = 23 left of the anchor, plain
        // "12" only 17.
        EXPECT_EQ(tinte(*bild, Blau), erwartet(f.text, AX - 5 - 6 * n, AY - 6));
    }
}

TEST_F(Label, KindBeyondTheOffsetTableIsAnError)
{
    try {
        // Kind 21 fails although the higher kinds 27 and 28 print. Error 9 is Visual Basic's
        // "Subscript out of range".
        beschrifte(21, 0, 0, 3);
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), 9);
    }
}

} // namespace
} // namespace kvl::frame_test
