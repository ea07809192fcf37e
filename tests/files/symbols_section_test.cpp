// SYMBOLS: repeated lines, positions, the sort with the re-linking of route
// elements, the codes of the oldest layouts.

#include "files_fixture.h"

namespace kvl::testing {
namespace {

// Sym_Ein and Sym_Aus work on the global state behind G(): a test fills Sym_Tab and Sym_Anzahl or
// has them read from text, then looks at the same table.
class SymbolsSection : public LayoutTest {
protected:
    // Returns the error number that section() gives for the body, 0 when it was read through.
    int read(const QByteArray& body, int16_t fileNumber = 1)
    {
        return section(body, [fileNumber](int16_t&) {
            // The check point reads through file number 4.
            if (fileNumber == 4) {
                vb::files().close(4);
                vb::files().open(QString(), vb::OpenMode::Input, 4);
            }
            int16_t nr = 1;
            Sym_Ein(nr);
        });
    }
    // Appends one symbol and returns a reference into the table, so a test can go on to set fields
    // the parameters leave out, such as Code or Param2.
    Sym_Satz& add(int16_t codeNr, int32_t x, int32_t y, int16_t art, int16_t richtung = 0, int16_t laenge = 1)
    {
        Glob& g = G();
        // The first symbol has to get number 1. Adding 1 to the -1 of the start would give 0, and
        // the tests count from Sym_Tab(1).
        g.Sym_Anzahl = g.Sym_Anzahl < 0 ? 1 : g.Sym_Anzahl + 1; // -1 after start-up
        Sym_Satz& s = g.Sym_Tab(g.Sym_Anzahl);
        s.CodeNr = codeNr;
        s.X = x;
        s.Y = y;
        s.Art = art;
        s.Richtung = richtung;
        s.Laenge = laenge;
        return s;
    }
};

TEST_F(SymbolsSection, RepeatedLineGivesOneSymbolExceptFromTheCheckPoint)
{
    // The second line repeats the first in number, position, orientation, length and kind. Its
    // other parameters, code and text differ, yet it is dropped and text "a" stays. The third line
    // differs in length, 2 instead of 1, and so is a symbol of its own.
    const QByteArray body = "3,10,20,6,1,0,0,0,\"GL6\",\"a\"\r\n3,10,20,6,1,0,5,5,\"XYZ\",\"b\"\r\n"
                            "3,10,20,6,2,0,0,0,\"GL6\",\"c\"\r\n9999\r\n";
    G().FormatStufe = 40;
    ASSERT_EQ(read(body), 0);
    EXPECT_EQ(G().Sym_Anzahl, 2);
    EXPECT_EQ(G().Sym_Tab(1).Text, QStringLiteral("a"));
    EXPECT_EQ(G().Sym_Tab(2).Text, QStringLiteral("c"));
    // Sym_Aus writes symbols only while this flag is set, so reading a layout has to leave it at
    // -1.
    EXPECT_EQ(G().AnlageVorhanden, -1);

    // The check point keeps every line.
    start();
    const QString file = path(QStringLiteral("chk.txt"));
    writeBytes(file, body);
    // Sym_Ein is called directly here, because the file number 4 itself is what makes it keep
    // repeated lines.
    vb::files().open(file, vb::OpenMode::Input, 4);
    int16_t nr = 4;
    Sym_Ein(nr);
    vb::files().close(4);
    EXPECT_EQ(G().Sym_Anzahl, 3);
}

// The eighth item is checked by kind: for kind 42 the value 15 passes and 16 gives error 9, for
// kind 31 a -1 gives error 9, while kind 0 accepts 99.
TEST_F(SymbolsSection, SpecialSymbolWithAColourBeyondThePaletteIsADamagedFile)
{
    // Line: code, x, y, orientation, size, kind, width, colour, code, text.
    struct Case {
        const char* line;
        int error;
    } cases[] = {
        {"152,10,20,0,2,42,1,15,\"   \",\"Text\"", 0},
        {"152,10,20,0,2,42,1,16,\"   \",\"Text\"", 9},
        {"152,10,20,0,2,31,1,-1,\"   \",\"\"", 9},
        // Other kinds keep their second parameter as it is.
        {"3,10,20,6,1,0,0,99,\"GL6\",\"\"", 0},
    };
    G().FormatStufe = 40;
    for (const Case& c : cases) {
        EXPECT_EQ(read(QByteArray(c.line) + "\r\n9999\r\n"), c.error) << c.line;
        // Empties the table for the next case. The level is set after start(), so that a reset
        // cannot undo it.
        start();
        G().FormatStufe = 40;
    }
}

TEST_F(SymbolsSection, ReadsPositionsTimesFourAndAppendsToTheTable)
{
    // Takes number 1, so the symbol read below must land on number 2 and not overwrite it.
    add(0, 4, 4, 0);
    G().FormatStufe = 40;
    // Positions are kept in quarters: 2.5 becomes 10 and -3 becomes -12. The comma inside the
    // quotes belongs to the text, and 32767 is the largest value an int16_t holds.
    ASSERT_EQ(read("7,2.5,-3,9,2,21,-1,32767,\"TH9\",\"Text, mit Komma\"\r\n9999\r\n"), 0);
    ASSERT_EQ(G().Sym_Anzahl, 2);
    const Sym_Satz& s = G().Sym_Tab(2);
    EXPECT_EQ(s.CodeNr, 7);
    EXPECT_EQ(s.X, 10);
    EXPECT_EQ(s.Y, -12);
    EXPECT_EQ(s.Richtung, 9);
    EXPECT_EQ(s.Laenge, 2);
    EXPECT_EQ(s.Art, 21);
    EXPECT_EQ(s.Param1, -1);
    EXPECT_EQ(s.Param2, 32767);
    EXPECT_EQ(s.Text, QStringLiteral("Text, mit Komma"));
}

TEST_F(SymbolsSection, CodesAreCutOrPaddedToThreeCharacters)
{
    G().FormatStufe = 40;
    // The three lines share one position, so their different numbers 1, 2 and 3 keep them from
    // being dropped as repeats.
    ASSERT_EQ(read("1,1,1,0,1,0,0,0,\"ABCDE\",\"\"\r\n2,1,1,0,1,0,0,0,\"A\",\"\"\r\n"
                   "3,1,1,0,1,0,0,0,\"\",\"\"\r\n9999\r\n"),
              0);
    EXPECT_EQ(G().Sym_Tab(1).Code, QStringLiteral("ABC"));
    EXPECT_EQ(G().Sym_Tab(2).Code, QStringLiteral("A  "));
    EXPECT_EQ(G().Sym_Tab(3).Code, QStringLiteral("   "));
}

// Below level 2 the number in the line, here 77, is replaced by one derived from code, kind and
// orientation. "T  " of kind 22 gives 146 and "TLO" at orientation 0, but 148 and "TRU" at
// orientation 6. Where no rule fits, as for "GL1", the 77 stays.
TEST_F(SymbolsSection, ConvertsTheCodesOfLevelsZeroAndOne)
{
    const struct {
        const char* code;
        int art;
        int richtung;
        int codeNr;
        const char* newCode;
    } cases[] = {
        {"GL6", 0, 6, 2, "GL6"},   {"GL0", 0, 0, 0, "GL0"},   {"GL9", 0, 9, 3, "GL9"},  {"GL1", 0, 1, 77, "GL1"},
        {"DK3", 1, 3, 9, "DK3"},   {"FXX", 4, 5, 141, "RT "}, {"RS0", 17, 6, 134, "RS0"}, {"RS0", 18, 9, 139, "RS0"},
        {"RZ ", 19, 5, 141, "RZ "}, {"R21", 21, 3, 143, "TH3"}, {"RXX", 20, 0, 77, "RXX"}, {"T  ", 21, 9, 145, "TH9"},
        {"T  ", 22, 0, 146, "TLO"}, {"T  ", 22, 6, 148, "TRU"}, {"T  ", 23, 0, 77, "T  "}, {"ZZ ", 5, 4, 152, "ZZ "},
        {"KL0", 3, 0, 77, "KL0"},
    };
    for (int level : {0, 1, 2}) {
        for (const auto& c : cases) {
            start();
            G().FormatStufe = static_cast<int16_t>(level);
            const QByteArray line = "77,1,1," + QByteArray::number(c.richtung) + ",1," + QByteArray::number(c.art)
                + ",0,0,\"" + c.code + "\",\"\"\r\n9999\r\n";
            ASSERT_EQ(read(line), 0);
            const Sym_Satz& s = G().Sym_Tab(1);
            if (level < 2) {
                EXPECT_EQ(s.CodeNr, c.codeNr) << c.code << " " << c.art << " " << c.richtung;
                EXPECT_EQ(s.Code, QString::fromLatin1(c.newCode)) << c.code << " " << c.art;
            } else {
                // From level 2 on the number in the file is taken as it stands.
                EXPECT_EQ(s.CodeNr, 77);
            }
        }
    }
}

TEST_F(SymbolsSection, NegativePositionsAreNotWrittenAndQuartersAreTakenDown)
{
    // Without this flag Sym_Aus would write the terminator alone.
    G().AnlageVorhanden = -1;
    add(1, -4, 8, 0);
    // Division by 4 rounds down: 3 is written as 0 and 7 as 1.
    add(2, 3, 7, 0);
    // One negative coordinate is enough to leave the symbol out, even a -1 that plain integer
    // division would turn into 0.
    add(3, 8, -1, 0);
    add(4, 4000, 8, 0).Code = QStringLiteral("A  ");
    const QByteArray body = written([](int16_t& nr) { Sym_Aus(nr); });
    EXPECT_EQ(body, "2,0,1,0,1,0,0,0,\"   \",\"\"\r\n4,1000,2,0,1,0,0,0,\"A  \",\"\"\r\n9999\r\n");
}

TEST_F(SymbolsSection, NothingButTheTerminatorWithoutALayout)
{
    // There is a symbol in the table, so the flag alone must hold it back; further down the flag
    // is set and the count of 0 does the same.
    add(1, 4, 4, 0);
    G().AnlageVorhanden = 0;
    EXPECT_EQ(written([](int16_t& nr) { Sym_Aus(nr); }), "9999\r\n");
    G().AnlageVorhanden = -1;
    G().Sym_Anzahl = 0;
    EXPECT_EQ(written([](int16_t& nr) { Sym_Aus(nr); }), "9999\r\n");
}

// The keys are number, X, Y and orientation, ascending, then length, descending. (4, 8) before (8,
// 4) shows that X counts before Y, and length 2 comes before length 1 at the same place.
TEST_F(SymbolsSection, SortsByCodePositionOrientationAndLongestFirst)
{
    G().AnlageVorhanden = -1;
    add(5, 8, 8, 0, 0, 1);
    add(1, 8, 8, 0, 3, 1);
    add(1, 8, 4, 0, 3, 1);
    add(1, 4, 8, 0, 3, 1);
    add(1, 8, 8, 0, 0, 1);
    add(1, 8, 8, 0, 0, 2);
    // The returned text is not needed: Sym_Aus sorts Sym_Tab itself, and the table is checked
    // afterwards.
    written([](int16_t& nr) { Sym_Aus(nr); });
    const Glob& g = G();
    const int expected[][5] = {{1, 4, 8, 3, 1}, {1, 8, 4, 3, 1}, {1, 8, 8, 0, 2},
                               {1, 8, 8, 0, 1}, {1, 8, 8, 3, 1}, {5, 8, 8, 0, 1}};
    for (int i = 0; i < 6; ++i) {
        const Sym_Satz& s = g.Sym_Tab(i + 1);
        EXPECT_EQ(s.CodeNr, expected[i][0]) << i;
        EXPECT_EQ(s.X, expected[i][1]) << i;
        EXPECT_EQ(s.Y, expected[i][2]) << i;
        EXPECT_EQ(s.Richtung, expected[i][3]) << i;
        EXPECT_EQ(s.Laenge, expected[i][4]) << i;
    }
}

// A negative MagNr is the number of a symbol with its sign turned, so sorting the table would
// leave it pointing at the wrong entry unless it is looked up again by position.
TEST_F(SymbolsSection, SaveRelinksRouteElementsToTheSortedSymbols)
{
    Glob& g = G();
    g.AnlageVorhanden = -1;
    add(146, 200, 80, 22);
    // Its Param2 of 3 is what the element's FStZustand must show after the save.
    add(142, 160, 80, 21).Param2 = 3;
    // Lies at the same position and sorts to number 1, ahead of the symbol wanted; the search has
    // to pass over it because of its kind 0.
    add(0, 160, 80, 0);
    FSt_El_Satz& el = g.FSt_Elemente(40, 7);
    el.MagNr = -2; // the symbol at (160, 80) of kind 21
    el.X = 160;
    el.Y = 80;
    g.FSt_Kopf(7).Aktiv = -1;
    FSt_El_Satz& gone = g.FSt_Elemente(1, 7);
    gone.MagNr = -9; // no symbol at its position: keeps its number
    gone.X = 4;
    gone.Y = 4;
    FSt_El_Satz& plain = g.FSt_Elemente(2, 7);
    // A positive MagNr is no symbol reference, so it stays 5 although a symbol of kind 22 lies at
    // the same position.
    plain.MagNr = 5;
    plain.X = 200;
    plain.Y = 80;
    written([](int16_t& nr) { Sym_Aus(nr); });
    // Sorted: (0), (142), (146).
    EXPECT_EQ(g.Sym_Tab(2).CodeNr, 142);
    EXPECT_EQ(el.MagNr, -2);
    EXPECT_EQ(el.FStZustand, 3);
    EXPECT_EQ(gone.MagNr, -9);
    EXPECT_EQ(plain.MagNr, 5);
}

TEST_F(SymbolsSection, RouteElementSearchSkipsOtherKindsAndTakesTheLowestNumber)
{
    // Number 1 is skipped for its kind. Numbers 2 and 3 both fit, and the lower one wins.
    add(0, 16, 16, 0);
    add(146, 16, 16, 22);
    add(142, 16, 16, 21);
    int16_t found = 0;
    FstEl_Suchen(16, 16, found);
    EXPECT_EQ(found, 2);
    // A search without a hit leaves the variable untouched, so the -5 must still be there. The
    // 16.5 below is not rounded or cut to 16 either.
    found = -5;
    FstEl_Suchen(17, 16, found);
    EXPECT_EQ(found, -5);
    FstEl_Suchen(16.5f, 16, found);
    EXPECT_EQ(found, -5);

    // Re-linking many elements at once finds the same symbols.
    add(142, -8, -4, 21);
    Glob& g = G();
    const struct {
        int32_t x, y;
        int16_t magNr;
    } cases[] = {{16, 16, -2}, {-8, -4, -4}, {17, 16, -77}, {16, -16, -77}};
    for (int e = 0; e < 4; ++e) {
        FSt_El_Satz& el = g.FSt_Elemente(e + 1, 3);
        // Negative, so that the element is taken for re-linking, and no number of a symbol here,
        // so that a miss shows as an unchanged -77.
        el.MagNr = -77;
        el.X = cases[e].x;
        el.Y = cases[e].y;
    }
    FStEl_Symbole();
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(g.FSt_Elemente(e + 1, 3).MagNr, cases[e].magNr) << e;
}

TEST_F(SymbolsSection, MoreSymbolsThanTheTableHoldsIsAReadError)
{
    Glob& g = G();
    g.FormatStufe = 40;
    // Leaves one free place: the first line fills it, the second raises error 9, and the count
    // stops at MaxSym.
    g.Sym_Anzahl = g.MaxSym - 1;
    EXPECT_EQ(read("1,1,1,0,1,0,0,0,\"\",\"\"\r\n2,1,1,0,1,0,0,0,\"\",\"\"\r\n9999\r\n"), 9);
    EXPECT_EQ(g.Sym_Anzahl, g.MaxSym);
}

TEST_F(SymbolsSection, ShortLineGoesOutOfStep)
{
    G().FormatStufe = 40;
    // The missing text is taken from the next line: the terminator becomes a
    // text, so the next number is a type mismatch or the file ends.
    EXPECT_NE(read("1,1,1,0,1,0,0,0,\"A\"\r\n9999\r\n"), 0);
}

} // namespace
} // namespace kvl::testing
