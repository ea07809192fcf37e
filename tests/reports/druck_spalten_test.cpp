// Every topic printed in the printer's default font (Arial, printed at the
// font dialog's 11 points): its page heading and column headings on the
// printable area, each column at its place, read back from the PDF; and so
// after OK in the font dialog without a change.
#include "reports_fixture.h"
#include "pdf_lesen.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/files/files_hooks.h"
#include "kvl2001/forms/frm_dru.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/service_data.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace kvl::reports_test {

namespace {

// The width of a column of an 11 point font whose lower-case letters and
// space average the given font units (of 2048 to the em).
constexpr double spalte11(double einheiten) { return 11.0 * einheiten / 2048.0; }
// Arial's (Liberation Sans's) averages, regular and bold.
constexpr double arial = spalte11(904.5);
constexpr double arialFett = spalte11(980.2);

// A layout with data for every topic; remarks as long as the editors take.
void anlageFuellen()
{
    auto& g = G();
    g.Max_KontNr = 6;
    for (int n : {1, 2}) {
        Mag_Satz& m = ReportsTest::magnet(n, n == 1 ? 6 : 10);
        m.Code = n == 1 ? u"W1 "_s : u"S2 "_s;
        m.Bemerkung = u"Weiche am Ende des Bahnhofs, Richtung Nordstadt"_s;
    }
    for (int k = 1; k <= 3; ++k) {
        Kont_Satz& c = ReportsTest::kontakt(k);
        c.X = 80 * k;
        c.Code = u"K  "_s;
        c.Bemerkung = u"Einfahrt Gleis 3 vor dem Signal, nur fuer Gueterzuege aus Richtung Sued"_s;
    }
    ReportsTest::jedesThemaFuellen(u"Einfahrt von Westen in das Hauptgleis des Bahnhofs mit Halt am Bahnsteig"_s);
}

// The words of the page's line at the height of the word, left to right.
std::vector<PdfWort> zeileVon(const std::vector<PdfWort>& alle, const PdfWort& an)
{
    std::vector<PdfWort> z;
    for (const PdfWort& w : alle)
        if (w.seite == an.seite && std::abs(w.y - an.y) < 1.0)
            z.push_back(w);
    std::sort(z.begin(), z.end(), [](const PdfWort& a, const PdfWort& b) { return a.x < b.x; });
    return z;
}

// The words of the first line below the word's line on its page.
std::vector<PdfWort> naechsteZeile(const std::vector<PdfWort>& alle, const PdfWort& an)
{
    const PdfWort* erstes = nullptr;
    for (const PdfWort& w : alle)
        if (w.seite == an.seite && w.y > an.y + 1.0 && (!erstes || w.y < erstes->y))
            erstes = &w;
    return erstes ? zeileVon(alle, *erstes) : std::vector<PdfWort>{};
}

} // namespace

class DruckSpalten : public ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        mainWindowHooks().Drucker_Anzahl = [] { return 1; };
        FD().AnlagePfad = u"C:\\Anlagen\\Bahnhof Nordstadt\\Hauptanlage.kvl"_s;
        anlageFuellen();
        fahrplanLaden();
        frmKVL().vsbFplName.setValue(-1);
        Dru_Zeigen();
    }

    void fahrplanLaden()
    {
        ReportsTest::fahrplanLaden(dir.path());
        ASSERT_NE(G().Fpl_Tab(1).LetzteZeile, 0);
    }

    // Prints the topic through the window's buttons into its own PDF; its words.
    std::vector<PdfWort> drucken(int thema)
    {
        const QString pdf = dir.filePath(u"thema_%1.pdf"_s.arg(thema));
        drucker().setAusgabeDatei(pdf);
        picDruTyp_Click(thema);
        EXPECT_TRUE(frmDru().sevDruAkt.enabled()) << thema;
        sevDruAkt_Click();
        EXPECT_TRUE(QFile::exists(pdf));
        if (!popplerDa())
            return {};
        // The first page is kept as a picture beside the test program, for a look by eye.
        const QString ordner = QCoreApplication::applicationDirPath() + u"/artefakte"_s;
        QDir().mkpath(ordner);
        werkzeug(u"pdftoppm"_s, {u"-r"_s, u"100"_s, u"-l"_s, u"1"_s, u"-singlefile"_s, u"-png"_s, pdf,
                                 ordner + u"/spalten_thema_%1"_s.arg(thema)});
        return pdfWoerter(pdf);
    }

    QTemporaryDir dir;
    vb::ScopedManualClock uhr{QDateTime(QDate(2026, 3, 7), QTime(10, 0))};
};

// Every page heading of the printout (date, "Seite:" and the page number)
// and the column headings below it lie on the printable area; the column
// heading lines are given back, each page's heading line with the column
// heading line below it.
struct Koepfe {
    std::vector<PdfWort> kopf, spalten;
};

void koepfeAufDemBlatt(const std::vector<PdfWort>& woerter, std::vector<Koepfe>& gefunden)
{
    const QRectF bereich = Drucker::druckBereich();
    int koepfe = 0;
    for (const PdfWort& seite : woerter) {
        if (seite.text != u"Seite:"_s)
            continue;
        ++koepfe;
        const std::vector<PdfWort> kopf = zeileVon(woerter, seite);
        QStringList gelesen;
        for (const PdfWort& w : kopf)
            gelesen << QString::number(w.x) + u':' + w.text;
        // (title,) date, "Seite:", number: a long title puts the date on a line of its own
        ASSERT_GE(kopf.size(), 3u) << gelesen.join(u' ').toStdString();
        const std::vector<PdfWort> spalten = naechsteZeile(woerter, seite);
        ASSERT_FALSE(spalten.empty());
        for (const auto* zeile : {&kopf, &spalten}) {
            for (const PdfWort& w : *zeile) {
                EXPECT_GE(w.x, bereich.left() - 0.5) << w.text.toStdString();
                EXPECT_LE(w.xEnde, bereich.right() + 0.5)
                    << w.text.toStdString() << " on page " << w.seite << " ends at " << w.xEnde;
            }
        }
        EXPECT_EQ(kopf[kopf.size() - 3].text, u"07.03.2026"_s);
        EXPECT_GT(kopf.back().text.toInt(), 0) << kopf.back().text.toStdString();
        gefunden.push_back({kopf, spalten});
    }
    EXPECT_GE(koepfe, 1) << "no page heading with \"Seite:\" on the sheet";
}

TEST_F(DruckSpalten, EveryTopicKeepsItsPageHeadingAndColumnHeadingsOnThePrintableArea)
{
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    for (int thema = 0; thema < 12; ++thema) {
        SCOPED_TRACE(thema);
        std::vector<Koepfe> koepfe;
        koepfeAufDemBlatt(drucken(thema), koepfe);
    }
}

// OK in the font dialog without a change keeps the face: the marker topic,
// whose headings reach furthest right, still has its date, page number and
// last column heading on the sheet.
TEST_F(DruckSpalten, OkInTheFontDialogWithoutAChangeKeepsTheMarkerHeadingsOnTheSheet)
{
    schriftOhneAenderungBestaetigen();
    const std::vector<PdfWort> woerter = drucken(11);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    std::vector<Koepfe> koepfe;
    koepfeAufDemBlatt(woerter, koepfe);
    ASSERT_FALSE(koepfe.empty());
    const auto& kopf = koepfe.front().kopf;
    EXPECT_EQ((kopf[kopf.size() - 2].text + u' ' + kopf.back().text).toStdString(), "Seite: 1");
    const auto& ende = koepfe.front().spalten;
    ASSERT_GE(ende.size(), 2u);
    EXPECT_EQ((ende[ende.size() - 2].text + u' ' + ende.back().text).toStdString(), "wird gelöscht");
}

TEST_F(DruckSpalten, ColumnNStartsNMinusOneAverageCharacterWidthsFromTheLeftEdge)
{
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    struct Fall {
        int thema;
        const char* wort;
        int spalte;
        double breite; // of one column
        int vorkommen = 1; // of the word in the printout
    };
    // The page heading is bold, so its columns are those of the bold font.
    const Fall faelle[] = {
        {3, "07.03.2026", 82, arialFett},
        {3, "Seite:", 95, arialFett},
        {3, "Nr.", 10, arial},
        {3, "Status", 48, arial},
        {3, "Beschreibung", 88, arial},
        {3, "WAV", 103, arial},
        {0, "Beschreibung", 96, arial},
        {5, "Stellen", 92, arial},
        {9, "Standard", 90, arial},
        {10, "07.03.2026", 70, arialFett},
        {10, "Seite:", 90, arialFett},
        {11, "wird", 102, arial, 2},
    };
    const double links = Drucker::druckBereich().left();
    int gedruckt = -1;
    std::vector<PdfWort> woerter;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.thema) + " " + f.wort);
        if (f.thema != gedruckt) {
            woerter = drucken(f.thema);
            gedruckt = f.thema;
        }
        int n = 0;
        const auto w = std::find_if(woerter.begin(), woerter.end(), [&](const PdfWort& p) {
            return p.text == QString::fromUtf8(f.wort) && ++n == f.vorkommen;
        });
        ASSERT_NE(w, woerter.end());
        EXPECT_NEAR(w->x, links + (f.spalte - 1) * f.breite, 1.0);
    }
}

// A font chosen in the font dialog has its columns measured the same way.
TEST_F(DruckSpalten, AChosenFontsColumnsAreItsOwnAverageCharacterWidths)
{
    port.answerFont(vb::FontChoice{u"Times New Roman"_s, 12});
    sevSchrift_Click();
    const std::vector<PdfWort> woerter = drucken(3);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    const PdfWort* w = pdfWort(woerter, 1, u"Beschreibung"_s);
    ASSERT_NE(w, nullptr);
    // Liberation Serif, Times New Roman's stand-in, averages 821.8 units.
    EXPECT_NEAR(w->x, Drucker::druckBereich().left() + 87 * 12.0 * 821.8 / 2048.0, 1.0);
    EXPECT_LE(w->xEnde, Drucker::druckBereich().right());
}

} // namespace kvl::reports_test
