// INITIALIZATION: settings by format level, the restart after a wrong
// terminator, and how the settings are applied.

#include "files_fixture.h"

namespace kvl::testing {
namespace {

// An INITIALIZATION body as a layout of the given level has it.
QByteArray initBody(int level, int digSys, const char* baud = "9600", bool ibSyntax = true, int terminator = 9999)
{
    // The start of the first line shows the level: 20 gives "6,3,140", 30 gives "6,9600,3,140" and
    // 40 gives "6,#TRUE#,9600,3,140" for station 6.
    QByteArray b = QByteArray::number(digSys);
    if (level > 32)
        b += ibSyntax ? ",#TRUE#" : ",#FALSE#";
    if (level > 23)
        b += QByteArray(",") + baud;
    b += ",3,140,130,96,1,60,250,4000,1,2,2000,200,\"F11\",\"F12\"\r\n";
    b += "#TRUE#,#FALSE#,#TRUE#,1,#FALSE#,#FALSE#,#TRUE#,4\r\n";
    // From level 16 on a line with one flag, read into KontAutofr, stands between the options and
    // the colours.
    if (level >= 16)
        b += "#FALSE#\r\n";
    // 23 colour rows of six values. The first value is the row number and the last is 1000 times
    // it, so a shifted read shows at once: row 22 ends in 22000.
    for (int r = 0; r <= 22; ++r)
        b += QByteArray::number(r) + ",1,2,3,4," + QByteArray::number(r * 1000) + "\r\n";
    b += QByteArray::number(terminator) + "\r\n";
    return b;
}

// Runs Init_Ein alone on a body, without the frame around it. The result is the runtime error
// number, 0 if there was none.
class InitSection : public LayoutTest {
protected:
    int read(const QByteArray& body, int16_t flag = 0)
    {
        return section(body, [flag](int16_t& nr) {
            // Init_Ein gets a variable of its own, as the captured flag is constant inside the
            // lambda.
            int16_t f = flag;
            Init_Ein(nr, f);
        });
    }
};

// Station numbers are converted up to level 33 and taken as stored from 34 on: a stored 7 becomes
// 8 at level 33 and stays 7 at level 34. Level 20 has a mapping of its own that also supplies the
// baud rate, for example 5 to 8 with 19200.
TEST_F(InitSection, ConvertsTheCommandStationOfOlderLayouts)
{
    const struct {
        int level;
        int stored;
        int digSys;
        float baud;
        int ibSyntax;
    } cases[] = {
        {20, 5, 8, 19200.0f, 0}, {20, 4, 5, 2400.0f, 0}, {20, 0, 1, 2400.0f, 0}, {20, 1, 7, 9600.0f, 0},
        {20, 2, 2, 2400.0f, 0},  {20, 3, 3, 9600.0f, 0}, {20, 9, 9, 4800.0f, 0}, // unchanged, baud as it was
        {30, 6, 7, 9600.0f, 0},  {30, 10, 11, 9600.0f, 0}, {30, 5, 5, 9600.0f, 0},
        {23, 6, 7, 4800.0f, 0},  // level 23 converts but carries no baud rate
        {33, 7, 8, 9600.0f, -1}, {34, 7, 7, 9600.0f, -1}, {40, 6, 6, 9600.0f, -1},
    };
    for (const auto& c : cases) {
        start();
        G().FormatStufe = static_cast<int16_t>(c.level);
        // A rate that no conversion in the table gives, so an unchanged value can be told from a
        // converted one.
        G().Baud_Wert = 4800.0f;
        ASSERT_EQ(read(initBody(c.level, c.stored)), 0) << c.level << "/" << c.stored;
        // The settings' application derives the baud rate for some stations;
        // what the reader took is BaudZahl as text.
        EXPECT_EQ(G().DigSysNr, c.digSys) << c.level << "/" << c.stored;
        // Stations 3 and 7 end at 9600 whatever was read. The level 23 row shows it: the table
        // says 4800, but station 7 makes the expected value 9600.
        EXPECT_EQ(G().BaudZahl.toFloat(), c.digSys == 3 || c.digSys == 7 ? 9600.0f : c.baud)
            << c.level << "/" << c.stored;
        EXPECT_EQ(G().IB_Syntax, c.ibSyntax) << c.level << "/" << c.stored;
        // The stored number is noted just for the levels that convert.
        if (c.level <= 33) {
            EXPECT_EQ(FD().DigSysNr_Alt, c.stored);
        }
    }
    start();
    G().FormatStufe = 20;
    ASSERT_EQ(read(initBody(20, 4)), 0);
    EXPECT_EQ(Txt().Zentrale_Produkt, QStringLiteral("Intellibox"));
}

TEST_F(InitSection, ReadsEverySettingOfTheCurrentLevel)
{
    G().FormatStufe = 40;
    // The body carries #FALSE# here, so -1 must turn into 0; true is held as -1.
    G().KontAutofr = -1;
    ASSERT_EQ(read(initBody(40, 6, "4800", false)), 0);
    const Glob& g = G();
    EXPECT_EQ(g.IB_Syntax, 0);
    EXPECT_EQ(g.ComPortNr, 3);
    EXPECT_EQ(g.Abl_Breite_Proz, 140);
    EXPECT_EQ(g.Abl_Hoehe_Proz, 130);
    EXPECT_EQ(g.Max_KontNr, 96);
    EXPECT_EQ(g.Std_KontArt, 1);
    EXPECT_EQ(g.MaxLok, 60);
    EXPECT_EQ(g.RMAbfr, 250);
    EXPECT_EQ(g.Com_Timeout, 4000.0f);
    EXPECT_EQ(g.Fpl_Betrieb, 1);
    EXPECT_EQ(g.AnzFpl, 2);
    EXPECT_EQ(g.MaxFplBef, 2000);
    EXPECT_EQ(g.MaxFplAdr, 200);
    EXPECT_EQ(g.Fpl_F11, QStringLiteral("F11"));
    EXPECT_EQ(g.Fpl_F12, QStringLiteral("F12"));
    EXPECT_EQ(g.Fpl_AlleBef, -1);
    EXPECT_EQ(g.Anz_KontNr, 0);
    EXPECT_EQ(g.Anz_MagNr, -1);
    EXPECT_EQ(g.Trace_FplNr, 1);
    EXPECT_EQ(g.KTest_Ein, -1);
    EXPECT_EQ(g.Sende_Pause, 4);
    EXPECT_EQ(g.KontAutofr, 0);
    EXPECT_EQ(g.Farb_Tab(22, 5), 22000u);
    EXPECT_EQ(g.Farb_Tab(3, 0), 3u);
    EXPECT_EQ(g.VirtMag_Von, 0);
    // The polling time read from the file has also reached the timer.
    EXPECT_EQ(frmKVL().trmTimer1.interval(), 250);
    // Sized by the settings: 96 contacts are six modules.
    EXPECT_EQ(g.MaxRM, 6);
    EXPECT_EQ(g.Kont_Tab.ubound(), 96);
}

// Level 15 lacks the single flag line. A reader that expected it would swallow the first colour
// and move all later ones, which the two colour checks would show.
TEST_F(InitSection, LevelFifteenKeepsKontAutofrAndReadsTheColoursNext)
{
    G().FormatStufe = 15;
    G().KontAutofr = -1;
    ASSERT_EQ(read(initBody(15, 3)), 0);
    EXPECT_EQ(G().KontAutofr, -1);
    EXPECT_EQ(G().Farb_Tab(0, 0), 0u);
    EXPECT_EQ(G().Farb_Tab(1, 5), 1000u);
}

TEST_F(InitSection, DimaxShowsTheContactConversionMenu)
{
    G().FormatStufe = 40;
    ASSERT_EQ(read(initBody(40, 11)), 0);
    EXPECT_TRUE(frmKVL().OptMen[10].visible());
    // Read without a fresh start, so the entry shown for station 11 has to be hidden again for
    // station 10.
    ASSERT_EQ(read(initBody(40, 10)), 0);
    EXPECT_FALSE(frmKVL().OptMen[10].visible());
}

TEST_F(InitSection, WrongTerminatorStartsAnotherBodyAfterTheBox)
{
    G().FormatStufe = 40;
    port.answerMsgBox(vb::vbOK);
    // Both bodies are read in full: the first sets station 3, its wrong end brings the box, and
    // the second then overwrites it with 6.
    ASSERT_EQ(read(initBody(40, 3, "9600", true, 4711) + initBody(40, 6)), 0);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Stop IN_Ini (aL=4711)"));
    EXPECT_EQ(port.last().title, QStringLiteral("Check"));
    EXPECT_EQ(port.last().style, vb::vbOKOnly + vb::vbExclamation + vb::vbSystemModal);
    EXPECT_EQ(G().Antwort, vb::vbOK);
    EXPECT_EQ(G().DigSysNr, 6);
}

TEST_F(InitSection, WrongTerminatorAtTheEndOfTheFileIsAReadError)
{
    G().FormatStufe = 40;
    port.answerMsgBox(vb::vbOK);
    // After the box the reader begins another body, but nothing follows the first one, hence error
    // 62.
    EXPECT_EQ(read(initBody(40, 3, "9600", true, 0)), 62);
}

TEST_F(InitSection, PortNumberBeyond16BitsIsAnOverflow)
{
    G().FormatStufe = 40;
    QByteArray body = initBody(40, 3);
    // One above 32767, the largest 16-bit value.
    body.replace(",9600,3,", ",9600,32768,");
    EXPECT_EQ(read(body), 6);
}

TEST_F(InitSection, MoreScheduleSlotsThanScheduleFilesIsASubscriptError)
{
    G().FormatStufe = 40;
    QByteArray body = initBody(40, 3);
    // Asks for 32767 schedule slots, more than the table of schedule files holds.
    body.replace(",1,2,2000,200,", ",1,32767,32767,999,");
    EXPECT_EQ(read(body), 9);
    EXPECT_EQ(G().AnzFpl, 3); // the rejected count never comes into force
}

// Percentages are held between 100 and 500, and the pixel size drops its fraction: 140 % of 1024
// is 1433.6 and gives 1433, 130 % of 768 is 998.4 and gives 998.
TEST_F(InitSection, DiagramSizeIsHeldToTheSettingsDialogsRange)
{
    // On the 1024 x 768 screen of the tests.
    const struct {
        const char* stored;
        int32_t breite, hoehe;
        int bildBreite, bildHoehe;
    } cases[] = {
        {"3000,3000", 500, 500, 5120, 3840},
        {"140,130", 140, 130, 1433, 998},
        {"50,-7", 100, 100, 1024, 768},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        start();
        G().FormatStufe = 40;
        QByteArray body = initBody(40, 3);
        body.replace(",9600,3,140,130,", ",9600,3," + QByteArray(c.stored) + ",");
        ASSERT_EQ(read(body), 0);
        EXPECT_EQ(G().Abl_Breite_Proz, c.breite);
        EXPECT_EQ(G().Abl_Hoehe_Proz, c.hoehe);
        EXPECT_EQ(frmAbl().picGlBild.scaleWidth(), c.bildBreite);
        EXPECT_EQ(frmAbl().picGlBild.scaleHeight(), c.bildHoehe);
    }
}

TEST_F(InitSection, TextWhereANumberBelongsIsATypeMismatch)
{
    G().FormatStufe = 40;
    QByteArray body = initBody(40, 3);
    body.replace(",9600,3,", ",9600,\"drei\",");
    EXPECT_EQ(read(body), 13);
}

// The flag alone decides: 0 keeps the contacts and -1 discards them, whether or not a layout is
// present.
TEST_F(InitSection, FlagAndPresentLayoutDecideWhetherContactsAreKept)
{
    const struct {
        int16_t flag;
        int16_t anlageVorhanden;
        bool kept;
    } cases[] = {{0, 0, true}, {0, -1, true}, {-1, 0, false}, {-1, -1, false}};
    for (const auto& c : cases) {
        start();
        G().FormatStufe = 40;
        G().AnlageVorhanden = c.anlageVorhanden;
        G().Kont_Tab(3).Art = 3;
        ASSERT_EQ(read(initBody(40, 3), c.flag), 0);
        EXPECT_EQ(G().Kont_Tab(3).Art == 3, c.kept) << c.flag << "/" << c.anlageVorhanden;
    }
}

TEST_F(InitSection, WrittenTraceStatesBecomeTheWantedOnes)
{
    G().TraceInOut = -1;
    G().TraceError = 0;
    const QByteArray body = written([](int16_t& nr) { Init_Aus(nr); });
    // In the second line the fifth and sixth items are the two trace states, here the in/out trace
    // on and the error trace off.
    EXPECT_TRUE(body.split('\n')[1].startsWith("#FALSE#,#TRUE#,#TRUE#,-1,#TRUE#,#FALSE#,")) << body.constData();
    start();
    G().FormatStufe = 40;
    // Off before the read, so that the -1 below can only come from the settings in the body.
    G().TraceInOut = 0;
    ASSERT_EQ(read(body), 0);
    // The in/out trace was wanted: applying the settings opened it.
    EXPECT_EQ(G().TraceInOut_Neu, -1);
    EXPECT_EQ(G().TraceInOut, -1);
    EXPECT_TRUE(vb::files().isOpen(6));
}

TEST_F(InitSection, WritesTwentySevenLines)
{
    const QByteArray body = written([](int16_t& nr) { Init_Aus(nr); });
    // Two lines of settings, the flag line, 23 colour rows and the terminator make 27.
    EXPECT_EQ(body.count("\r\n"), 27);
    EXPECT_TRUE(body.endsWith("\r\n9999\r\n"));
    EXPECT_TRUE(body.startsWith("1,#TRUE#,2400,0,110,110,64,0,80,150,5000,0,3,3000,300,\"\",\"\"\r\n"))
        << body.constData();
}

} // namespace
} // namespace kvl::testing
