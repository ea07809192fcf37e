// The picture box as a drawing target: its settings, clearing, background
// picture, resizing, change notices, text, and erasing by drawing again in the
// background colour.

#include "surface_support.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include "platform/vb_font.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace surface_test;

namespace {

// Runs the action and gives the number of the VbError it raised, or 0 when it raised none, so a
// call that wrongly succeeds shows up as 0 against the expected number. Exceptions of other types
// pass through and fail the test.
int errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const vb::VbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST(PictureBoxSettings, RejectsValuesOutsideTheirRange)
{
    auto box = makeBox(10, 10);
    EXPECT_EQ(errorOf([&] { box->setDrawWidth(0); }), 380);
    EXPECT_EQ(errorOf([&] { box->setDrawWidth(-3); }), 380);
    // Draw style 1 and fill style 2 are within Visual Basic's own ranges and are refused too, with
    // the same error 380 (invalid property value) as the 7 that lies beyond them.
    EXPECT_EQ(errorOf([&] { box->setDrawStyle(1); }), 380);
    EXPECT_EQ(errorOf([&] { box->setDrawStyle(7); }), 380);
    EXPECT_EQ(errorOf([&] { box->setFillStyle(2); }), 380);
    EXPECT_EQ(errorOf([&] { box->resize(-1, 5); }), 380);
    // A picture that cannot be had is the out-of-memory error for the
    // caller's trap to report, and the picture stays as it was.
    EXPECT_EQ(errorOf([&] { box->resize(100000000, 1); }), 7);
    // Neither the refused negative size nor the one that could not be had has changed the width.
    EXPECT_EQ(box->scaleWidth(), 10);
    // A refused value leaves the setting as it was.
    EXPECT_EQ(box->drawWidth(), 1);
    EXPECT_EQ(box->drawStyle(), vb::vbSolid);
    EXPECT_EQ(box->fillStyle(), vb::vbFSTransparent);
    // 32767 is the largest 16-bit value, so the pen width has no upper limit below that of its
    // type.
    box->setDrawWidth(32767);
    box->setDrawStyle(vb::vbDot);
    box->setFillStyle(vb::vbFSSolid);
    EXPECT_EQ(box->drawWidth(), 32767);
    EXPECT_EQ(box->drawStyle(), vb::vbDot);
    EXPECT_EQ(box->fillStyle(), vb::vbFSSolid);
}

TEST(PictureBoxSettings, NewBoxHasTheWindowSystemDefaults)
{
    vb::PictureBox box(QStringLiteral("picNew"), 3, 2);
    EXPECT_EQ(box.name(), QStringLiteral("picNew"));
    EXPECT_EQ(box.drawWidth(), 1);
    EXPECT_EQ(box.drawStyle(), vb::vbSolid);
    EXPECT_EQ(box.fillStyle(), vb::vbFSTransparent);
    EXPECT_EQ(box.fillColor(), 0u);
    EXPECT_EQ(box.foreColor(), 0u);
    EXPECT_EQ(box.fontName(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(box.scaleWidth(), 3);
    EXPECT_EQ(box.scaleHeight(), 2);
    // (2, 1) is the last pixel of a 3 x 2 box: a new box shows its background colour at once,
    // without a cls. The cast is needed because point gives a signed number, which leaves -1 free
    // for places off the picture.
    EXPECT_EQ(box.point(2, 1), int32_t(box.backColor()));
}

TEST(PictureBoxColours, ValuesAreBlueGreenRedWithRedLowest)
{
    auto box = makeBox(4, 1);
    box->pset(0, 0, 0x0000FF);
    box->pset(1, 0, 0x00FF00);
    box->pset(2, 0, 0xFF0000);
    // Red 1 goes into the lowest byte, green 2 into the next and blue 3 above them, which gives
    // 0x030201 below.
    box->pset(3, 0, vb::RGB(1, 2, 3));
    // The image holds Qt's order, with red highest, while pset and point use red lowest. Reading
    // the image directly shows that the conversion is done on the way in; point alone would not
    // notice if it were missing both ways.
    EXPECT_EQ(box->image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(box->image().pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(box->image().pixel(2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(box->point(3, 0), 0x030201);
    EXPECT_EQ(box->point(-1, 0), -1);
    // In a 4 x 1 box x = 4 and y = 1 are the first places past the edge.
    EXPECT_EQ(box->point(4, 0), -1);
    EXPECT_EQ(box->point(0, 1), -1);
}

TEST(PictureBoxColours, PaletteHasTheSystemsSixteenColours)
{
    const uint32_t expected[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x00C0C0, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(vb::QBColor(i), expected[i]) << i;
    // An index on either side of 0 to 15 is an error and is not wrapped into the table.
    EXPECT_EQ(errorOf([] { vb::QBColor(16); }), 5);
    EXPECT_EQ(errorOf([] { vb::QBColor(-1); }), 5);
}

TEST(PictureBoxClear, ClsShowsBackColourAndPictureAndResetsThePosition)
{
    auto box = makeBox(10, 8, 0xC0C0C0);
    // The picture is smaller than the box, so after the clear it must cover columns 0 to 2 of rows
    // 0 and 1 at its own size, with the background colour around it.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    box->setPictureImage(picture);
    box->line(0, 5, 10, 5, Blue);
    // Moved away from the origin first, so that the reset by cls can be seen.
    box->setCurrentX(7);
    box->setCurrentY(3);
    box->cls();
    EXPECT_EQ(box->currentX(), 0);
    EXPECT_EQ(box->currentY(), 0);
    EXPECT_EQ(pixelsOf(*box, Red), rectPixels(0, 0, 2, 1));
    // Nothing but the picture differs from the background, so the blue line is gone as well.
    EXPECT_EQ(pixelsNotOf(*box, 0xC0C0C0), rectPixels(0, 0, 2, 1));

    // Loading an empty picture clears everything drawn and the old picture.
    box->line(0, 5, 10, 5, Blue);
    box->setPictureImage(QImage());
    EXPECT_TRUE(pixelsNotOf(*box, 0xC0C0C0).empty());
}

TEST(PictureBoxClear, SettingTheBackColourClearsThePicture)
{
    auto box = makeBox(10, 8);
    box->line(0, 5, 10, 5, Blue);
    // No cls follows: setting the colour must by itself drop the line and repaint all pixels.
    box->setBackColor(0xC00000);
    EXPECT_TRUE(pixelsNotOf(*box, 0xC00000).empty());
}

TEST(PictureBoxResize, KeepsWhatIsDrawnAndShowsTheBackgroundInTheNewPart)
{
    auto box = makeBox(10, 8);
    // The filled form includes both corners, so columns 2 to 9 are set; a plain line would leave
    // out column 9.
    box->line(2, 3, 9, 3, Red, vb::LineForm::BF);
    box->resize(14, 12);
    EXPECT_EQ(box->scaleWidth(), 14);
    EXPECT_EQ(box->scaleHeight(), 12);
    EXPECT_EQ(pixelsOf(*box, Red), rectPixels(2, 3, 9, 3));
    EXPECT_EQ(pixelsNotOf(*box, White), rectPixels(2, 3, 9, 3));
    // Row 3 is the last row of a box 4 high and column 4 the last of one 5 wide, so of the bar
    // only columns 2 to 4 remain.
    box->resize(5, 4);
    EXPECT_EQ(pixelsOf(*box, Red), rectPixels(2, 3, 4, 3));
    // A box may shrink to nothing, has no pixel to read then, and can grow again, starting as
    // plain background.
    box->resize(0, 0);
    EXPECT_EQ(box->point(0, 0), -1);
    box->resize(3, 3);
    EXPECT_TRUE(pixelsNotOf(*box, White).empty());
}

TEST(PictureBoxNotice, ListenersGetTheChangedRectangle)
{
    auto box = makeBox(20, 10);
    std::vector<QRect> seen;
    // The listener gets one rectangle for each change that touches the picture. The returned id is
    // what removes it again.
    const int id = box->onImageChanged([&](const QRect& r) { seen.push_back(r); });
    box->line(2, 3, 6, 3, Red);
    box->circle(-50, -50, 3, Red); // off the picture: no notice
    box->line(3, 1, 8, 6, Red, vb::LineForm::B);
    box->pset(25, 5, Red);         // off the picture
    box->cls();
    box->resize(30, 12);
    // Six calls give four notices, as the two figures off the picture give none. The test must
    // stop here on another number, because the elements are read by index next.
    ASSERT_EQ(seen.size(), 4u);
    // The line leaves out its end point, so the changed columns are 2 to 5, not 2 to 6. A QRect
    // made from two points includes both of them.
    EXPECT_EQ(seen[0], QRect(QPoint(2, 3), QPoint(5, 3)));
    EXPECT_EQ(seen[1], QRect(QPoint(3, 1), QPoint(8, 6)));
    // A clear reports the whole picture, and a resize the whole of the new one, not just the part
    // added.
    EXPECT_EQ(seen[2], QRect(0, 0, 20, 10));
    EXPECT_EQ(seen[3], QRect(0, 0, 30, 12));
    box->removeImageListener(id);
    box->line(2, 3, 6, 3, Red);
    EXPECT_EQ(seen.size(), 4u);
}

TEST(PictureBoxText, PrintsInTheForeColourWithoutBlendingAndMovesToTheNextLine)
{
    auto box = makeBox(120, 60);
    box->setFontName(QStringLiteral("Arial"));
    box->setFontSize(10.25);
    box->setForeColor(Red);
    box->setCurrentX(10);
    box->setCurrentY(12);
    // The text's size is taken in the font that is set at the moment, so the font has to be chosen
    // before measuring.
    const int width = box->textWidth(QStringLiteral("-9999"));
    const int height = box->textHeight(QStringLiteral("-9999"));
    box->print(QStringLiteral("-9999"));
    // After printing, the position is at the left edge, not back at the starting x of 10, and one
    // text height further down.
    EXPECT_EQ(box->currentX(), 0);
    EXPECT_EQ(box->currentY(), 12 + height);

    const PixelSet inked = pixelsNotOf(*box, White);
    ASSERT_FALSE(inked.empty());
    // The two sets are equal just when every pixel that is not white has exactly the text colour.
    EXPECT_EQ(pixelsOf(*box, Red), inked); // no antialiased edge colours
    for (auto [x, y] : inked) {
        // Two pixels are allowed on each side, since a glyph may reach a little past the width by
        // which it advances.
        EXPECT_GE(x, 10 - 2);
        EXPECT_LE(x, 10 + width + 2);
        EXPECT_GE(y, 12);
        EXPECT_LT(y, 12 + height);
    }
    EXPECT_GT(width, box->textWidth(QStringLiteral("-9")));
    // The pair \r\n counts as one line break, so the text is two lines high, not three.
    EXPECT_EQ(box->textHeight(QStringLiteral("a\r\nb")), 2 * height);
}

TEST(PictureBoxText, FontSizesFollowTheWindowSystemsPixelHeights)
{
    // The pixel height is points times 4/3, rounded to the nearest: 10.25 gives 13.67 and so 14,
    // while 64 gives 85.33 and so 85.
    const std::vector<std::pair<double, int>> sizes = {{6, 8}, {6.75, 9}, {8.25, 11}, {10.25, 14}, {12, 16}, {64, 85}};
    for (auto [points, pixels] : sizes) {
        EXPECT_EQ(vb::fontPixelSize(points), pixels) << points;
        EXPECT_EQ(vb::screenFont(QStringLiteral("Small Fonts"), points, true).pixelSize(), pixels);
    }
    // Zero points would come out as zero pixels, which QFont does not accept as a pixel size; the
    // result is held at 1.
    EXPECT_EQ(vb::fontPixelSize(0), 1);
    const QFont small = vb::screenFont(QStringLiteral("Small Fonts"), 6, true);
    EXPECT_TRUE(small.bold());
    // The style strategy is a set of flags, so the one of interest is masked out before comparing.
    EXPECT_EQ(small.styleStrategy() & QFont::NoAntialias, QFont::NoAntialias);
    // The stand-ins are installed and taken, not a fallback of the system.
    for (auto [name, standIn] : {std::pair{"Arial", "Liberation Sans"}, std::pair{"Small Fonts", "Liberation Sans Narrow"},
                                 std::pair{"MS Sans Serif", "Liberation Sans"}})
        EXPECT_EQ(QFontInfo(vb::screenFont(QString::fromLatin1(name), 10.25, false)).family(),
                  QString::fromLatin1(standIn)) << name;
}

// Printed text is pixel for pixel what the painter draws with the picture's
// font at the line's baseline, whatever font, text or colour, and however
// often the same text is printed.
TEST(PictureBoxText, PrintedTextIsWhatThePainterDraws)
{
    struct FontCase {
        const char* name;
        double size;
        bool bold;
    } fonts[] = {
        {"Small Fonts", 6, false}, {"Small Fonts", 6.75, true}, {"MS Sans Serif", 8.25, false},
        {"Arial", 10.25, false},   {"Arial", 24, true},          {"Times New Roman", 12, false},
        {"Courier New", 9, false}, {"", 8.25, false},
    };
    // The texts cover what can make drawing glyph by glyph differ from drawing the whole string:
    // kerning pairs, possible ligatures, letters outside ASCII, a tab, right-to-left script and a
    // lone blank.
    const QString texts[] = {
        QStringLiteral("-9999"), QStringLiteral("T123"), QStringLiteral("Gleis 12 / Bf."),
        QStringLiteral("AVAWAy fi ffl"), QString::fromUtf8("Ä€ßöü«»"), QStringLiteral("a\tb"),
        QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD 7"), QStringLiteral(" "),
    };
    auto box = makeBox(260, 40);
    QImage expected(260, 40, QImage::Format_RGB32);
    for (const FontCase& f : fonts) {
        box->setFontName(QString::fromLatin1(f.name));
        box->setFontSize(f.size);
        box->setFontBold(f.bold);
        // The second pass prints every text again in the same font but in blue, so anything kept
        // from the first printing must not bring its red along.
        for (int pass = 0; pass < 2; ++pass) {
            for (const QString& text : texts) {
                const uint32_t colour = pass == 0 ? Red : Blue;
                box->cls();
                box->setForeColor(colour);
                // Set again for each text, because cls puts the position back to the origin.
                box->setCurrentX(3);
                box->setCurrentY(2);
                box->print(text);

                // Built anew from the box's font name and the case's size and weight, so the
                // expected picture does not use any font object held by the box.
                const QFont font = vb::screenFont(box->fontName(), f.size, f.bold);
                expected.fill(vb::toQRgb(White));
                QPainter p(&expected);
                p.setFont(font);
                p.setPen(QColor::fromRgb(vb::toQRgb(colour)));
                // The box takes the position as the top of the line, while drawText takes the
                // baseline, so the ascent is added to y.
                p.drawText(QPoint(3, 2 + QFontMetrics(font).ascent()), text);
                // The painter has to be finished before the image is compared and filled again for
                // the next text.
                p.end();
                EXPECT_TRUE(box->image() == expected) << f.name << " " << f.size << " " << text.toStdString();
            }
        }
    }
}

// The same text printed again is drawn in the font and colour set now, not in
// those it was first printed in.
TEST(PictureBoxText, TextPrintedAgainFollowsTheCurrentFontAndColour)
{
    auto box = makeBox(200, 100);
    box->setFontName(QStringLiteral("Arial"));
    box->setFontSize(10.25);
    const QString text = QStringLiteral("W8g");
    // Sets colour and position each time, since print leaves the position at the start of the next
    // line.
    auto printAt = [&](int x, int y, uint32_t colour) {
        box->setForeColor(colour);
        box->setCurrentX(x);
        box->setCurrentY(y);
        box->print(text);
    };
    printAt(5, 5, Red);
    printAt(105, 5, Blue);
    // The blue text was printed exactly 100 pixels to the right of the red, so moving the red
    // pixels by 100 must give the blue ones. A second printing that kept the old colour or
    // differed in shape would fail.
    PixelSet shifted;
    for (auto [x, y] : pixelsOf(*box, Red))
        shifted.insert({x + 100, y});
    ASSERT_FALSE(shifted.empty());
    EXPECT_EQ(pixelsOf(*box, Blue), shifted);

    // Measured while the size is still 10.25, for comparison with size 20 below.
    const int smallHeight = box->textHeight(text), smallWidth = box->textWidth(text);
    box->setFontSize(20);
    EXPECT_GT(box->textHeight(text), smallHeight);
    EXPECT_GT(box->textWidth(text), smallWidth);
    printAt(5, 40, Black);
    // Both limits start at the wrong end, top at the box height of 100 and bottom at 0, so the
    // first pixel found replaces them.
    int top = 100, bottom = 0;
    for (auto [x, y] : pixelsOf(*box, Black)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    int redTop = 100, redBottom = 0;
    for (auto [x, y] : pixelsOf(*box, Red)) {
        redTop = std::min(redTop, y);
        redBottom = std::max(redBottom, y);
    }
    // The ink itself must be taller, not just the measured height. The red text is still there to
    // compare with, because the black one was printed lower down.
    EXPECT_GT(bottom - top, redBottom - redTop);

    // The name is part of the font: a fixed-pitch font gives narrow and wide
    // letters one width, a proportional one does not.
    box->setFontName(QStringLiteral("Courier New"));
    EXPECT_EQ(box->textWidth(QStringLiteral("iii")), box->textWidth(QStringLiteral("WWW")));
    box->setFontName(QStringLiteral("Arial"));
    EXPECT_LT(box->textWidth(QStringLiteral("iii")), box->textWidth(QStringLiteral("WWW")));
}

// Text and the rasteriser's drawing share the picture, and a copy taken
// between them keeps what the picture showed then.
TEST(PictureBoxText, CopiesResizingAndTheBackgroundPictureAroundPrintedText)
{
    auto box = makeBox(100, 40);
    box->setFontName(QStringLiteral("Arial"));
    box->setFontSize(10.25);
    box->setForeColor(Red);
    box->setCurrentX(5);
    box->print(QStringLiteral("AB"));
    // A QImage shares its pixels between copies until one is written to. What is drawn on the box
    // later must therefore not appear in this copy.
    const QImage before = box->image();
    const PixelSet first = pixelsOf(*box, Red);
    ASSERT_FALSE(first.empty());

    box->setCurrentX(55);
    // The first print moved the position to the next line; y goes back to 0 so that both texts
    // stand on the same row.
    box->setCurrentY(0);
    box->print(QStringLiteral("AB"));
    box->line(0, 30, 99, 30, Blue);
    // The same text moved by whole pixels sets the same number of pixels, so the count is exactly
    // doubled.
    EXPECT_EQ(pixelsOf(*box, Red).size(), 2 * first.size());
    for (auto [x, y] : first)
        EXPECT_EQ(before.pixel(x, y), vb::toQRgb(Red));
    for (int x = 0; x < 99; ++x) { // a line leaves out its end point
        EXPECT_EQ(before.pixel(x, 30), vb::toQRgb(White)) << x;
        EXPECT_EQ(box->point(x, 30), int32_t(Blue)) << x;
    }
    // Columns from 50 on hold the second text in the box, but must still be white in the copy
    // taken before it was printed.
    for (int x = 50; x < 100; ++x)
        for (int y = 0; y < 30; ++y)
            EXPECT_EQ(before.pixel(x, y), vb::toQRgb(White)) << x << "," << y;

    // Growing keeps the text; text printed afterwards lands on the new picture.
    box->resize(160, 40);
    EXPECT_EQ(pixelsOf(*box, Red).size(), 2 * first.size());
    // x = 115 lies in the part added by the resize. A print that still went to the old picture,
    // 100 wide, would leave the count at twice the first.
    box->setCurrentX(115);
    box->setCurrentY(0);
    box->print(QStringLiteral("AB"));
    EXPECT_EQ(pixelsOf(*box, Red).size(), 3 * first.size());

    // A background picture shows after a clear, and text goes on top of it.
    QImage ground(160, 40, QImage::Format_RGB32);
    ground.fill(vb::toQRgb(Yellow));
    box->setPictureImage(ground);
    EXPECT_TRUE(pixelsNotOf(*box, Yellow).empty());
    // Only x is set: loading the picture has put y back to 0. Were y still on the line below the
    // last print, the pixels would not match those of the first text.
    box->setCurrentX(5);
    box->print(QStringLiteral("AB"));
    EXPECT_EQ(pixelsOf(*box, Red), first);
}

TEST(PictureBoxErase, DrawingAgainInTheBackgroundColourLeavesPureBackground)
{
    const uint32_t back = 0xC0C0C0;
    auto box = makeBox(120, 90, back);
    // Draws one fixed set of figures and texts and takes just the colours as parameters. The
    // second call therefore goes over the same pixels in the same order, and whatever it misses
    // keeps its old colour.
    auto drawAll = [&](uint32_t pen, uint32_t fill, uint32_t text) {
        box->setFillColor(fill);
        for (int width = 1; width <= 5; ++width) {
            // Each pen width has its own strip of 18 columns. The fifth begins at 72 and its
            // figures end near 87, clear of the texts, which start at 92 and 95.
            const int o = 18 * (width - 1);
            box->setDrawWidth(int16_t(width));
            // The dotted style has an effect with width 1 alone, so the wider pens draw solid.
            box->setDrawStyle(width == 1 ? vb::vbDot : vb::vbSolid);
            box->line(o + 2, 3, o + 15, 40, pen);
            box->setDrawStyle(vb::vbSolid);
            box->setFillStyle(vb::vbFSSolid);
            box->line(o + 3, 45, o + 14, 55, pen, vb::LineForm::B);
            box->circle(o + 9, 68, 6, pen);
            // The outer ring has to be drawn without a fill, or it would paint over the filled
            // circle of radius 6 inside it.
            box->setFillStyle(vb::vbFSTransparent);
            box->circle(o + 9, 68, 8, pen);
            box->line(o + 4, 80, o + 12, 86, pen, vb::LineForm::BF);
            box->pset(o + 8, 20, pen);
        }
        box->setForeColor(text);
        box->setFontName(QStringLiteral("Small Fonts"));
        box->setFontSize(6.75);
        box->setFontBold(true);
        box->setCurrentX(95);
        box->setCurrentY(5);
        box->print(QStringLiteral("g12"));
        box->setFontName(QStringLiteral("MS Sans Serif"));
        box->setFontSize(24);
        box->setCurrentX(92);
        box->setCurrentY(30);
        box->print(QStringLiteral("W"));
    };
    drawAll(Black, Yellow, Blue);
    // Guards the check at the end: had the first round drawn next to nothing, a clean background
    // would prove nothing.
    ASSERT_GT(pixelsNotOf(*box, back).size(), 500u);
    // Erasing works only if each figure covers the same pixels whatever its colour and no edge is
    // blended; a blended pixel would keep a trace of the first colour.
    drawAll(back, back, back);
    EXPECT_TRUE(pixelsNotOf(*box, back).empty());
}

TEST(LoadPicture, ReadsPicturesAndRejectsMissingOrDamagedFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("ground.bmp"));
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(qRgb(0, 128, 0));
    // BMP stores the colours without loss, so the exact pixel value can be expected after loading.
    ASSERT_TRUE(picture.save(good, "BMP"));
    const QImage loaded = vb::LoadPicture(good);
    EXPECT_EQ(loaded.size(), QSize(7, 5));
    EXPECT_EQ(loaded.pixel(3, 2), qRgb(0, 128, 0));
    // A layout written on Windows may name it in another case.
    EXPECT_EQ(vb::LoadPicture(dir.filePath(QStringLiteral("GROUND.BMP"))).size(), QSize(7, 5));

    const QString damaged = dir.filePath(QStringLiteral("damaged.bmp"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file begins with BM, the signature of a bitmap, and what follows is no valid header. It
    // is there but cannot be read, which has to give another error (481) than a file that is
    // missing (53).
    f.write("BM\x01\x02garbage that is no picture at all");
    // Closed before loading, so that the text has really been written to the file.
    f.close();
    EXPECT_EQ(errorOf([&] { vb::LoadPicture(damaged); }), 481);
    EXPECT_EQ(errorOf([&] { vb::LoadPicture(dir.filePath(QStringLiteral("none.bmp"))); }), 53);
    // No name at all is not an error but gives an empty picture, the value with which
    // setPictureImage removes the background picture.
    EXPECT_TRUE(vb::LoadPicture(QString()).isNull());
}
