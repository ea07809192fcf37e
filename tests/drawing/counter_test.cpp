// The universal counter's box and value.

#include "frame_support.h"

#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "labels_support.h"

#include <QFontInfo>
#include <QRect>

#include <vector>

namespace kvl::frame_test {
namespace {

using label_test::tinte;

// VB colour values hold blue, green and red from the high byte down, so 0xFF0000 is blue and
// 0x0000FF, used further down, is red.
constexpr uint32_t Blau = 0xFF0000;
constexpr uint32_t Dunkelgruen = 0x008000;

class Counter : public DrawingTest {
protected:
    void wert(int32_t value, int16_t marker = 0) { Zei_Zae(*bild, AX, AY, value, marker); }
};

TEST_F(Counter, ValueStartsFurtherLeftTheMoreCharactersItHas)
{
    struct Fall {
        int32_t value;
        // Distance in pixels from the anchor to the left start of the text. With n characters,
        // minus sign included, it is 4 * n - 2: -999 has four, so 14. Five-digit positive values
        // differ with 19, while -1000, also five characters long, keeps 18.
        int d;
    };
    const Fall faelle[] = {{0, 2},      {9, 2},      {10, 6},    {99, 6},     {100, 10},  {9999, 14},
                           {10000, 19}, {99999, 19}, {-1, 6},    {-9, 6},     {-10, 10},  {-999, 14},
                           {-1000, 18}, {-9999, 18}, {-10000, 22}, {-99999, 22}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.value);
        // Without clearing, the ink of the previous value would still be there and widen the
        // rectangle that is measured.
        leeren();
        wert(f.value);
        const QRect r = tinte(*bild, Blau);
        ASSERT_FALSE(r.isNull());
        EXPECT_EQ(r, label_test::tintenRahmen(QStringLiteral("Arial"), 10.25, false, QString::number(f.value),
                                              AX - f.d, AY - 8));
    }
}

TEST_F(Counter, ValuesBeyondFiveDigitsPrintNothingAndTouchNothing)
{
    int pumpen = 0;
    drawingHooks().DoEvents = [&pumpen] { ++pumpen; };
    // These settings are placed once before the loop; none of the three calls may change them, so
    // one check afterwards is enough.
    bild->setForeColor(0x123456);
    bild->setFontName(QStringLiteral("Small Fonts"));
    bild->setFontSize(6);
    bild->setCurrentX(3);
    bild->setCurrentY(4);
    for (int32_t v : {100000, -100000, 2147483647}) {
        wert(v);
        EXPECT_TRUE(gezeichnet().empty()) << v;
    }
    EXPECT_EQ(bild->foreColor(), 0x123456u);
    EXPECT_EQ(bild->fontName(), QStringLiteral("Small Fonts"));
    EXPECT_EQ(bild->fontSize(), 6.0);
    EXPECT_EQ(bild->currentX(), 3);
    EXPECT_EQ(bild->currentY(), 4);
    // No event run at all, against exactly one for a printed value: the value is turned away
    // before that step.
    EXPECT_EQ(pumpen, 0);
}

TEST_F(Counter, OnlyMarkerMinusOnePrintsRed)
{
    struct Fall {
        int16_t marker;
        uint32_t farbe;
    };
    for (Fall f : {Fall{-1, Rot}, Fall{0, Blau}, Fall{1, Blau}, Fall{-2, Blau}}) {
        leeren();
        wert(42, f.marker);
        EXPECT_FALSE(pixelVon(f.farbe).empty()) << f.marker;
        // Equality means that every pixel off the background has exactly this colour, so smoothed
        // edges in mixed shades would fail too. The line above keeps two empty sets from passing.
        EXPECT_EQ(gezeichnet(), pixelVon(f.farbe)) << f.marker;
    }
}

TEST_F(Counter, TextSettingsAreRestoredAndEventsRunOnce)
{
    int pumpen = 0;
    drawingHooks().DoEvents = [&pumpen] { ++pumpen; };
    bild->setForeColor(Gruen);
    bild->setFontName(QStringLiteral("Small Fonts"));
    bild->setFontSize(6);
    bild->setCurrentX(11);
    bild->setCurrentY(12);
    // Marker -1 prints in red, which differs from the green set above, so a fore colour left
    // behind would show.
    wert(-12345, -1);
    EXPECT_EQ(bild->foreColor(), Gruen);
    EXPECT_EQ(bild->fontName(), QStringLiteral("Small Fonts"));
    EXPECT_EQ(bild->fontSize(), 6.0);
    EXPECT_EQ(bild->currentX(), 11);
    EXPECT_EQ(bild->currentY(), 12);
    EXPECT_EQ(pumpen, 1);
}

TEST_F(Counter, FailureIsReportedAndRetryStartsOver)
{
    int pumpen = 0;
    drawingHooks().DoEvents = [&pumpen] {
        if (++pumpen == 1)
            vb::raise(5);
    };
    bild->setFontName(QStringLiteral("Small Fonts"));
    // The answer must be queued before the call, because the box is shown and answered inside it.
    port.answerMsgBox(vb::vbRetry);
    wert(7);
    EXPECT_EQ(pumpen, 2);
    EXPECT_TRUE(port.last().prompt.startsWith(QStringLiteral("No. 5 at Glo/Zei_Zae/d(37)")));
    EXPECT_EQ(port.last().title, QStringLiteral("E R R O R"));
    EXPECT_EQ(bild->fontName(), QStringLiteral("Small Fonts"));
}

TEST_F(Counter, AbortLeavesTheSettingsAsTheyWere)
{
    // The failure lies after the restore; an earlier one would leave "Arial".
    drawingHooks().DoEvents = [] { vb::raise(5); };
    port.answerMsgBox(vb::vbAbort);
    wert(7);
    // A single box shows that Abort does not start over, as Retry does.
    EXPECT_EQ(port.asked().size(), 1u);
    EXPECT_FALSE(pixelVon(Blau).empty());
}

struct RahmenFall {
    int16_t state;
    uint32_t rand;
};

TEST_F(Counter, BoxOutlineTakesTheStateColourAndTheInsideIsYellow)
{
    for (RahmenFall f : {RahmenFall{0, Schwarz}, RahmenFall{2, Dunkelgruen}, RahmenFall{3, Rot},
                         RahmenFall{4, Dunkelrot}}) {
        SCOPED_TRACE(f.state);
        leeren();
        Zae_Rahmen(*bild, AX, AY, f.state);
        // Corner (x-24, y-8) to (x+24, y+8), outlined with the width-2 pen.
        for (Pixel p : {Pixel{-24, 0}, Pixel{24, 0}, Pixel{0, -8}, Pixel{0, 8}, Pixel{-24, -8}, Pixel{24, 8}})
            EXPECT_EQ(farbe(p.first, p.second), f.rand) << p.first << "," << p.second;
        // The width-2 pen covers each outline pixel and the one up and left
        // of it, so the outline is x-25..x+24 by y-9..y+8.
        EXPECT_EQ(pixelVon(Gelb), rechteck(-23, -7, 22, 6));
        // The outline measures 50 by 18 pixels and the yellow inside 46 by 14, so the border is
        // two pixels thick on every side.
        EXPECT_EQ(farbe(-25, 0), f.rand);
        EXPECT_EQ(farbe(0, -9), f.rand);
        EXPECT_EQ(farbe(-26, 0), Silber);
        EXPECT_EQ(farbe(26, 0), Silber);
        // Unlike Zei_Zae, Zae_Rahmen leaves its pen and fill settings on the picture.
        EXPECT_EQ(bild->drawWidth(), 2);
        EXPECT_EQ(bild->fillStyle(), vb::vbFSSolid);
        EXPECT_EQ(bild->fillColor(), Gelb);
    }
}

TEST_F(Counter, RedrawInAnotherStateChangesOnlyTheOutline)
{
    Zae_Rahmen(*bild, AX, AY, 2);
    const Pixelmenge rand = pixelVon(Dunkelgruen);
    // The digits are there so that the last check proves something: the whole inside is yellow
    // again only if the redraw fills over them.
    wert(5);
    Zae_Rahmen(*bild, AX, AY, 3);
    EXPECT_TRUE(pixelVon(Dunkelgruen).empty());
    EXPECT_EQ(pixelVon(Rot), rand);
    EXPECT_EQ(pixelVon(Gelb), rechteck(-23, -7, 22, 6));
}

TEST_F(Counter, StatesWithoutABorderDrawNothingButSetThePen)
{
    for (int16_t s : {1, 5, -1, 7}) {
        // Set to other values on every pass; otherwise the settings left by the previous call
        // would satisfy the checks below.
        bild->setDrawWidth(1);
        bild->setFillStyle(vb::vbFSTransparent);
        bild->setFillColor(Rot);
        Zae_Rahmen(*bild, AX, AY, s);
        EXPECT_TRUE(gezeichnet().empty()) << s;
        EXPECT_EQ(bild->drawWidth(), 2);
        EXPECT_EQ(bild->fillStyle(), vb::vbFSSolid);
        EXPECT_EQ(bild->fillColor(), Gelb);
    }
}

TEST_F(Counter, DisabledTargetIsEnabledAndThePaletteImageTagged)
{
    auto& bef = frmKVL().Bef[153];
    bef.setTag(QStringLiteral("Bef"));
    Zae_Rahmen(*bild, AX, AY, 0);
    EXPECT_EQ(bef.tag(), QStringLiteral("Bef"));
    bild->setEnabled(false);
    // State 1 draws no outline, yet the picture is enabled and the tag written, so both happen
    // whether or not there is a border to draw. The call before, on an enabled picture, leaves the
    // tag alone.
    Zae_Rahmen(*bild, AX, AY, 1);
    EXPECT_TRUE(bild->enabled());
    EXPECT_EQ(bef.tag(), QStringLiteral("picZae"));
}

// The diagram window's own picture, with the font its design gives it.
TEST_F(Counter, ProgramsDiagramPictureKeepsLabelsAndCountersInPlace)
{
    vb::PictureBox& diagramm = frmAbl().picGlBild;
    EXPECT_EQ(diagramm.fontName(), QStringLiteral("Small Fonts"));
    EXPECT_EQ(diagramm.fontSize(), 6.0);
    EXPECT_TRUE(diagramm.fontBold());
    // QFontInfo reports the font Qt really picked for the request, here a substitute for Small
    // Fonts. The ink measured below depends on that choice.
    EXPECT_EQ(QFontInfo(diagramm.font()).family(), QStringLiteral("Liberation Sans Narrow"));
    setDiagramPicture(&diagramm);
    diagramm.setBackColor(Silber);

    // A label in that font where its offsets put it.
    G().Anz_MagNr = -1;
    int16_t kind = 6, orientation = 3, mode = 0, number = 123;
    int32_t x = AX, y = AY;
    Magn_Beschriftung(diagramm, kind, orientation, mode, number, x, y);
    EXPECT_EQ(tinte(diagramm, static_cast<uint32_t>(G().Farb_Tab(0, 3))),
              label_test::tintenRahmen(QStringLiteral("Small Fonts"), 6.75, true, QStringLiteral("123"),
                                       AX - 6 - 3 * 6, AY - 14));

    // The widest counter values stay inside the box: its border is untouched.
    for (int32_t value : {99999, -99999}) {
        SCOPED_TRACE(value);
        diagramm.cls();
        const int16_t rot = 3;
        Zae_Rahmen(diagramm, AX, AY, rot);
        std::vector<QPoint> rahmen;
        // The window reaches past the outline of x-25..x+24 by y-9..y+8 on every side, so all its
        // pixels are collected before the value is printed.
        for (int py = AY - 10; py <= AY + 10; ++py)
            for (int px = AX - 26; px <= AX + 26; ++px)
                if (diagramm.point(px, py) == 0x0000FF)
                    rahmen.push_back({px, py});
        ASSERT_FALSE(rahmen.empty());
        Zei_Zae(diagramm, AX, AY, value, 0);
        for (const QPoint& p : rahmen)
            ASSERT_EQ(diagramm.point(p.x(), p.y()), 0x0000FF) << p.x() - AX << "," << p.y() - AY;
        const QRect ink = tinte(diagramm, Blau);
        ASSERT_FALSE(ink.isNull());
        // QRect takes width and height, so this is x-22..x+22 by y-6..y+6, within the yellow
        // inside of x-23..x+22 by y-7..y+6.
        EXPECT_TRUE(QRect(AX - 22, AY - 6, 45, 13).contains(ink)) << ink.x() - AX << " " << ink.right() - AX;
    }
    // If an ASSERT above ends the test early, this line is skipped and TearDown clears the pointer
    // instead.
    setDiagramPicture(bild.get());
}

} // namespace
} // namespace kvl::frame_test
