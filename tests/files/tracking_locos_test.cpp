// TRACKING and LOCOMOTIVES.

#include "files_fixture.h"

namespace kvl::testing {
namespace {

// LokV_Tab is indexed by alternative, item and entry, while a line begins with the entry:
// "4,1,5,0,0,0,0,0,2012" stands for LokV_Tab(1, 0..6, 4).
class TrackingSection : public LayoutTest {
protected:
    int read(const QByteArray& body) { return section(body, [](int16_t& nr) { ZugV_Ein(nr); }); }
    QByteArray write() { return written([](int16_t& nr) { ZugV_Aus(nr); }); }
};

// Item 0 decides whether an alternative is in use. Writing an entry stops at the first alternative
// where it is 0 or -1, so entry 6 gives no line at all, although its alternative 1 holds 8.
TEST_F(TrackingSection, AlternativesEndAtTheFirstEmptyOne)
{
    Glob& g = G();
    g.LokV_Tab(0, 0, 4) = 3;
    g.LokV_Tab(1, 0, 4) = 5;
    g.LokV_Tab(1, 6, 4) = 2012;
    g.LokV_Tab(2, 0, 4) = -1;
    g.LokV_Tab(3, 0, 4) = 7; // after the gap: not written
    g.LokV_Tab(0, 0, 6) = 0; // a start contact 0 ends as -1 does
    g.LokV_Tab(1, 0, 6) = 8;
    EXPECT_EQ(write(), "4,0,3,0,0,0,0,0,0\r\n4,1,5,0,0,0,0,0,2012\r\n9999\r\n");
}

TEST_F(TrackingSection, AllTenAlternativesAreWritten)
{
    for (int a = 0; a <= 9; ++a)
        G().LokV_Tab(a, 0, 1) = static_cast<int16_t>(a + 1);
    // Ten lines and the terminator. With no empty alternative to stop at, the writing has to end
    // at the last index, 9.
    EXPECT_EQ(write().count("\r\n"), 11);
    EXPECT_TRUE(write().contains("1,9,10,0,0,0,0,0,0\r\n"));
}

TEST_F(TrackingSection, ReadingSetsTheEntriesAndLNV)
{
    // Reading does not clear the table first: entry 9 appears in neither body and must keep its
    // 44.
    G().LokV_Tab(0, 0, 9) = 44;
    ASSERT_EQ(read("9999\r\n"), 0);
    // LNV becomes -1 only once a line has been read; the terminator alone leaves it at 0.
    EXPECT_EQ(G().LNV, 0);
    EXPECT_EQ(G().LokV_Tab(0, 0, 9), 44);
    ASSERT_EQ(read("3,2,7,1,2,3,4,5,6\r\n9999\r\n"), 0);
    EXPECT_EQ(G().LNV, -1);
    EXPECT_EQ(G().LokV_Tab(2, 0, 3), 7);
    EXPECT_EQ(G().LokV_Tab(2, 6, 3), 6);
    EXPECT_EQ(G().LokV_Tab(0, 0, 9), 44);
}

TEST_F(TrackingSection, IndexesOutsideTheTableAreReadErrors)
{
    // Taken from the table itself, so the test still tries the first index outside if the table
    // grows.
    const int past = G().LokV_Tab.ubound(3) + 1;
    EXPECT_EQ(read(QByteArray::number(past) + ",0,1,0,0,0,0,0,0\r\n9999\r\n"), 9);
    EXPECT_EQ(read("3,10,1,0,0,0,0,0,0\r\n9999\r\n"), 9);
    // 40000 does not fit into an int16_t, so the fault is the overflow error 6, not the index
    // error 9 of the cases above.
    EXPECT_EQ(read("3,0,40000,0,0,0,0,0,0\r\n9999\r\n"), 6);
}

class LocosSection : public LayoutTest {
protected:
    // The level decides which items Lok_Ein expects in a line, so it is set before the reading
    // starts.
    int read(const QByteArray& body, int level = 40)
    {
        G().FormatStufe = static_cast<int16_t>(level);
        return section(body, [](int16_t& nr) { Lok_Ein(nr); });
    }
    QByteArray write() { return written([](int16_t& nr) { Lok_Aus(nr); }); }
};

// A loco of the current level with speed-step code and count, steps and
// standard speeds.
QByteArray loco(int n, int fahrstufen, int stufenCode, int min = 1, int max = 14, const char* speeds = "2,7,13",
                const char* names = "\"\",\"\",\"\"")
{
    // The second line holds the serial flag, three standard speeds, the icon count and one more
    // number. Tests replace pieces of this text, such as "#FALSE#,#FALSE#,-1,", and a replace that
    // finds nothing changes nothing, so those pieces must survive a change here.
    return QByteArray::number(n) + ",#TRUE#,0,1,#FALSE#," + QByteArray::number(min) + "," + QByteArray::number(max)
        + ",2,2,0,0,-10000,220," + QByteArray::number(fahrstufen) + "," + QByteArray::number(stufenCode)
        + ",#FALSE#,#FALSE#,-1," + names + "\r\n#FALSE#," + speeds + ",0,0\r\n";
}

TEST_F(LocosSection, WithoutLocosTheBodyIsTheEndNumberAndReadingSetsLokVorhanden)
{
    // This section ends with 10999, not with the 9999 of the symbols and the tracking.
    EXPECT_EQ(write(), "10999\r\n");
    ASSERT_EQ(read("10999\r\n"), 0);
    EXPECT_EQ(FD().LokVorhanden, -1);
}

TEST_F(LocosSection, WritesTheLinesOfALocoLeftAsInitialised)
{
    Lok_Satz& l = G().Lok_Tab(5);
    // Marks the loco as in use. Apart from the three speeds, the expected line shows the values of
    // a fresh entry, such as steps 1 to 14 and step code -1.
    l.Definiert = -1;
    l.StdLangsam = 2;
    l.StdMittel = 7;
    l.StdHoch = 13;
    EXPECT_EQ(write(), "5,#TRUE#,0,1,#FALSE#,1,14,2,2,0,0,-10000,220,14,-1,#FALSE#,#FALSE#,-1,\"\",\"\",\"\"\r\n"
                       "#FALSE#,2,7,13,0,0\r\n10999\r\n");
}

// Codes 0 to 3 fix the count at 14, 27, 28 and 126, whatever the file says. Code -1 stays and
// keeps a known count such as 28, but 100 becomes 14. With a code above 3 the count decides: 126
// with 7 gives code 3, while 50 with 6 fits nothing and gives 14 with code 0.
TEST_F(LocosSection, RepairsSpeedStepCodeAndCount)
{
    const struct {
        int fahrstufen, stufenCode, expectedStufen, expectedCode;
    } cases[] = {
        {14, 2, 28, 2},   {100, 0, 14, 0},  {14, 1, 27, 1},    {14, 3, 126, 3},
        {28, -1, 28, -1}, {100, -1, 14, -1}, {126, 7, 126, 3}, {27, 9, 27, 1},
        {28, 5, 28, 2},   {14, 4, 14, 0},   {50, 6, 14, 0},
    };
    for (const auto& c : cases) {
        start();
        ASSERT_EQ(read(loco(1, c.fahrstufen, c.stufenCode) + "10999\r\n"), 0);
        EXPECT_EQ(G().Lok_Tab(1).Fahrstufen, c.expectedStufen) << c.fahrstufen << "/" << c.stufenCode;
        EXPECT_EQ(G().Lok_Tab(1).StufenCode, c.expectedCode) << c.fahrstufen << "/" << c.stufenCode;
    }
}

// Each speed is checked by itself against the lowest and highest step. Slow falls back to the
// lowest plus 1, middle to half the highest, fast to the highest minus 1: for 2 to 27 that gives
// 3, 13 and 26. The order among them is not repaired, so "1,14,15" ends as 1, 14, 13.
TEST_F(LocosSection, RepairsStandardSpeedsOutsideTheSteps)
{
    const struct {
        int min, max;
        const char* speeds;
        int langsam, mittel, hoch;
    } cases[] = {
        {1, 14, "0,20,14", 2, 7, 14}, {1, 14, "1,14,15", 1, 14, 13}, {2, 27, "1,28,0", 3, 13, 26},
        {1, 126, "5,60,126", 5, 60, 126},
    };
    for (const auto& c : cases) {
        start();
        ASSERT_EQ(read(loco(1, 14, 0, c.min, c.max, c.speeds) + "10999\r\n"), 0);
        EXPECT_EQ(G().Lok_Tab(1).StdLangsam, c.langsam) << c.speeds;
        EXPECT_EQ(G().Lok_Tab(1).StdMittel, c.mittel) << c.speeds;
        EXPECT_EQ(G().Lok_Tab(1).StdHoch, c.hoch) << c.speeds;
    }
}

TEST_F(LocosSection, NamesAreCutAndTheShortNameIsUpperCase)
{
    // Names are cut before the blanks go. The 15 characters of the short name include two leading
    // blanks, which leaves 13.
    const QByteArray names = "\"  " + ansi(QStringLiteral("br 218 süd und noch mehr")) + "\",\"  "
        + QByteArray(90, 'x') + "\",\"bild.bmp\"";
    ASSERT_EQ(read(loco(2, 14, 0, 1, 14, "2,7,13", names.constData()) + "10999\r\n"), 0);
    // The first 15 characters, upper case, without blanks around.
    EXPECT_EQ(G().Lok_Tab(2).Kurzname, QStringLiteral("BR 218 SÜD UN"));
    // Cut at 80 characters, of which the two leading blanks are then removed.
    EXPECT_EQ(G().Lok_Tab(2).Langname, QString(78, u'x'));
    EXPECT_EQ(G().Lok_Tab(2).Bilddatei, QStringLiteral("bild.bmp"));
}

// In the second case "straßenbahn" with its blank takes 12 characters and "äöü" the other 3. Were
// "ß" turned into "SS", the name would grow beyond the cut.
TEST_F(LocosSection, UpperCaseKeepsSharpSAndUmlautsThroughReadAndSave)
{
    // Upper case goes letter by letter: "ß" stays one letter, so a name of
    // 15 characters stays 15 and comes back from a save as it was read.
    const struct {
        const char* gelesen;
        const char* kurzname;
    } cases[] = {
        {"Große Lok", "GROßE LOK"},
        {"straßenbahn äöü und mehr", "STRAßENBAHN ÄÖÜ"},
        {"GROßE LOK", "GROßE LOK"},
    };
    for (const auto& c : cases) {
        start();
        const QByteArray names = "\"" + ansi(QString::fromUtf8(c.gelesen)) + "\",\"Lang\",\"\"";
        ASSERT_EQ(read(loco(4, 14, 0, 1, 14, "2,7,13", names.constData()) + "10999\r\n"), 0) << c.gelesen;
        EXPECT_EQ(G().Lok_Tab(4).Kurzname, QString::fromUtf8(c.kurzname)) << c.gelesen;
        const QByteArray saved = write();
        EXPECT_TRUE(saved.contains(",\"" + ansi(QString::fromUtf8(c.kurzname)) + "\",\"Lang\",")) << saved.constData();
        // Empties the table, so the name checked next can only come from the saved text.
        start();
        ASSERT_EQ(read(saved), 0);
        EXPECT_EQ(G().Lok_Tab(4).Kurzname, QString::fromUtf8(c.kurzname)) << c.gelesen;
    }
}

TEST_F(LocosSection, OlderLevelsSetSoforthaltAndDatenformat)
{
    // Level 31: no Soforthalt, Datenformat or picture items.
    const QByteArray old = "3,#TRUE#,0,1,#FALSE#,1,14,2,2,0,0,-10000,220,14,0,#FALSE#,\"K\",\"L\"\r\n"
                           "#FALSE#,2,7,13,0,0\r\n10999\r\n";
    // Fields are preset to something other than what reading should give, so it shows whether an
    // item missing from the old line is set or left alone. Here Soforthalt is set to -1 and the
    // picture name stays.
    G().Lok_Tab(3).Bilddatei = QStringLiteral("bleibt.bmp");
    G().Lok_Tab(3).Soforthalt = 0;
    ASSERT_EQ(read(old, 31), 0);
    EXPECT_EQ(G().Lok_Tab(3).Soforthalt, -1);
    EXPECT_EQ(G().Lok_Tab(3).Datenformat, -1);
    EXPECT_EQ(G().Lok_Tab(3).Bilddatei, QStringLiteral("bleibt.bmp"));
    EXPECT_EQ(G().Lok_Tab(3).Kurzname, QStringLiteral("K"));
    // Level 34: no Soforthalt item; it is cleared.
    start();
    G().Lok_Tab(3).Soforthalt = -1;
    QByteArray l34 = loco(3, 14, 0);
    // Takes the Soforthalt item out of the line and puts 5 in the place of Datenformat.
    l34.replace("#FALSE#,#FALSE#,-1,", "#FALSE#,5,");
    ASSERT_EQ(read(l34 + "10999\r\n", 34), 0);
    EXPECT_EQ(G().Lok_Tab(3).Soforthalt, 0);
    EXPECT_EQ(G().Lok_Tab(3).Datenformat, 5);
    // Level 36 reads Soforthalt.
    start();
    QByteArray l36 = loco(3, 14, 0);
    l36.replace("#FALSE#,#FALSE#,-1,", "#FALSE#,#TRUE#,2,");
    ASSERT_EQ(read(l36 + "10999\r\n", 36), 0);
    EXPECT_EQ(G().Lok_Tab(3).Soforthalt, -1);
    EXPECT_EQ(G().Lok_Tab(3).Datenformat, 2);
    // Level 21: no serial flag and no standard speeds.
    start();
    G().Lok_Tab(4).StdMittel = 6;
    G().Lok_Tab(4).SeriellFkt = -1;
    // The second line starts directly with the icon count: 2 icons, 5 and 6. The serial flag and
    // the middle speed therefore keep their preset values.
    ASSERT_EQ(read("4,#TRUE#,0,1,#FALSE#,1,14,2,2,0,0,-10000,220,14,0,#FALSE#,\"\",\"\"\r\n2,5,6,0\r\n10999\r\n",
                   21),
              0);
    EXPECT_EQ(G().Lok_Tab(4).SeriellFkt, -1);
    EXPECT_EQ(G().Lok_Tab(4).StdMittel, 6);
    EXPECT_EQ(G().Lok_Tab(4).AnzFkt, 2);
    EXPECT_EQ(G().Lok_FktBild(2, 4), 6);
}

TEST_F(LocosSection, NumbersOutsideTheTablesAreReadErrors)
{
    EXPECT_EQ(read(loco(81, 14, 0) + "10999\r\n"), 9);
    QByteArray many = loco(1, 14, 0);
    many.replace("#FALSE#,2,7,13,0,0", "#FALSE#,2,7,13,41,0");
    // The count of 41 is refused before it is stored, so this 3 must survive the failed read.
    G().Lok_Tab(1).AnzFkt = 3;
    EXPECT_EQ(read(many + "10999\r\n"), 9);
    EXPECT_EQ(G().Lok_Tab(1).AnzFkt, 3); // never more icons than the table holds
    // Without the end number the reader looks for another loco and runs into the end of the file,
    // error 62.
    EXPECT_EQ(read(loco(1, 14, 0)), 62);
}

TEST_F(LocosSection, NegativeIconCountReadsNoIcons)
{
    // Only a count above the icon table is a fault; a negative one has no
    // icons to read and is written back as it is.
    QByteArray negativ = loco(1, 14, 0);
    negativ.replace("#FALSE#,2,7,13,0,0", "#FALSE#,2,7,13,-2,0");
    ASSERT_EQ(read(negativ + "10999\r\n"), 0);
    EXPECT_EQ(G().Lok_Tab(1).AnzFkt, -2);
    EXPECT_TRUE(write().contains(",2,7,13,-2,0\r\n"));
}

} // namespace
} // namespace kvl::testing
