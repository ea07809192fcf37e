// Printed topics 0 to 3, read back from the PDF.
#include "reports_fixture.h"
#include "pdf_lesen.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_dru.h"
#include "platform/vb_clock.h"

#include <QTemporaryDir>

namespace kvl::reports_test {

namespace {

// The line of the page that holds the text, or "".
QString zeileMit(const QString& seite, const QString& text)
{
    // Lines are searched from the top and the first match wins. A text that is nowhere on the page
    // gives an empty string, in which a later contains() finds nothing.
    for (const QString& z : seite.split(u'\n'))
        if (z.contains(text))
            return z;
    return {};
}

} // namespace

// Each test prints one topic through the window's own click handlers into a PDF and compares the
// text read back. Checks that need no PDF stand before the popplerDa() test, so they run without
// poppler-utils too.
class Druck : public ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The hook answers 1 whatever printers the machine really has.
        mainWindowHooks().Drucker_Anzahl = [] { return 1; };
        drucker().setAusgabeDatei(pdf());
        // The accessory test looks for this path in the page header.
        FD().AnlagePfad = u"C:\\Anlagen\\Test.kvl"_s;
        Dru_Zeigen();
        // A fixed-pitch font, so that the text's columns can be read back.
        // Small enough for the widest line (column 100) to fit the sheet.
        port.answerFont(vb::FontChoice{u"Courier New"_s, groesse});
        // The font answer has to be in place before this click, which takes it up.
        sevSchrift_Click();
    }

    // Printing runs even without poppler; only the reading back is left out. The empty list then
    // says nothing about the pages, so callers test popplerDa() before they look at its size.
    QStringList drucken(int thema)
    {
        picDruTyp_Click(thema);
        EXPECT_TRUE(frmDru().sevDruAkt.enabled());
        sevDruAkt_Click();
        if (!popplerDa())
            return {};
        return pdfSeiten(pdf());
    }

    QString pdf() const { return dir.filePath(u"druck.pdf"_s); }

    // Used both to choose the font and to turn positions on the page into columns, so the two
    // cannot drift apart.
    static constexpr double groesse = 8;
    QTemporaryDir dir;
    // The clock stands still, so the header date is always 07.03.2026.
    vb::ScopedManualClock uhr{QDateTime(QDate(2026, 3, 7), QTime(10, 0))};
};

TEST_F(Druck, AccessoryTopicPrintsListThenTheCrossReferenceOnANewSheet)
{
    auto& g = G();
    g.Max_KontNr = 40;
    magnet(1, 6);
    Mag_Satz& z = magnet(11, 27);
    z.Zaehlerstand = 5;
    Mag_Satz& zt = magnet(12, 5);
    zt.Typ = 36;
    zt.Adresse2 = 13;
    for (int p = 23; p <= 24; ++p) {
        Mag_Teil_Satz& t = g.Mag_Teil_Tab(p);
        t.Code = u"ME1"_s;
        t.Art = 5;
        t.Typ = 36;
        t.Grundstellung = p == 23 ? 3 : 2;
        t.Stellung = t.Grundstellung;
    }
    magnet(6, 6, 0); // a number not in use
    // Two users of article 1 for the cross-reference. Route 1 wants position 2 and is printed as
    // gFSt1; contact 40 sets position 3 and is printed as r40.
    g.FSt_Kopf(1).FStNr = 1;
    g.FSt_Kopf(1).AnzEl = 1;
    g.FSt_Elemente(1, 1).MagNr = 1;
    g.FSt_Elemente(1, 1).SollStellung = 2;
    g.Kont_Tab(40).Belegt.MagArtikel = 1;
    g.Kont_Tab(40).Belegt.MagStellung = 3;
    // A copy of the whole table, to show that printing changes nothing in it.
    const auto vorher = g.Mag_Tab;

    const QStringList seiten = drucken(0);
    EXPECT_EQ(g.Mag_Tab, vorher);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_EQ(pdfSeitenzahl(pdf()), 2);
    const QString kopf = zeileMit(seiten[0], u"Seite:"_s);
    EXPECT_TRUE(kopf.contains(u"M A G N E T A R T I K E L"_s)) << kopf.toStdString();
    EXPECT_TRUE(kopf.contains(u"C:\\Anlagen\\Test.kvl"_s));
    EXPECT_TRUE(kopf.contains(u"07.03.2026"_s));
    EXPECT_TRUE(kopf.contains(u"Seite: 1"_s));
    const auto woerter = pdfWoerter(pdf());
    // Gives the column of the word on that page, or -1 when it is missing, so a lost word fails
    // the comparison instead of dereferencing null.
    auto spalte = [&](int seite, const QString& text) {
        const PdfWort* w = pdfWort(woerter, seite, text);
        return w ? pdfSpalte(*w, groesse) : -1;
    };
    // Header columns, and the number's last digit in column 11.
    EXPECT_EQ(spalte(1, u"Nr."_s), 10);
    EXPECT_EQ(spalte(1, u"07.03.2026"_s), 82);
    EXPECT_EQ(spalte(1, u"Beschreibung"_s), 96);
    EXPECT_EQ(spalte(1, u"1"_s), 11);
    EXPECT_EQ(spalte(1, u"12r"_s), 10);
    // Two digits start in column 10 and end in 11, where the single digit of article 1 stands.
    EXPECT_EQ(spalte(1, u"11"_s), 10);
    EXPECT_TRUE(zeileMit(seiten[0], u"Vorwärts-Zählen (5)"_s).contains(u"27"_s));
    const QString rot = zeileMit(seiten[0], u"12r"_s);
    const QString gruen = zeileMit(seiten[0], u"12g"_s);
    EXPECT_TRUE(rot.contains(u"= GrSt"_s)) << rot.toStdString();
    EXPECT_TRUE(gruen.contains(u"= GrSt"_s));
    EXPECT_FALSE(seiten[0].contains(u"12+13"_s));
    // The cross-reference: number, then the route entry and the contact 10 columns on.
    EXPECT_TRUE(zeileMit(seiten[1], u"Seite:"_s).contains(u"Seite: 2"_s));
    EXPECT_EQ(spalte(2, u"gFSt1"_s), 17);
    EXPECT_EQ(spalte(2, u"r40"_s), 27);
    EXPECT_TRUE(seiten[1].contains(u"Bedeutung (Beispiele):"_s));
    // Contact numbers end at 40 here, so r513 can come only from the printed examples.
    EXPECT_TRUE(seiten[1].contains(u"r513"_s));
}

// Neither article may be listed: one has only an arrow's Art, the other has Art 8 but Stellung 0.
// What remains is one sheet with title and headings.
TEST_F(Druck, AnEmptyTurnoutTopicPrintsItsHeaderAlone)
{
    magnet(2, 14); // a direction arrow only
    G().Mag_Tab(3).Art = 8;
    G().Mag_Tab(3).Stellung = 0;
    const QStringList seiten = drucken(1);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_TRUE(seiten[0].contains(u"W E I C H E N"_s));
    EXPECT_TRUE(seiten[0].contains(u"Grundstellung"_s));
    // 14 is the Art of article 2. The fixed date holds no 14 that could upset the check.
    EXPECT_FALSE(seiten[0].contains(u"14"_s));
}

TEST_F(Druck, ContactTopicPrintsItsListAndLegend)
{
    auto& g = G();
    g.Max_KontNr = 123;
    Kont_Satz& sieben = kontakt(7);
    sieben.Gesperrt = -1;
    sieben.KoppelKont = 9;
    Kont_Satz& gross = kontakt(123, 8);
    gross.Loco = 4;
    // The blanks around the remark make sure that the line is found by the word itself.
    gross.Bemerkung = u"  Ausfahrt  "_s;
    g.Kont_Tab(50).Stat = 3; // printed even without a symbol
    const QStringList seiten = drucken(3);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_GE(seiten.size(), 1);
    const QString s7 = zeileMit(seiten[0], u"12 /3"_s);
    const QString s123 = zeileMit(seiten[0], u"Ausfahrt"_s);
    ASSERT_FALSE(s7.isEmpty());
    EXPECT_TRUE(s7.contains(u"Frei (bl.)"_s)) << s7.toStdString();
    EXPECT_TRUE(s7.contains(u" 9 "_s));
    EXPECT_TRUE(s123.contains(u"Belegt"_s));
    const auto woerter = pdfWoerter(pdf());
    const PdfWort* w7 = pdfWort(woerter, 1, u"7"_s);
    const PdfWort* w123 = pdfWort(woerter, 1, u"123"_s);
    ASSERT_TRUE(w7 && w123);
    EXPECT_EQ(pdfSpalte(*w7, groesse), 11);
    // Numbers end in column 11, so the three digits of 123 start at 11 - 2 = 9 and the single 7 at
    // 11.
    EXPECT_EQ(pdfSpalte(*w123, groesse), 9);
    EXPECT_FALSE(zeileMit(seiten[0], u" 50 "_s).isEmpty());
    EXPECT_TRUE(seiten.join(u'\n').contains(u"= gekoppelt mit Kontakt-Nr."_s));
}

TEST_F(Druck, AFullContactListLeavesThePageHeaderAloneForTheLegend)
{
    auto& g = G();
    g.Max_KontNr = 55;
    for (int k = 1; k <= 55; ++k)
        kontakt(k);
    const QStringList seiten = drucken(3);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    // The list fills page 1; the legend stands on page 2, the activities begin on page 3.
    ASSERT_GE(seiten.size(), 4);
    EXPECT_TRUE(zeileMit(seiten[1], u"Seite:"_s).contains(u"Seite: 2"_s));
    // "Beschreibung" is a heading of the list. Page 2 carries the page header but must not repeat
    // the list's headings when no rows follow.
    EXPECT_FALSE(seiten[1].contains(u"Beschreibung"_s));
    EXPECT_TRUE(seiten[1].contains(u"Anmerkungen:"_s));
    EXPECT_TRUE(zeileMit(seiten[2], u"Seite:"_s).contains(u"Seite: 3"_s));
    EXPECT_FALSE(zeileMit(seiten[2], u"Akt"_s).isEmpty());
    EXPECT_EQ(pdfSeitenzahl(pdf()), static_cast<int>(seiten.size()));
    // Courier New need not be installed, so a substitute with the same fixed pitch is accepted as
    // well.
    EXPECT_TRUE(pdfSchriften(pdf()).contains(u"LiberationMono"_s) || pdfSchriften(pdf()).contains(u"Courier"_s));
}

} // namespace kvl::reports_test

namespace kvl::reports_test {

// Contact 5 gets nearly every kind of activity at once, each with a value that prints as its own
// word, so that one table of words and columns can check them all.
TEST_F(Druck, ContactActivitiesAndTheirAccessoryCrossReference)
{
    auto& g = G();
    g.Max_KontNr = 20;
    Kont_Satz& k = kontakt(5);
    k.Belegt.FStNr1 = 3;
    k.Belegt.FStAktion1 = 2;
    k.Belegt.MagArtikel = 12;
    k.Belegt.MagStellung = 3;
    k.Belegt.LokNr = -2;
    k.Belegt.LokVonKont = 17;
    // Values above 1000 print as a change: 1005 - 1000 gives "+5".
    k.Belegt.Geschw = 1005.0f;
    k.Belegt.Fahrtrichtung = 9;
    k.Belegt.Licht = 2;
    k.Belegt.Funktion = 99;
    k.Belegt.WavDatei = u"C:\\Wav\\Pfiff.wav"_s;
    k.Sperrzeit = 4;
    k.AnzSpezLok = 3;
    k.SpezLok(1) = -1;
    k.SpezLok(2) = 12;
    k.SpezLok(3) = 40;
    // The activities for Frei have their own line but share the columns: 7g stands in column 35
    // like 12r of the Belegt line.
    k.Frei.LokNr = -1;
    k.Frei.MagArtikel = 7;
    k.Frei.MagStellung = 2;
    // The link is entered from the accessory's side. Articles 4 and 9 both name contact 5 and must
    // turn up in its cross-reference as r4 and g9.
    magnet(4, 6).AuslKont(3) = 5;
    magnet(9, 6);
    g.Mag_SperrKont(0, 9) = 5;
    const QStringList seiten = drucken(3);
    if (!popplerDa())
        GTEST_SKIP() << "poppler-utils not installed";
    const auto woerter = pdfWoerter(pdf());
    const QString alles = seiten.join(u'\n');
    // Takes the first exact match on any page, so the texts below must not occur earlier in the
    // document with another meaning.
    auto spalte = [&](const QString& text) {
        for (const PdfWort& w : woerter)
            if (w.text == text)
                return pdfSpalte(w, groesse);
        return -1;
    };
    struct Case {
        QString text;
        int spalte;
    };
    // Position 3 prints as r and 2 as g. The sound file appears as "Pfiff", without folder and
    // ending, and 40 is the third entry of SpezLok.
    for (const Case& c : std::vector<Case>{{u"3f"_s, 20}, {u"12r"_s, 35}, {u"?(17)"_s, 44}, {u"+5"_s, 50},
                                           {u"<>"_s, 53}, {u"ST"_s, 63}, {u"40"_s, 87}, {u"Pfiff"_s, 103},
                                           {u"7g"_s, 35}, {u"r4"_s, 17}, {u"g9"_s, 65}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(spalte(c.text), c.spalte);
    }
    EXPECT_TRUE(alles.contains(u"Bedeutung links (Beispiele):"_s));
    EXPECT_TRUE(alles.contains(u"Anmerkungen:"_s));
}

} // namespace kvl::reports_test
