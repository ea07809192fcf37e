// GRAPHIC FILE, SOUNDS, MARKER, TIMER CONTROL and the schedule file.

#include "files_fixture.h"

#include "kvl2001/files/layout_format.h"

namespace kvl::testing {
namespace {

// Passes short bodies through the readers and writers of several small sections and writes a
// schedule to a file. The state checked lies in G(), FD() and the clock box of frmKVL(). Several
// tests read or write more than once without a start() in between, so later checks build on the
// tables left by earlier ones.
class SmallSections : public LayoutTest {};

TEST_F(SmallSections, PictureIsSavedOnlyWhenTheUserSaysYes)
{
    G().Grafik_Flag = -1;
    FD().GrafikPfad = QStringLiteral("C:\\Bilder\\folie.bmp");
    // The answer has to be waiting before the call, because Grafik_Aus asks while it writes.
    port.answerMsgBox(vb::vbNo);
    EXPECT_EQ(written([](int16_t&) { Grafik_Aus(); }), "9999\r\n");
    EXPECT_EQ(port.last().prompt, QStringLiteral("Mit der Grafikfolie speichern?"));
    EXPECT_EQ(port.last().style, vb::vbYesNo);
    EXPECT_EQ(port.last().title, G().SymLeiste_Tipps(4));
    port.answerMsgBox(vb::vbYes);
    EXPECT_EQ(written([](int16_t&) { Grafik_Aus(); }), "1,\"C:\\Bilder\\folie.bmp\"\r\n9999\r\n");
    // With the flag at 0 nothing but the terminator is written, although the path is still set.
    G().Grafik_Flag = 0;
    EXPECT_EQ(written([](int16_t&) { Grafik_Aus(); }), "9999\r\n");
}

// Positions are written as quarters taken down: 13 / 4 gives 3.
TEST_F(SmallSections, SoundsAreWrittenWhereTheirNumberIsTheirIndex)
{
    Glob& g = G();
    g.Wav_Tab(2).Nr = 2;
    g.Wav_Tab(2).X = 13;
    g.Wav_Tab(2).Y = 0;
    g.Wav_Tab(2).WavDatei = QStringLiteral("a.wav");
    g.Wav_Tab(3).Nr = 4; // not its own number: not written
    EXPECT_EQ(written([](int16_t& nr) { Ton_Aus(nr); }), "2,3,0,\"a.wav\",\"\"\r\n9999\r\n");
}

// Nr is taken from the number that starts the line. 8191 * 4 = 32764 still fits 16 bits, 8192 * 4
// = 32768 does not.
TEST_F(SmallSections, SoundsReadBackAndPositionsBeyondSixteenBitsFail)
{
    EXPECT_EQ(section("5,8191,-2,\"x.wav\",\"Pfiff\"\r\n9999\r\n", [](int16_t& nr) { Ton_Ein(nr); }), 0);
    const Wav_Satz& w = G().Wav_Tab(5);
    EXPECT_EQ(w.Nr, 5);
    EXPECT_EQ(w.X, 32764);
    EXPECT_EQ(w.Y, -8);
    EXPECT_EQ(w.WavDatei, QStringLiteral("x.wav"));
    EXPECT_EQ(w.Bemerkung, QStringLiteral("Pfiff"));
    EXPECT_EQ(section("5,8192,0,\"\",\"\"\r\n9999\r\n", [](int16_t& nr) { Ton_Ein(nr); }), 6);
    EXPECT_EQ(section("100,1,0,\"\",\"\"\r\n9999\r\n", [](int16_t& nr) { Ton_Ein(nr); }), 9);
    EXPECT_EQ(section("-1,1,0,\"\",\"\"\r\n9999\r\n", [](int16_t& nr) { Ton_Ein(nr); }), 9);
}

// Each pair is a marker number and its value, and the terminator stands on the same line. Markers
// with the value 0 are left out, as are the entries 0 and 100 outside the user's range of 1 to 99.
TEST_F(SmallSections, MarkersAreOneLineOfPairs)
{
    Glob& g = G();
    EXPECT_EQ(written([](int16_t& nr) { Marker_Aus(nr); }), "9999\r\n");
    g.Marker_Tab(5) = 3;
    g.Marker_Tab(12) = -1;
    g.Marker_Tab(0) = 8;   // not a marker of the user
    g.Marker_Tab(100) = 9; // beyond AnzMarker
    EXPECT_EQ(written([](int16_t& nr) { Marker_Aus(nr); }), "5,3,12,-1,9999\r\n");
    g.Marker_Tab(99) = 7;
    EXPECT_EQ(written([](int16_t& nr) { Marker_Aus(nr); }), "5,3,12,-1,99,7,9999\r\n");
}

// The reader accepts the whole table, 0 to 100, though the writer leaves out both ends. A marker
// not named keeps its value, so zeros left out on writing count on a table cleared before the
// read.
TEST_F(SmallSections, MarkersReadKeepTheOthersAndStayInTheTable)
{
    Glob& g = G();
    g.Marker_Tab(6) = 4;
    EXPECT_EQ(section("0,1,100,2,5,-3,9999\r\n", [](int16_t& nr) { Marker_Ein(nr); }), 0);
    EXPECT_EQ(g.Marker_Tab(0), 1);
    EXPECT_EQ(g.Marker_Tab(100), 2);
    EXPECT_EQ(g.Marker_Tab(5), -3);
    EXPECT_EQ(g.Marker_Tab(6), 4);
    EXPECT_EQ(section("101,1,9999\r\n", [](int16_t& nr) { Marker_Ein(nr); }), 9);
    EXPECT_EQ(section("-1,1,9999\r\n", [](int16_t& nr) { Marker_Ein(nr); }), 9);
}

// The 9999 stands where the model time would otherwise be, and the reader must stop there before
// it touches the clock or the tables.
TEST_F(SmallSections, TimerControlBodyOfTheConverterChangesNothing)
{
    Glob& g = G();
    g.UhrSt_Zeit(1).Stunde = 5;
    frmKVL().txbUhr.setText(QStringLiteral("07:00"));
    EXPECT_EQ(section("9999\r\n", [](int16_t& nr) { Uhr_Ein(nr); }), 0);
    EXPECT_EQ(g.UhrSt_Zeit(1).Stunde, 5);
    EXPECT_EQ(frmKVL().txbUhr.caption(), QStringLiteral("07:00"));
}

TEST_F(SmallSections, TimerControlShowsTheSavedClockButKeepsTheModelTime)
{
    Glob& g = G();
    // 52200 seconds are 14.5 hours, the same time as the 14:30 in the box.
    FD().Modellzeit = 52200.0f;
    frmKVL().txbUhr.setText(QStringLiteral("14:30"));
    g.Zeitraffer = 7;
    FD().UhrSt_Wiederh = 2;
    g.UhrSt_Zeit(5).Kontakte(5) = 9;
    g.UhrSt_Takt(0).Zeit = 0.25f;
    const QByteArray body = written([](int16_t& nr) { Uhr_Aus(nr); });
    EXPECT_EQ(body.count("\r\n"), 14);
    EXPECT_TRUE(body.startsWith("52200,\"14:30\",7,2\r\n0,0,0,0,0,0,0,0,0\r\n")) << body.constData();
    // The line of UhrSt_Zeit(5) is the last of its table, and UhrSt_Takt(0) follows without a
    // terminator between them.
    EXPECT_TRUE(body.contains("\r\n0,0,0,0,0,0,0,0,9\r\n0,0,0.25,0,0,0,0,0\r\n"));

    start();
    // Differs from the 52200 in the body, so taking over the saved model time would show.
    FD().Modellzeit = 3600.0f;
    ASSERT_EQ(section(body, [](int16_t& nr) { Uhr_Ein(nr); }), 0);
    EXPECT_EQ(frmKVL().txbUhr.caption(), QStringLiteral("14:30"));
    EXPECT_EQ(FD().Modellzeit, 3600.0f);
    EXPECT_EQ(G().Zeitraffer, 7);
    EXPECT_EQ(FD().UhrSt_Wiederh, 2);
    EXPECT_EQ(G().UhrSt_Zeit(5).Kontakte(5), 9);
    EXPECT_EQ(G().UhrSt_Takt(0).Zeit, 0.25f);
}

TEST_F(SmallSections, ScheduleFileHoldsTheLinesWithACommandAndTheEndLine)
{
    Glob& g = G();
    Fpl_Satz& slot = g.Fpl_Tab(2);
    // The slot only marks a range; the lines themselves lie in FplZeilen, which is indexed by the
    // absolute line number.
    slot.ErsteZeile = 100;
    slot.LetzteZeile = 109;
    for (int z = 100; z <= 109; ++z) {
        g.FplZeilen(z).Befehl = (z == 101 || z == 104 || z == 108) ? 0 : 77;
        g.FplZeilen(z).Quelltext = QStringLiteral("M, %1, 2 * Süd").arg(z);
    }
    const QByteArray file = written([](int16_t&) {
        int16_t mode = 1;
        int16_t slotNr = 2;
        int16_t flag = 0;
        Fahrplan_Schreiben(mode, slotNr, flag);
    });
    const QList<QByteArray> lines = file.split('\n');
    // Ten lines less the three without a command make seven, the end line is the eighth, and the
    // split adds an empty piece after the last line break.
    ASSERT_EQ(lines.size(), 9);
    // Schedule lines are written as plain text, without quotes even though they contain commas.
    EXPECT_EQ(lines[0], ansi(QStringLiteral("M, 100, 2 * Süd\r")));
    EXPECT_EQ(lines[7], "Ende des Fahrplanes\r");
}

} // namespace
} // namespace kvl::testing
