// Printed topics 4 (tracks, special symbols), 5 (routes and their accessory
// cross-reference), 6 (sounds) and 7 (locos), read back from the PDF: which
// item stands in which print column, and where the pages break.
#include "reports_fixture.h"
#include "pdf_lesen.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_dru.h"
#include "platform/vb_clock.h"

#include <QTemporaryDir>

namespace kvl::reports_test {

namespace {

// The tests fill the global tables with symbols, routes, sounds or locos, print one topic through
// the print window into a PDF, and compare the words read back with the print columns they should
// start at. DruckThemen prepares the window and a fixed-pitch font; its drucken method prints a
// topic and refills seiten and woerter, which the other helpers search. Table data therefore has
// to be in place before drucken, and a lookup sees the latest printout. A lookup starts from a
// marker word or a piece of text, takes its line on the page, and checks columns or wording there.
// Without the poppler tools a test skips after printing.
struct Spalte {
    QString text;
    int spalte;
};

} // namespace

// Shared set-up and lookups for the four topics. seiten holds one laid-out text per page, good for
// wording and page breaks; woerter holds single words with their positions, good for columns. Page
// numbers given to the helpers start at 1.
class DruckThemen : public ReportsTest {
public:
    void SetUp() override
    {
        ReportsTest::SetUp();
        // A fatal failure here leaves SetUp early, and GoogleTest then does not run the test body,
        // so no test prints into a missing directory.
        ASSERT_TRUE(dir.isValid());
        mainWindowHooks().Drucker_Anzahl = [] { return 1; };
        drucker().setAusgabeDatei(dir.filePath(u"druck.pdf"_s));
        FD().AnlagePfad = u"C:\\Anlagen\\Test.kvl"_s;
        Dru_Zeigen();
        // A fixed-pitch font small enough for the widest heading (column 121).
        port.answerFont(vb::FontChoice{u"Courier New"_s, groesse});
        // The click opens the font dialog, so the answer has to be waiting in port beforehand.
        sevSchrift_Click();
    }

    // Prints the topic; false when poppler's tools are missing.
    bool drucken(int thema)
    {
        picDruTyp_Click(thema);
        EXPECT_TRUE(frmDru().sevDruAkt.enabled());
        sevDruAkt_Click();
        // The topic has been printed by this point, so the check of the print button counts even
        // without poppler. On false, seiten and woerter keep their former contents, which is why
        // callers skip at once.
        if (!popplerDa())
            return false;
        // The path is the one set in SetUp, so a second print in the same test is read from the
        // same file and replaces the first result.
        const QString pdf = dir.filePath(u"druck.pdf"_s);
        seiten = pdfSeiten(pdf);
        woerter = pdfWoerter(pdf);
        // The page count is taken a second way, so a page lost or added while splitting the text
        // shows up here.
        EXPECT_EQ(pdfSeitenzahl(pdf), static_cast<int>(seiten.size()));
        return true;
    }

    // The words of the line on the page (from 1) that holds the marker word.
    std::vector<PdfWort> zeile(int seite, const QString& marke) const
    {
        const PdfWort* m = pdfWort(woerter, seite, marke);
        if (!m)
            return {};
        std::vector<PdfWort> z;
        // Words of one line may differ slightly in height, so anything less than 1.0 from the
        // marker's y counts as the same line.
        for (const PdfWort& w : woerter)
            if (w.seite == seite && std::abs(w.y - m->y) < 1.0)
                z.push_back(w);
        return z;
    }

    // Every item stands at its column on the marker's line.
    void spalten(int seite, const QString& marke, const std::vector<Spalte>& erwartet) const
    {
        const auto z = zeile(seite, marke);
        // A fatal assertion in a helper leaves just the helper: the calling test goes on with its
        // next check.
        ASSERT_FALSE(z.empty()) << marke.toStdString();
        for (const Spalte& e : erwartet) {
            SCOPED_TRACE(testing::Message() << "page " << seite << " line of " << marke.toStdString() << ": "
                                            << e.text.toStdString());
            bool da = false;
            // Text and column must match on the same word, but other words with that text may
            // stand elsewhere on the line. A route's element line, for example, has "1" at column
            // 11 for the route and again at 68 for the accessory.
            for (const PdfWort& w : z)
                da = da || (w.text == e.text && pdfSpalte(w, groesse) == e.spalte);
            EXPECT_TRUE(da);
        }
    }

    // Whether a word of the marker's line starts within the columns.
    bool etwasZwischen(int seite, const QString& marke, int von, int bis) const
    {
        // Both limits are inclusive and refer to where a word starts, not where it ends. A missing
        // marker also gives false, so callers expecting an empty range first prove with spalten
        // that the line exists.
        for (const PdfWort& w : zeile(seite, marke)) {
            const int s = pdfSpalte(w, groesse);
            if (s >= von && s <= bis)
                return true;
        }
        return false;
    }

    // The text line (as laid out) holding the text, or "".
    QString textZeile(int seite, const QString& text) const
    {
        // The text may match inside a longer word, and the first line containing it wins.
        // QStringList::value gives an empty string for a page that does not exist, so that case
        // ends in "" as well.
        for (const QString& z : seiten.value(seite - 1).split(u'\n'))
            if (z.contains(text))
                return z;
        return {};
    }

    // The size serves both as the answer to the font dialog and as the measure pdfSpalte converts
    // positions with. Both uses must stay the same, or the expected columns no longer fit the
    // print.
    static constexpr double groesse = 7;
    QTemporaryDir dir;
    // The page heading carries the date, so a fixed clock keeps its digits from changing the
    // searches. On the 15th of a month, for instance, a search for "15" would hit the heading.
    vb::ScopedManualClock uhr{QDateTime(QDate(2026, 3, 7), QTime(10, 0))};
    QStringList seiten;
    std::vector<PdfWort> woerter;
};

namespace {

// Fills entry i of the symbol table and returns it for further changes. The code number is 10 + i,
// so entry 1 prints as 11 and cannot be confused with its index. X 160 and Y 88 print divided by
// 4, as 40 and 22.
Sym_Satz& symbol(int i, int16_t art, int16_t laenge, int16_t richtung = 3)
{
    Sym_Satz& s = G().Sym_Tab(i);
    s.CodeNr = static_cast<int16_t>(10 + i);
    s.Art = art;
    s.Laenge = laenge;
    s.Richtung = richtung;
    s.X = 160;
    s.Y = 88;
    return s;
}

} // namespace

TEST_F(DruckThemen, TrackTopicPrintsEverySymbolWithItsGeneratedDescription)
{
    symbol(1, 0, 2);
    Sym_Satz& linie = symbol(2, 31, 3);
    linie.Param1 = 2;
    linie.Param2 = 12;
    symbol(3, 2, 1);
    symbol(4, 3, 1);                     // any kind with a length prints
    symbol(5, 0, 0);                     // a free entry does not
    symbol(6, 1, 1, 6).Text = u"Ausfahrt"_s;
    symbol(7, 21, 1, 9);
    G().Sym_Anzahl = 2;                  // the printout walks the whole table
    if (!drucken(4))
        GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_EQ(seiten.size(), 1);
    spalten(1, u"Typ"_s, {{u"#"_s, 10}, {u"Länge"_s, 23}, {u"Pos.(X,Y)"_s, 32}, {u"Gr."_s, 45}, {u"Farbe"_s, 55},
                          {u"Bezeichnung"_s, 70}});
    spalten(1, u"11"_s, {{u"11"_s, 10}, {u"2"_s, 25}, {u"40,"_s, 33}, {u"22"_s, 37}, {u"gerades"_s, 70}});
    // This is entry 2, with code number 12. Its length 3 and Param1 2 stand under the size
    // heading, and Param2 12 comes out as the colour word "rot" instead of a number.
    spalten(1, u"12"_s, {{u"31"_s, 15}, {u"3"_s, 46}, {u"2"_s, 50}, {u"rot"_s, 55}, {u"Sonderzeichen:"_s, 70}});
    spalten(1, u"Kreuzung"_s, {{u"13"_s, 10}, {u"Kreuzung"_s, 70}});
    EXPECT_FALSE(etwasZwischen(1, u"Kreuzung"_s, 20, 30)); // a crossing prints no length
    spalten(1, u"Kontaktgleis"_s, {{u"14"_s, 10}, {u"Kontaktgleis"_s, 70}});
    spalten(1, u"Ausfahrt"_s, {{u"16"_s, 10}, {u"1"_s, 25}});
    // Two blanks stand before "mit" (the text reader closes them up, the columns show them).
    EXPECT_TRUE(textZeile(1, u"gerades Gleis"_s).endsWith(u"gerades Gleis nach rechts mit Länge 2"_s));
    // "rechts" starts at 89 and fills six columns up to 94. One blank would put "mit" at 96, so 97
    // proves the second blank.
    spalten(1, u"gerades"_s, {{u"rechts"_s, 89}, {u"mit"_s, 97}, {u"Länge"_s, 101}, {u"2"_s, 107}});
    EXPECT_TRUE(textZeile(1, u"Linie"_s).endsWith(u"Sonderzeichen: Linie"_s));
    EXPECT_TRUE(textZeile(1, u"FStr."_s).endsWith(u"FStr.-Element ger. nach links mit Länge 1"_s));
    spalten(1, u"FStr.-Element"_s, {{u"links"_s, 94}, {u"mit"_s, 101}});
    // Entry 5 would have printed code number 15, so no line of the page may contain these digits.
    EXPECT_TRUE(textZeile(1, u"15"_s).isEmpty());
}

TEST_F(DruckThemen, TrackTopicBreaksAtItsThresholdWithTheHeadingsAgain)
{
    // One line per entry, with its number in the text: S1 to S53 fill the first page, and S54 to
    // S60 follow on the second.
    for (int i = 1; i <= 60; ++i)
        symbol(i, 0, 1).Text = u"S%1"_s.arg(i);
    if (!drucken(4))
        GTEST_SKIP() << "poppler-utils not installed";
    // 53 entry lines on the first page, the rest below the headings of page 2.
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[0].contains(u"S53"_s));
    EXPECT_FALSE(seiten[0].contains(u"S54"_s));
    EXPECT_TRUE(textZeile(2, u"Seite:"_s).contains(u"Seite: 2"_s));
    spalten(2, u"Typ"_s, {{u"#"_s, 10}, {u"Bezeichnung"_s, 70}});
    EXPECT_TRUE(seiten[1].contains(u"S54"_s));
    EXPECT_TRUE(seiten[1].contains(u"S60"_s));
}

namespace {

// Writes element j of a route; the element index comes first in the table. It leaves AnzEl alone,
// so the caller sets the number of elements in the route's head record.
FSt_El_Satz& element(int j, int route, int16_t mag, int16_t art, int16_t stellung, bool zurueck = false)
{
    FSt_El_Satz& e = G().FSt_Elemente(j, route);
    e.MagNr = mag;
    e.Art = art;
    e.SollStellung = stellung;
    e.GrstBeiFreigabe = zurueck ? 1 : 0;
    return e;
}

} // namespace

TEST_F(DruckThemen, RouteTopicPrintsShortenedTextsThenTheCrossReferenceAndLegend)
{
    auto& g = G();
    magnet(1, 14);
    // The fourth argument is the basic position, which the release side of the cross-reference
    // prints. The route sets accessory 2 to 3 and its basic position is 2, so it appears as r2 on
    // the left and g2 on the right.
    magnet(2, 14, 2, 2);
    magnet(3, 6);
    magnet(4, 6, 2, 3);
    for (int m = 5; m <= 7; ++m)
        magnet(m, 6, 2, 3);
    symbol(4, 21, 1);
    g.Sym_Anzahl = 4;
    FSt_Satz& eins = g.FSt_Kopf(1);
    eins.FStNr = 1;
    eins.Definiert = -1;
    eins.Aktiv = -1;
    eins.StartX = 160;
    eins.StartY = 88;
    eins.AnzEl = 8;
    eins.Bemerkung = u"Einfahrt"_s;
    // For kind 14 the target position 2 prints as "Ein" and 3 as "Aus"; in the cross-reference the
    // same values become the letters g and r.
    element(1, 1, 1, 14, 2).Wartezeit = 4;
    element(2, 1, 2, 14, 3, true);
    element(3, 1, 3, 6, 3);
    element(4, 1, 4, 6, 2, true);
    element(5, 1, 5, 6, 2);
    element(6, 1, 6, 6, 2);
    element(7, 1, 7, 6, 2, true);
    // This element has a negative number and kind 21, so its line shows a place and a state
    // instead of an accessory's position. FStZustand 3 prints as "reserviert".
    FSt_El_Satz& sym = element(8, 1, -4, 21, 3);
    sym.FStZustand = 3;
    // 162 and 174 are not multiples of 4: they give 40.5 and 43.5, and the expected 40 and 44 are
    // what rounding halves to the even number yields.
    sym.X = 162;
    sym.Y = 174;
    FSt_Satz& zwei = g.FSt_Kopf(2);
    zwei.FStNr = 2;
    zwei.Definiert = -1;
    magnet(8, 27);
    element(1, 2, 8, 27, 2); // a counter only: not in the cross-reference
    zwei.AnzEl = 1;
    if (!drucken(5))
        GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_EQ(seiten.size(), 2);
    spalten(1, u"Status"_s, {{u"Nr."_s, 10}, {u"Status"_s, 15}, {u"1."_s, 24}, {u"2."_s, 38}, {u"Anz."_s, 52},
                             {u"Magn.-Nr."_s, 65}, {u"W-Zeit"_s, 77}, {u"GrSt"_s, 86}, {u"Stellen"_s, 92}});
    // The start position prints as 40, 22 and the unset second position as zeros. The 8 at column
    // 55 is AnzEl.
    spalten(1, u"Einfahrt"_s, {{u"1"_s, 11}, {u"Belegt"_s, 15}, {u"40,"_s, 24}, {u"22"_s, 28}, {u"0,"_s, 38},
                               {u"8"_s, 55}, {u"Einfahrt"_s, 92}});
    // Element lines: the route number, accessory, wait, flag and the position text.
    spalten(1, u"Ein"_s, {{u"1"_s, 11}, {u"1"_s, 68}, {u"4"_s, 79}, {u"nein"_s, 86}, {u"Ein"_s, 92}});
    spalten(1, u"Aus"_s, {{u"2"_s, 68}, {u"ja"_s, 86}, {u"Aus"_s, 92}});
    EXPECT_FALSE(textZeile(1, u" Ein"_s).contains(u"Grün"_s));
    EXPECT_FALSE(textZeile(1, u" Aus"_s).contains(u"Rot"_s));
    spalten(1, u"reserviert"_s, {{u"1"_s, 11}, {u"40,"_s, 92}, {u"44:"_s, 96}});
    EXPECT_TRUE(textZeile(1, u"reserviert"_s).endsWith(u"40, 44: Status = reserviert"_s));

    // The cross-reference on a sheet of its own: six entries, then the seventh
    // on a line without the route index; release entries from column 65.
    EXPECT_TRUE(textZeile(2, u"Seite:"_s).contains(u"Seite: 2"_s));
    spalten(2, u"Nr."_s, {{u"Nr."_s, 9}, {u"schaltet"_s, 17}});
    // Entries are seven columns apart, from 17 to 52 on the left. Release entries are packed from
    // 65 instead of standing under their element's slot: elements 2 and 4 take 65 and 72.
    spalten(2, u"g1"_s, {{u"1"_s, 11}, {u"g1"_s, 17}, {u"r2"_s, 24}, {u"r3"_s, 31}, {u"g4"_s, 38}, {u"g5"_s, 45},
                         {u"g6"_s, 52}, {u"g2"_s, 65}, {u"r4"_s, 72}});
    // Element 7 opens the second line, and its release entry starts again at 65 on that same line.
    spalten(2, u"g7"_s, {{u"g7"_s, 17}, {u"r7"_s, 65}});
    EXPECT_FALSE(etwasZwischen(2, u"g7"_s, 1, 16));
    EXPECT_EQ(pdfWort(woerter, 2, u"g8"_s), nullptr);
    EXPECT_TRUE(seiten[1].contains(u"Bedeutung links (Beispiel):"_s));
    EXPECT_TRUE(seiten[1].contains(u"Bedeutung rechts (Beispiel):"_s));
    // Accessory 1 is entered as g1 and has no release entry, so the word r1 can only come from the
    // legend.
    spalten(2, u"r1"_s, {{u"r1"_s, 9}, {u"="_s, 17}});
    EXPECT_TRUE(seiten[1].contains(u"auf GRÜN (Grundstellung)."_s));

    // English: the on/off texts print as their first word there too.
    Texte_Englisch();
    frmDru().activate();
    // The window has been activated again with the other language, so the font is chosen anew and
    // the column numbers above keep their meaning.
    port.answerFont(vb::FontChoice{u"Courier New"_s, groesse});
    sevSchrift_Click();
    if (!drucken(5))
        GTEST_SKIP();
    spalten(1, u"On"_s, {{u"On"_s, 92}, {u"no"_s, 86}});
    spalten(1, u"Off"_s, {{u"Off"_s, 92}, {u"yes"_s, 86}});
    EXPECT_FALSE(textZeile(1, u" On"_s).contains(u"Green"_s));
    spalten(1, u"Occupied"_s, {{u"Occupied"_s, 15}});
    EXPECT_TRUE(seiten[1].contains(u"Meaning left (Example):"_s));
}

TEST_F(DruckThemen, CrossReferenceWritesAnUnknownBasicPositionAsTheNumberAlone)
{
    auto& g = G();
    g.MaxMag = 20;
    magnet(5, 6, 2, 0);   // no basic position
    magnet(6, 6, 2, -3);  // inverted: its absolute value counts
    // Indexes of one and two digits show the right alignment: 3 starts at column 11 and 12 at
    // column 10.
    for (int i : {3, 12}) {
        FSt_Satz& k = g.FSt_Kopf(i);
        k.FStNr = static_cast<int16_t>(i);
        k.Definiert = -1;
        k.AnzEl = 2;
    }
    // Target position 4 gives the letter o on the left. Basic position 0 has no letter, so the
    // right side shows a bare 5.
    element(1, 3, 5, 6, 4, true);
    element(2, 3, 6, 6, 3, true);
    element(1, 12, 25, 6, 2, true); // beyond MaxMag: the number, no letter
    element(2, 12, 6, 6, 2);        // nothing on the right
    if (!drucken(5))
        GTEST_SKIP() << "poppler-utils not installed";
    // The cross-reference comes after the route list, so it is looked up on the last page.
    const int s = static_cast<int>(seiten.size());
    spalten(s, u"o5"_s, {{u"3"_s, 11}, {u"o5"_s, 17}, {u"r6"_s, 24}, {u"5"_s, 65}, {u"r6"_s, 72}});
    spalten(s, u"g25"_s, {{u"12"_s, 10}, {u"g25"_s, 17}, {u"g6"_s, 24}, {u"25"_s, 65}});
    // The release number 25 itself starts at 65, so the range begins one column later and must be
    // empty.
    EXPECT_FALSE(etwasZwischen(s, u"g25"_s, 66, 120));
    // The route index, not the route's number field, heads the line.
    g.FSt_Kopf(3).FStNr = 30;
    if (!drucken(5))
        GTEST_SKIP();
    spalten(static_cast<int>(seiten.size()), u"o5"_s, {{u"3"_s, 11}});
}

TEST_F(DruckThemen, RouteTopicBreaksAtItsThresholdWithTheHeadingsAgain)
{
    auto& g = G();
    // The routes have no elements, so each takes a single line: R1 to R53 on the first page, R54
    // to R60 on the second.
    for (int i = 1; i <= 60; ++i) {
        FSt_Satz& k = g.FSt_Kopf(i);
        k.FStNr = static_cast<int16_t>(i);
        k.Definiert = -1;
        k.Bemerkung = u"R%1"_s.arg(i);
    }
    if (!drucken(5))
        GTEST_SKIP() << "poppler-utils not installed";
    // Two pages of routes (53 lines on the first), then the cross-reference
    // with its heading and legend alone.
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[0].contains(u"R53"_s));
    EXPECT_FALSE(seiten[0].contains(u"R54"_s));
    spalten(2, u"Status"_s, {{u"Nr."_s, 10}, {u"Status"_s, 15}});
    EXPECT_TRUE(seiten[1].contains(u"R54"_s));
    EXPECT_TRUE(textZeile(3, u"Seite:"_s).contains(u"Seite: 3"_s));
    EXPECT_TRUE(seiten[2].contains(u"Bedeutung rechts"_s));
}

TEST_F(DruckThemen, SoundTopicHasOneHeaderAndRunsOntoTheNextSheet)
{
    auto& g = G();
    // Derived from the printer's own sheet length, so the list overflows at any value. One entry
    // is left out below, yet the remaining lines still exceed a sheet by four.
    const int n = drucker().zeilenJeBlatt() + 5;
    g.MaxWav = static_cast<int16_t>(n);
    g.Wav_Tab.redim(n);
    for (int s = 1; s <= n; ++s) {
        Wav_Satz& w = g.Wav_Tab(s);
        w.Nr = static_cast<int16_t>(s);
        w.WavDatei = u"W%1.wav"_s.arg(s);
    }
    // Replaces what the loop wrote for entry 7. X 480 and Y 192 print divided by 4, as 120 and 48.
    Wav_Satz& pfiff = g.Wav_Tab(7);
    pfiff.X = 480;
    pfiff.Y = 192;
    pfiff.WavDatei = u"Pfiff.wav"_s;
    g.Wav_Tab(3).Nr = 0;             // a file without a number: not printed
    g.Wav_Tab(5).WavDatei.clear();   // a number without a file: printed
    if (!drucken(6))
        GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_EQ(seiten.size(), 2);
    spalten(1, u"Pos.(X,Y)"_s, {{u"Nr."_s, 10}, {u"Pos.(X,Y)"_s, 16}, {u"WAV-Dateiname"_s, 30}});
    // The comma is a word of its own here, one blank after the number, unlike the "40," of the
    // track topic.
    spalten(1, u"Pfiff.wav"_s, {{u"7"_s, 11}, {u"120"_s, 18}, {u","_s, 22}, {u"48"_s, 24}, {u"Pfiff.wav"_s, 30}});
    EXPECT_FALSE(seiten[0].contains(u"W3.wav"_s));
    EXPECT_FALSE(zeile(1, u"W4.wav"_s).empty());
    spalten(1, u"W6.wav"_s, {{u"6"_s, 11}});
    EXPECT_TRUE(seiten[0].contains(u"Seite: 1"_s));
    // The second sheet continues the list without a header.
    EXPECT_FALSE(seiten[1].contains(u"Seite"_s));
    EXPECT_FALSE(seiten[1].contains(u"WAV-Dateiname"_s));
    EXPECT_TRUE(seiten[1].contains(u"W%1.wav"_s.arg(n)));
}

namespace {

// Gives a loco plain defaults, which the tests then vary: direction -1 prints as "<==", and
// DoppelLok_Keine leaves the DT column blank.
Lok_Satz& lok(int n, const QString& name)
{
    Lok_Satz& l = G().Lok_Tab(n);
    l.Definiert = -1;
    l.Fahrtrichtung = -1;
    l.DoppelLok = DoppelLok_Keine;
    l.MinStufe = 1;
    l.MaxStufe = 14;
    l.Fahrstufen = 28;
    l.Fahrstufe = 5;
    l.Langname = name;
    return l;
}

} // namespace

TEST_F(DruckThemen, LocoTopicPrintsNumbersOfOneTwoAndThreeDigitsAndRecordZeroLast)
{
    auto& g = G();
    g.MaxLok = 130;
    // The table must reach past 123 for the three-digit case, and it grows together with MaxLok.
    g.Lok_Tab.redimPreserve(130);
    g.Lok0_Nr = 80; // command-station type 2
    FD().LokVorhanden = -1;
    // The blanks around the name must not shift it: the description is expected exactly at column
    // 85.
    Lok_Satz& sieben = lok(7, u"  Sieben  "_s);
    sieben.Fahrtrichtung = 1;
    sieben.Licht = -1;
    // A negative partner prints without its sign, as 7.
    sieben.DoppelLok = -7;
    sieben.Fahrstufe = 0;
    sieben.VerzBeschl = 3;
    sieben.VerzBrems = 5;
    sieben.SeriellFkt = -1;
    sieben.Wendezeit = 500;
    // Zero is a real partner, not the absence of one: it means record 0, which prints under its
    // number Lok0_Nr. The DT column therefore shows 80.
    lok(42, u"Zweiundvierzig"_s).DoppelLok = 0;
    lok(123, u"Hundert"_s);
    lok(0, u"Null"_s).DoppelLok = 12;
    if (!drucken(7))
        GTEST_SKIP() << "poppler-utils not installed";
    ASSERT_EQ(seiten.size(), 1);
    spalten(1, u"Ri."_s, {{u"Nr."_s, 10}, {u"Ri."_s, 16}, {u"Licht"_s, 22}, {u"DT"_s, 29}, {u"GS"_s, 35},
                          {u"min/max/theor."_s, 40}, {u"BsV"_s, 58}, {u"BrV"_s, 64}, {u"F-p/s"_s, 70},
                          {u"<=>P"_s, 77}, {u"Beschreibung"_s, 85}});
    spalten(1, u"Sieben"_s, {{u"7"_s, 11}, {u"==>"_s, 16}, {u"EIN"_s, 22}, {u"7"_s, 30}, {u"0"_s, 36},
                             {u"1"_s, 42}, {u"14"_s, 46}, {u"(28)"_s, 51}, {u"3"_s, 59}, {u"5"_s, 65},
                             {u"ser"_s, 71}, {u"500"_s, 78}, {u"Sieben"_s, 85}});
    spalten(1, u"Zweiundvierzig"_s, {{u"42"_s, 10}, {u"<=="_s, 16}, {u"AUS"_s, 22}, {u"80"_s, 29}, {u"5"_s, 36},
                                     {u"par"_s, 71}});
    // Loco numbers end at column 11, so 7 starts at 11, 42 at 10 and 123 at 9.
    spalten(1, u"Hundert"_s, {{u"123"_s, 9}});
    EXPECT_FALSE(etwasZwischen(1, u"Hundert"_s, 28, 31));
    spalten(1, u"Null"_s, {{u"80"_s, 10}, {u"12"_s, 29}});
    const auto null = zeile(1, u"Null"_s);
    const auto hundert = zeile(1, u"Hundert"_s);
    ASSERT_FALSE(null.empty());
    ASSERT_FALSE(hundert.empty());
    // y grows down the page, so the larger value puts record 0 below loco 123.
    EXPECT_GT(null.front().y, hundert.front().y);

    Texte_Englisch();
    frmDru().activate();
    port.answerFont(vb::FontChoice{u"Courier New"_s, groesse});
    sevSchrift_Click();
    if (!drucken(7))
        GTEST_SKIP();
    spalten(1, u"Dir"_s, {{u"No."_s, 10}, {u"Dir"_s, 16}, {u"DH"_s, 29}, {u"Acc"_s, 58}, {u"Description"_s, 85}});
    // The light column is three wide and right-aligned: ON starts at 23, while OFF starts at 22.
    spalten(1, u"Sieben"_s, {{u"ON"_s, 23}});
    spalten(1, u"Hundert"_s, {{u"OFF"_s, 22}});
}

TEST_F(DruckThemen, LongLocoListBreaksWhereThePageRuleSays)
{
    auto& g = G();
    FD().LokVorhanden = -1;
    struct Case {
        int loks, seiten;
        bool zweiteLeer;
    };
    // 55 lines fill a page; with only unlisted numbers behind the 55th, one
    // more page holds the headings alone.
    for (const Case& c : std::vector<Case>{{56, 2, false}, {55, 2, true}, {54, 1, false}}) {
        SCOPED_TRACE(c.loks);
        // The rounds run from 56 locos down to 54, so the records of the round before, and record
        // 0, have to be cleared or they would lengthen the shorter lists.
        for (int n = 0; n <= g.MaxLok; ++n)
            g.Lok_Tab(n).Definiert = 0;
        for (int n = 1; n <= c.loks; ++n)
            lok(n, u"L%1"_s.arg(n));
        if (!drucken(7))
            GTEST_SKIP() << "poppler-utils not installed";
        ASSERT_EQ(static_cast<int>(seiten.size()), c.seiten);
        EXPECT_TRUE(seiten[0].contains(u"L54"_s));
        // With 54 locos there is neither an L55 nor a second page to look at.
        if (c.seiten == 1)
            continue;
        EXPECT_TRUE(seiten[0].contains(u"L55"_s));
        EXPECT_FALSE(seiten[0].contains(u"L56"_s));
        EXPECT_TRUE(textZeile(2, u"Seite:"_s).contains(u"Seite: 2"_s));
        spalten(2, u"Ri."_s, {{u"Nr."_s, 10}});
        EXPECT_EQ(seiten[1].contains(u"L56"_s), !c.zweiteLeer);
    }
}

} // namespace kvl::reports_test
