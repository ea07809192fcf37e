// Accessory commands: the set and switch-off frames of every family, the
// switching time and pause between them, the held single magnet, nested
// switchings and the P50X answer bytes.

#include "link_fixture.h"

#include "kvl2001/link/accessories.h"

#include <QTimer>

namespace kvl::testing {
namespace {

// Lets the tests pass plain ints. The numbers must fit into int16_t, or the casts would change
// them.
void schalten(int n, int code)
{
    int16_t adr = static_cast<int16_t>(n);
    int16_t c = static_cast<int16_t>(code);
    Magn_Stellen(adr, c);
}

// Makes room for accessory numbers up to 1024. The limit and the table must grow together, or a
// number allowed by MaxMag would lie outside Mag_Tab.
void groessereTabellen()
{
    auto& g = G();
    g.MaxMag = 1024;
    g.Mag_Tab.redimPreserve(g.MaxMag);
}

// One switching and the frames it must produce, the set command first and the switch-off after it.
// An empty list means that nothing may be sent.
struct FrameCase {
    const char* what;
    int digSys;
    int16_t ibSyntax;
    int version;   // XpressNet version known to the link
    int accessory;
    int code;
    std::vector<QString> frames;
};

class AccessoryFrames : public LinkTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(AccessoryFrames, SetThenOffPerFamily)
{
    const FrameCase c = GetParam();
    groessereTabellen();
    station(c.digSys, c.ibSyntax);
    L().Lenz_Version = static_cast<int16_t>(c.version);
    schalten(c.accessory, c.code);
    if (!c.frames.empty()) {
        ASSERT_TRUE(framesArrive(c.frames.size())) << c.what;
    }
    // Events run a little longer after the expected frames, so that a surplus frame, or one where
    // none is expected, would show up in the comparison.
    sim::runEventsFor(40);
    EXPECT_EQ(sim->hexFrames(), c.frames) << c.what;
    // Only a switching that went out to an XpressNet station is remembered.
    const bool lenz = (c.digSys == 7 || c.digSys == 10) && !c.frames.empty();
    EXPECT_EQ(G().Lenz_SchaltMag, lenz ? c.accessory : -1) << c.what;
}

// For the 6050 the code comes first: 34 is hex 22, and accessory 12 is 0C. 256 does not fit into
// one byte and goes out as 00. For XpressNet, 300 is counted from 0 as 299, which is 74 times 4
// and 3 over: 74 is 4A, and the 3 sits in the low half of 8F. The switch-off 87 lacks the bit 08.
// The last byte is the exclusive or of the others: 52, 4A and 8F give 97.
INSTANTIATE_TEST_SUITE_P(
    Families, AccessoryFrames,
    ::testing::Values(
        FrameCase{"6050 red", 1, 0, 0, 12, 34, hexList({"22 0C", "20"})},
        FrameCase{"6050 256 as 0", 1, 0, 0, 256, 34, hexList({"22 00", "20"})},
        FrameCase{"6050 257 nothing", 1, 0, 0, 257, 34, {}},
        FrameCase{"XpressNet v2", 7, 0, 2, 10, 1, hexList({"52 02 8B DB", "52 02 83 D3"})},
        FrameCase{"XpressNet v2 300 nothing", 7, 0, 2, 300, 1, {}},
        FrameCase{"XpressNet v3 300", 7, 0, 3, 300, 1, hexList({"52 4A 8F 97", "52 4A 87 9F"})},
        FrameCase{"XpressNet version unknown", 7, 0, -1, 10, 1, {}},
        FrameCase{"LI-USB v3 300", 10, 0, 3, 300, 1, hexList({"52 4A 8F 97", "52 4A 87 9F"})},
        FrameCase{"DIMAX red", 11, 0, 0, 130, 1, hexList({"4A 43 02 0B", "4A 41 02 09"})},
        FrameCase{"DIMAX above MaxMag", 11, 0, 0, 1025, 1, {}},
        FrameCase{"P50X green", 5, -1, 0, 1000, 33, hexList({"58 90 E8 C3", "58 90 E8 83"})}));

TEST_F(LinkTest, LiUsbSwitchingGoesOutAfterItsPrefix)
{
    groessereTabellen();
    station(10);
    L().Lenz_Version = 3;
    schalten(300, 1);
    ASSERT_TRUE(framesArrive(2));
    // The raw bytes are compared here, because hexFrames() gives the LI-USB frames without FF FE.
    // The prefix must stand before each frame, not just the first.
    EXPECT_EQ(sim->received(), QByteArray("\xFF\xFE\x52\x4A\x8F\x97\xFF\xFE\x52\x4A\x87\x9F"));
}

struct TimingCase {
    int digSys;
    int16_t ibSyntax;
    int schaltdauer;  // ms on the record
    double onMs;      // least time from set to off
};

class AccessoryTiming : public LinkTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(AccessoryTiming, OffFollowsTheSwitchingTimeAndTheNextSetThePause)
{
    const TimingCase c = GetParam();
    station(c.digSys, c.ibSyntax);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    // Made before the first switching so that it can note the times of all four frames.
    Sendezeiten zeiten(*uhr, *sim);
    L().Lenz_Version = 3;
    G().Magn_Pause = 2;
    G().Mag_Tab(5).Schaltdauer = static_cast<int16_t>(c.schaltdauer);
    G().Mag_Tab(6).Schaltdauer = static_cast<int16_t>(c.schaltdauer);
    const int code = c.digSys == 1 || c.ibSyntax == -1 ? 34 : 1;
    schalten(5, code);
    schalten(6, code);
    ASSERT_TRUE(framesArrive(4));
    // Frames 0 and 1 are the set and switch-off of accessory 5, so their distance is the switching
    // time.
    EXPECT_GE(zeiten.gapMs(0, 1), c.onMs - gapSlackMs) << "type " << c.digSys;
    if (c.ibSyntax != -1) {  // the P50X switch-off moves no spacing on
        // Frame 2 is the set command of accessory 6. With a pause of 2 the least distance is 2000
        // / 18 = 111.1 ms plus 55.5 ms, about 166.6 ms.
        EXPECT_GE(zeiten.gapMs(1, 2), 2000.0 / 18.0 + 55.5 - gapSlackMs) << "type " << c.digSys;
    }
}

// The 6050 is held to at least 110 ms whether the record says 0 or 6000.
INSTANTIATE_TEST_SUITE_P(Families, AccessoryTiming,
                         ::testing::Values(TimingCase{1, 0, 0, 110.0}, TimingCase{1, 0, 6000, 110.0},
                                           TimingCase{7, 0, 150, 150.0}, TimingCase{11, 0, 80, 80.0},
                                           TimingCase{5, -1, 150, 100.0}));

TEST_F(LinkTest, VirtualAccessorySendsNothingAndKeepsTheSpacing)
{
    station(1);
    // Accessory 12 lies inside the virtual range 10 to 20. The odd time 123 is planted so that any
    // new time stamp would be noticed.
    G().VirtMag_Von = 10;
    G().VirtMag_Bis = 20;
    L().Befehl_Zeit = 123.0f;
    schalten(12, 34);
    sim::runEventsFor(40);
    EXPECT_TRUE(sim->received().isEmpty());
    EXPECT_EQ(L().Befehl_Zeit, 123.0f);
}

TEST_F(LinkTest, HeldSingleMagnetStaysOnUntilTheButtonIsReleased)
{
    station(1);
    G().Mag_Tab(12).Art = 5;
    L().Maus_Gedrueckt = -1;
    int64_t losgelassen = 0;
    // The release comes from a timer, so it can happen only if events are handled while the magnet
    // is held.
    QTimer::singleShot(400, [&] {
        L().Maus_Gedrueckt = 0;
        losgelassen = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
    });
    schalten(12, 34);
    ASSERT_TRUE(framesArrive(2));
    EXPECT_EQ(sim->hexFrames(), hexList({"22 0C", "20"}));
    // Makes sure that the release took place. With the time still 0, the comparison below would
    // hold for any frame.
    ASSERT_NE(losgelassen, 0);
    EXPECT_GT(sim->frames()[1].firstUs, losgelassen);
}

TEST_F(LinkTest, SwitchingStartedWhileAMagnetIsHeldKeepsItsOwnState)
{
    station(7);
    L().Lenz_Version = 3;
    G().Mag_Tab(10).Art = 5;
    L().Maus_Gedrueckt = -1;
    // Fires while accessory 10 is still held, so a second switching runs inside the first. If it
    // overwrote the state of the outer one, the last frame would not carry accessory 10's 52 02 83
    // D3.
    QTimer::singleShot(150, [] { schalten(20, 0); });
    QTimer::singleShot(500, [] { L().Maus_Gedrueckt = 0; });
    schalten(10, 1);
    ASSERT_TRUE(framesArrive(4));
    // Accessory 20 is set and switched off inside accessory 10's hold; then
    // accessory 10's own coil goes off.
    EXPECT_EQ(sim->hexFrames(), hexList({"52 02 8B DB", "52 04 8E D8", "52 04 86 D0", "52 02 83 D3"}));
}

TEST_F(LinkTest, SwitchingReportsShortCircuitsAndPowerOff)
{
    station(1);
    G().Kurzschluss_Zahl = 1;
    schalten(12, 34);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Fehler 25(0): Magnet (MNr,MSt)=  12, 34"));
    // With this flag set, the message about the inactive interface must replace the one about the
    // magnet.
    G().Betriebs_Flags[1] = -1;
    schalten(12, 33);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Fehler 27: Interface inaktiv - KURZSCHLUSS?"));
}

struct AnswerCase {
    std::vector<int> answers;  // station's answers to the set command
    int sends;                 // times the set command goes out
    const char* shown;         // lblMagnBez afterwards ("" unchanged)
};

class P50XTurnoutAnswers : public LinkTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(P50XTurnoutAnswers, EveryAnswerByteIsShownOrRetried)
{
    const AnswerCase c = GetParam();
    station(5, -1);
    G().Mag_Tab(7).Schaltdauer = 60;
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    std::vector<int> answers = c.answers;
    // The station answers the switch-off too, so its 0 goes to the end of the queue.
    answers.push_back(0);  // the switch-off
    sim->queueTurnoutAnswers(answers);
    // Cleared so that an empty caption afterwards means that no message was shown.
    frmKVL().lblMagnBez.setCaption(QString());
    schalten(7, 34);
    ASSERT_TRUE(framesArrive(size_t(c.sends) + 1));
    const auto frames = sim->hexFrames();
    for (int i = 0; i < c.sends; ++i)
        EXPECT_EQ(frames[size_t(i)], QStringLiteral("58 90 07 40"));
    EXPECT_EQ(frames.back(), QStringLiteral("58 90 07 00"));
    // A repeated set command must keep at least 500 ms from the one before, less the allowed
    // slack.
    for (int i = 1; i < c.sends; ++i)
        EXPECT_GE(zeiten.gapMs(size_t(i - 1), size_t(i)), 500.0 - gapSlackMs);
    EXPECT_EQ(frmKVL().lblMagnBez.caption(), QString::fromUtf8(c.shown));
}

// 9 and 16 cause a repeat: after 9 and 0 the second attempt succeeds and nothing is shown, while
// three refusals end with the message. The other answers are not repeated. 72 is 64 + 8 and shows
// the text of the 8.
INSTANTIATE_TEST_SUITE_P(
    Bytes, P50XTurnoutAnswers,
    ::testing::Values(AnswerCase{{0}, 1, ""}, AnswerCase{{2}, 1, "ungüliger Parameter"},
                      AnswerCase{{6}, 1, "kein Strom"}, AnswerCase{{14}, 1, "falsche Adresse"},
                      AnswerCase{{64}, 1, "Fifo Magnetartikel 75% voll"}, AnswerCase{{8}, 1, "Power On"},
                      AnswerCase{{72}, 1, "Power On"}, AnswerCase{{5}, 1, "Error 5"},
                      AnswerCase{{9, 0}, 2, ""}, AnswerCase{{9, 9, 9}, 3, "Fifo Magnetartikel voll"},
                      AnswerCase{{16, 16, 16}, 3, "Fifo I2C voll"}));

TEST_F(LinkTest, P50XTurnoutAnswerThatNeverComesEndsWithAMessage)
{
    station(5, -1);
    sim->setP50XBaud(2400);  // the station hears nothing at this rate
    // Sets how long the link waits for the answer, which the test has to sit out in full.
    G().Com_Timeout = 200.0f;
    schalten(7, 34);
    EXPECT_TRUE(frmKVL().slbAblaufMeldung.caption().endsWith(QStringLiteral("Abfrage RM-Modul COM7/E: 0")))
        << frmKVL().slbAblaufMeldung.caption().toStdString();
    EXPECT_EQ(L().Antwort_Status, 7);
    // The waiting flag must be down again although no answer came, and the port stays open.
    EXPECT_FALSE(L().Weiche_Wartet);
    EXPECT_TRUE(frmKVL().trfCom.portOpen());
}

} // namespace
} // namespace kvl::testing
