// The printer: columns, line ends, sheets, fonts and a failing printer.
#include "kvl2001/reports/drucker.h"
#include "pdf_lesen.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvl::reports_test {

using namespace Qt::Literals::StringLiterals;
using vb::Tab;

// Prints through a Drucker into a PDF in a temporary folder and checks the held sheets and, where
// poppler's tools are installed, the words and pages read back from the file. print() and
// newPage() lay the job out, endDoc() sends it and empties blaetter(), so checks on held sheets
// come before it. The zwischenBlaettern hook runs in both phases; the later tests use it to count,
// to disturb the font and to let a timer run.
class DruckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        d.setAusgabeDatei(pdf());
        // A fixed-pitch font, so that text columns can be read back.
        d.setFontName(u"Courier New"_s);
        d.setFontSize(11);
    }
    QString pdf() const { return dir.filePath(u"job.pdf"_s); }

    // Declared before d and so destroyed after it: the folder outlives the printer that writes
    // into it.
    QTemporaryDir dir;
    Drucker d;
};

TEST_F(DruckerTest, ItemsLandAtTheirColumnsAndAPassedColumnOpensTheNextLine)
{
    d.print({Tab{10}, u"Nr."_s, Tab{15}, 12, Tab{26}, u"x"_s});
    // The ten letters fill columns 5 to 14, so Tab 8 is already passed and the second text opens a
    // line.
    d.print({Tab{5}, u"abcdefghij"_s, Tab{8}, u"weiter"_s});
    d.print({-7, u"|"_s});
    ASSERT_TRUE(d.endDoc());
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    const auto woerter = pdfWoerter(pdf());
    auto spalte = [&](const QString& text) {
        const PdfWort* w = pdfWort(woerter, 1, text);
        // A missing word gives -1, so the check fails without reading through a null pointer. At
        // size 11 a character is 0.6 * 11 = 6.6 points wide; column 10 thus starts 59.4 points
        // right of the print area's edge.
        return w ? pdfSpalte(*w, 11) : -1;
    };
    EXPECT_EQ(spalte(u"Nr."_s), 10);
    EXPECT_EQ(spalte(u"12"_s), 16); // after the sign blank
    EXPECT_EQ(spalte(u"abcdefghij"_s), 5);
    EXPECT_EQ(spalte(u"weiter"_s), 8);
    EXPECT_EQ(spalte(u"-7"_s), 1);
    const PdfWort* a = pdfWort(woerter, 1, u"abcdefghij"_s);
    const PdfWort* w = pdfWort(woerter, 1, u"weiter"_s);
    ASSERT_TRUE(a && w);
    EXPECT_GT(w->y, a->y); // on the next line
}

TEST_F(DruckerTest, ElevenPointSheetsHoldSixtyLinesAndEmptyPagesStartNoSheet)
{
    EXPECT_GE(d.zeilenJeBlatt(), 60);
    d.newPage(); // nothing printed yet: no sheet
    for (int i = 1; i <= 61; ++i)
        d.print({u"Zeile "_s + QString::number(i)});
    d.newPage();
    d.newPage();
    d.print({u"letzte"_s});
    EXPECT_EQ(d.blaetter().size(), static_cast<std::size_t>(d.zeilenJeBlatt() >= 61 ? 2 : 3));
    ASSERT_TRUE(d.endDoc());
    EXPECT_TRUE(d.blaetter().empty());
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    const QStringList seiten = pdfSeiten(pdf());
    EXPECT_EQ(pdfSeitenzahl(pdf()), static_cast<int>(seiten.size()));
    EXPECT_TRUE(seiten.value(0).contains(u"Zeile 60"_s));
    EXPECT_TRUE(seiten.last().contains(u"letzte"_s));
    EXPECT_TRUE(pdfSchriften(pdf()).contains(u"Courier"_s, Qt::CaseInsensitive)
                || pdfSchriften(pdf()).contains(u"Mono"_s, Qt::CaseInsensitive));
}

TEST_F(DruckerTest, EventsRunBetweenSheetsAndAFailingPrinterSaysSo)
{
    int zwischen = 0;
    d.zwischenBlaettern = [&] { ++zwischen; };
    for (int s = 0; s < 3; ++s) {
        d.print({u"Blatt"_s});
        d.newPage();
    }
    // Once for each sheet begun while the job is laid out, once between the
    // three sheets sent (the fourth, left empty, is not).
    EXPECT_EQ(zwischen, 3);
    ASSERT_TRUE(d.endDoc());
    EXPECT_EQ(zwischen, 5);
    EXPECT_EQ(d.gesendeteBlaetter(), 3);
    d.setAusgabeDatei(dir.filePath(u"fehlt/nicht/da.pdf"_s));
    d.print({u"x"_s});
    QString fehler;
    EXPECT_FALSE(d.endDoc(&fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(d.blaetter().empty());
}

} // namespace kvl::reports_test

#include <QCoreApplication>
#include <QTimer>

namespace kvl::reports_test {

TEST_F(DruckerTest, AJobKeepsItsFontWhateverTheEventsBetweenItsSheetsDo)
{
    // A window activated meanwhile sets the printer's font (as the print window's activation does).
    d.zwischenBlaettern = [&] {
        d.setFontName(u"Arial"_s);
        d.setFontSize(10);
        d.setFontBold(false);
    };
    d.setFontName(u"Courier New"_s);
    d.setFontSize(9);
    d.setFontBold(true);
    d.print({u"eins"_s});
    d.newPage();
    d.print({u"zwei"_s});
    // Refers into the held sheets, so it may be read only until endDoc() empties them.
    const DruckStueck& zwei = d.blaetter().back().stuecke.back();
    EXPECT_EQ(zwei.fontName, u"Courier New"_s);
    EXPECT_EQ(zwei.fontSize, 9);
    EXPECT_TRUE(zwei.bold);
    d.endDoc();
}

TEST_F(DruckerTest, ATimerTicksWhileASixtyPageJobGoesOut)
{
    d.zwischenBlaettern = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    // Fifty lines fit on one sheet at size 11, so each round fills exactly one. The empty sheet
    // after the last newPage() is not sent, which leaves 60 pages.
    for (int s = 0; s < 60; ++s) {
        for (int z = 0; z < 50; ++z)
            d.print({Tab{10}, s, Tab{20}, z, Tab{30}, u"Zeile mit etwas Text"_s});
        d.newPage();
    }
    int ticks = 0;
    QTimer uhr;
    uhr.setInterval(20);
    // No event loop runs in this test: the ticks come from the hook's processEvents() calls
    // between the sheets.
    QObject::connect(&uhr, &QTimer::timeout, [&] { ++ticks; });
    uhr.start();
    ASSERT_TRUE(d.endDoc());
    EXPECT_GT(ticks, 0);
    if (popplerDa()) {
        EXPECT_EQ(pdfSeitenzahl(pdf()), 60);
    }
}

} // namespace kvl::reports_test
