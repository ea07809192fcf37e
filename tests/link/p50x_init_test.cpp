// Bringing up a P50X station over the pseudo-terminal: break, rate scan,
// protocol, the station's rate, special options and the first commands,
// byte for byte, and the ways it gives up.

#include "link_fixture.h"

#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/p50x_init.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/services/trace_files.h"
#include "platform/win1252.h"

#include <QFile>

#include <chrono>
#include <thread>

namespace kvl::testing {
namespace {

// A test calls zentrale() first, adjusts the simulator if it needs to, and then runs IB_Init().
// The fixture collects what the wire does not show: the length of the break, the captions and the
// trace file.
class P50XInitTest : public LinkTest {
protected:
    // A station of the type answering only at `baud`, the clock on manual
    // with a little real time per sleep so the simulator can answer.
    sim::StationSim& zentrale(int digSys, int baud)
    {
        auto& g = G();
        sim::StationSim& s = station(digSys, -1, false);
        // One stop bit for type 6, two for the others; the tests check this on the last frame
        // received.
        g.ComParameter = digSys == 6 ? QStringLiteral(",n,8,1") : QStringLiteral(",n,8,2");
        g.Com_Timeout = 1000;
        Texte_Deutsch();
        s.setP50XBaud(baud);
        // Option 1 selects the rate the station is switched to: 3 gives 19200. The options below
        // are the ones read later during set-up, all answered with 1.
        s.setSpecialOption(1, 3);
        for (int nr : {10, 15, 19, 16, 663})
            s.setSpecialOption(nr, 1);
        // Sleeping only moves this clock on, so the waits in IB_Init take hardly any real time.
        uhr = std::make_unique<vb::ScopedManualClock>(kurzNachMitternacht());
        (*uhr)->onSleep([this](double sekunden) {
            vb::SerialControl& com = frmKVL().trfCom;
            // Adds up simulated seconds only while the port is open with the break on, which gives
            // the length of the break; the settings are noted at the same moment.
            if (com.portOpen() && com.breakState()) {
                bruchSekunden += sekunden;
                bruchEinstellung = com.settings();
            }
            // A tenth of the simulated time, at most 30 ms: a sleep of 0.05 s takes 5 ms, one of 1
            // s is cut from 100 ms to 30. Without it the timeouts would run out before the
            // simulator's answer could arrive.
            std::this_thread::sleep_for(std::chrono::microseconds(std::min<int>(30000, int(sekunden * 100000))));
        });
        // Keeps each caption in order, because a later one overwrites the label.
        frmKVL().slbAblaufMeldung.listen([this](vb::Control& c, vb::Prop p) {
            if (p == vb::Prop::Caption)
                meldungen.push_back(c.caption());
        });
        g.TraceInOut = -1;
        TraceInOut_Einschalten();
        return s;
    }
    // The sleep callback goes first, as it captures the fixture and touches the form. The clock
    // itself is released last, so the base class still tears down on manual time. A test that
    // never called zentrale() has no clock here.
    void TearDown() override
    {
        TraceInOut_Ausschalten();
        if (uhr)
            (*uhr)->onSleep({});
        LinkTest::TearDown();
        uhr.reset();
    }
    // Gives an empty string when the file cannot be opened, so a check for a text in it fails
    // instead of crashing.
    QString trace()
    {
        QFile f(dataHome.path() + QStringLiteral("/KVL2001/KVLINOUT.DAT"));
        return f.open(QIODevice::ReadOnly) ? vb::fromWin1252(f.readAll()) : QString();
    }
    // The frames, with the rate each arrived at.
    std::vector<std::pair<QString, int>> frames() const
    {
        std::vector<std::pair<QString, int>> v;
        for (const sim::Frame& f : sim->frames())
            v.push_back({sim::StationSim::hex(f.bytes), f.line.baud});
        return v;
    }

    // A pointer, because the clock starts in zentrale() and has to end after the base class's
    // TearDown.
    std::unique_ptr<vb::ScopedManualClock> uhr;
    double bruchSekunden = 0;
    QString bruchEinstellung;
    std::vector<QString> meldungen;
};

using Erwartet = std::vector<std::pair<QString, int>>;

// The switch to P50X is written right before the port closes; the pty
// shows the rate its line has when the simulator reads, which may already
// be the one restored by the close. It is taken at the probe's rate.
Erwartet ohneUmschaltRate(Erwartet f)
{
    // Starts at 1 because it copies the rate of the frame before: a switch frame seen at 2400
    // after a probe at 19200 is set to 19200. The first frame has no predecessor.
    for (size_t i = 1; i < f.size(); ++i)
        if (f[i].first == QStringLiteral("78 5A 7A 41 30"))
            f[i].second = f[i - 1].second;
    return f;
}

// The probe byte DF goes out at rising rates until 19200 is answered. The frames after the switch
// begin with 58, the letter X. Those with A4 ask for an option, low byte first: 663 is 2 * 256 +
// 151, sent as 97 02. The frame 58 42 31 39 32 30 30 0D is the text XB19200 with a carriage
// return.
TEST_F(P50XInitTest, TwinCenterAtNineteenThousandIsFoundAndSetUpByteForByte)
{
    zentrale(4, 19200);
    IB_Init();
    // Simulated seconds, gathered by the sleep callback.
    EXPECT_GE(bruchSekunden, 1.0);
    EXPECT_EQ(bruchEinstellung, QStringLiteral("2400,n,8,2"));
    const Erwartet erwartet = {
        {"DF", 2400},
        {"DF", 4800},
        {"DF", 9600},
        {"DF", 19200},
        {"78 5A 7A 41 30", 19200},
        {"58 0D", 19200},
        {"58 A4 01 00", 19200},
        {"58 42 31 39 32 30 30 0D", 19200},
        {"58 A4 0A 00", 19200},
        {"58 A4 0F 00", 19200},
        {"58 A4 13 00", 19200},
        {"58 A4 10 00", 19200},
        {"58 A4 97 02", 19200},
        {"58 A7", 19200},
        {"58 52 54 34 0D", 19200},
        {"58 A2", 19200},
        {"58 A0", 19200},
    };
    EXPECT_EQ(ohneUmschaltRate(frames()), erwartet);
    EXPECT_EQ(sim->frames().back().line.stopBits, 2);
    EXPECT_EQ(L().IB_Bereit, -1);
    EXPECT_TRUE(L().Cmdstack.empty());
    EXPECT_TRUE(L().IBstack.empty());
    EXPECT_EQ(G().BaudZahl, QStringLiteral("19200"));
    EXPECT_EQ(L().IB_Modus, 0);
    EXPECT_EQ(L().IB_Datenformat, 1);
    EXPECT_EQ(L().IB_Spannung, QStringLiteral(" H0"));
    EXPECT_EQ(L().IB_Lokdaten, 1);
    EXPECT_EQ(L().IB_Prog_Gleis, 1);
    EXPECT_EQ(L().IB_Zustand, 0);
    EXPECT_EQ(L().IB_SW_Version, QStringLiteral("1.550"));
    EXPECT_TRUE(trace().contains(QStringLiteral("IB-INIT OK")));
    EXPECT_TRUE(trace().contains(QStringLiteral("SO 1 = 3")));
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
    EXPECT_TRUE(frmKVL().DokMen[2].enabled());
    const QString suche = QStringLiteral("Initialisierung TWIN-CENTER, ermitteln Datenrate (Baud)!");
    // Searched in the whole list, since other captions follow this one.
    EXPECT_NE(std::find(meldungen.begin(), meldungen.end(), suche), meldungen.end());
    EXPECT_NE(std::find(meldungen.begin(), meldungen.end(), QStringLiteral("TWIN-CENTER gefunden 19200 bit/s")),
              meldungen.end());
}

// For type 6 the scan goes one step further, to 38400, and only option 1 is asked for before the
// first commands.
TEST_F(P50XInitTest, EasyControlIsProbedAtItsHigherRateAndReadsNoFurtherOptions)
{
    zentrale(6, 38400);
    // Has to come after zentrale(), which sets the option to 3; 4 gives 38400.
    sim->setSpecialOption(1, 4);
    // Length-prefixed blocks ending in 0: 01 02 03 61 becomes 1.2.3a, and 00 00 00 07 the serial
    // number 00000007. The size is passed because the data contains zeros.
    sim->queueAnswer(0xA0, QByteArray("\x04\x01\x02\x03\x61\x04\x00\x00\x00\x07\x00", 11));
    IB_Init();
    const Erwartet erwartet = {
        {"DF", 2400},
        {"DF", 4800},
        {"DF", 9600},
        {"DF", 19200},
        {"DF", 38400},
        {"78 5A 7A 41 30", 38400},
        {"58 0D", 38400},
        {"58 A4 01 00", 38400},
        {"58 42 33 38 34 30 30 0D", 38400},
        {"58 A7", 38400},
        {"58 A2", 38400},
        {"58 A0", 38400},
    };
    EXPECT_EQ(ohneUmschaltRate(frames()), erwartet);
    EXPECT_EQ(sim->frames().back().line.stopBits, 1);
    EXPECT_EQ(L().IB_SW_Version, QStringLiteral("1.2.3a"));
    EXPECT_EQ(L().IB_Seriennummer, QStringLiteral("00000007"));
    EXPECT_TRUE(trace().contains(QStringLiteral("EC-INIT OK")));
}

// For type 4 the scan stops after four probes, the last at 19200, so a station listening at 38400
// is not found.
TEST_F(P50XInitTest, StationOnlyAtTheLimitRateGivesNoData)
{
    zentrale(4, 38400);
    // Queued beforehand, because the box opens inside IB_Init().
    port.answerMsgBox(vb::vbCancel);
    IB_Init();
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().title, QStringLiteral("TWIN-CENTER Initialisierung "));
    EXPECT_EQ(port.last().prompt, QStringLiteral("Keine Kommunikation mit TWIN-CENTER! \r\nPrüfe Kabel, Spannung, "
                                                 "Anschluß (COM-Nr.) usw.\r\nFehlercode=NO DATA"));
    EXPECT_EQ(G().Antwort, vb::vbCancel);
    EXPECT_EQ(L().IB_Bereit, 0);
    for (const auto& [hex, baud] : frames())
        EXPECT_EQ(hex, QStringLiteral("DF")) << baud;
    EXPECT_EQ(frames().size(), 4u);
}

TEST_F(P50XInitTest, MessagesAndTheBoxInEnglish)
{
    zentrale(5, 38400);
    // After zentrale(), which switches the texts to German.
    Texte_Englisch();
    port.answerMsgBox(vb::vbRetry);
    IB_Init();
    EXPECT_EQ(port.last().title, QStringLiteral("Intellibox Initialization "));
    EXPECT_EQ(port.last().prompt, QStringLiteral("No communication with Intellibox! \r\nCheck cable, power, port "
                                                 "(COM number) etc.\r\nError code=NO DATA"));
    // Antwort still holds the button when IB_Init() returns.
    EXPECT_EQ(G().Antwort, vb::vbRetry);
    for (const char* m : {"Please wait, Initialization Intellibox!", "Initialization Intellibox, checking Data Rate (Baud)!",
                          "Initialization Intellibox, checking protocol!"})
        EXPECT_NE(std::find(meldungen.begin(), meldungen.end(), QString::fromLatin1(m)), meldungen.end()) << m;
}

// befehl is the rate command as hex, baud the rate the line must have afterwards.
struct RateCase {
    int digSys;
    const char* befehl;
    int baud;
};

// The same option value 5 gives 57600 on type 6 and 2400 on type 5. Both stations are found at
// 19200 first, so the last frame shows whether the port followed the switch.
TEST_F(P50XInitTest, RateOptionFiveDependsOnTheStation)
{
    const RateCase cases[] = {{6, "58 42 35 37 36 30 30 0D", 57600}, {5, "58 42 32 34 30 30 0D", 2400}};
    for (const RateCase& c : cases) {
        zentrale(c.digSys, 19200);
        sim->setSpecialOption(1, 5);
        IB_Init();
        const auto f = frames();
        EXPECT_NE(std::find_if(f.begin(), f.end(), [&](const auto& p) { return p.first == c.befehl; }), f.end())
            << c.digSys;
        EXPECT_EQ(f.back().second, c.baud) << c.digSys;
        EXPECT_EQ(G().Baud_Wert, float(c.baud));
        EXPECT_EQ(L().IB_Bereit, -1);
        // Each case needs a fresh simulator and fresh globals. The last SetUp() leaves a fixture
        // for the framework's own TearDown().
        TearDown();
        SetUp();
    }
}

TEST_F(P50XInitTest, UnsetRateLeavesTheProgramWithoutAPort)
{
    // The last probe buffers three bytes starting with 0: not recognised,
    // taken on at the limit rate; the rate option is refused.
    zentrale(4, 19200);
    // The size is given because a string of zeros would otherwise count as empty.
    sim->setProbeAnswer(QByteArray("\0\0\0", 3));
    sim->setSpecialOption(1, -1);
    IB_Init();
    // Port number 0 stands for no port; Interf_Input dispatches nothing then.
    EXPECT_EQ(G().ComPortNr, 0);
    EXPECT_EQ(meldungen.back(), QStringLiteral("Keine sinnvolle Baudzahl in IB eingestellt!"));
    EXPECT_EQ(L().IB_Bereit, 0);
}

// The set-up stops at the rate command: it is the last frame, and no option or command follows.
TEST_F(P50XInitTest, RateCommandNotConfirmedLeavesTheProgramWithoutAPort)
{
    zentrale(5, 19200);
    sim->setRateAnswer("Baud");
    IB_Init();
    EXPECT_EQ(G().ComPortNr, 0);
    EXPECT_EQ(meldungen.back(), QStringLiteral("Fehler: Datenrate (Baud)!"));
    EXPECT_EQ(frames().back().first, QStringLiteral("58 42 31 39 32 30 30 0D"));
}

TEST_F(P50XInitTest, SerialErrorOffersRetryAndCancel)
{
    zentrale(5, 19200);
    G().ComPortNr = 3;  // no device behind it
    vb::mapSerialPort(3, QStringLiteral("/nonexistent/tty"));
    // Retry makes IB_Init try again within the same call, which brings up the second box; Cancel
    // ends it.
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbCancel);
    IB_Init();
    ASSERT_EQ(port.asked().size(), 2u);
    // Only the beginning is compared, as the error code follows it.
    EXPECT_TRUE(port.last().prompt.startsWith(QStringLiteral("Fehler: RS232 Intellibox! \r\nFehlercode=")))
        << port.last().prompt.toStdString();
    EXPECT_EQ(G().Antwort, vb::vbCancel);
    EXPECT_TRUE(trace().contains(QStringLiteral("ENDE Initialisierung")));
}


// After the set-up, run as the cycle runs the pump: one run, then the
// answer is awaited (the receive event dispatches it).
class P50XRunTest : public P50XInitTest {
protected:
    void SetUp() override
    {
        P50XInitTest::SetUp();
        zentrale(5, 19200);
        IB_Init();
        ASSERT_EQ(L().IB_Bereit, -1);
        // Drops the set-up frames, so the tests count from the first frame of the pump.
        sim->clear();
        auto& g = G();
        // A reference into the table, so the values below reach the pump. Loco 3 gets a turnaround
        // time of 300 ms and no double-heading partner.
        Lok_Satz& lok = g.Lok_Tab(3);
        lok.Definiert = -1;
        lok.MinStufe = 1;
        lok.MaxStufe = 14;
        lok.Fahrstufen = 14;
        lok.Wendezeit = 300;
        lok.DoppelLok = DoppelLok_Keine;
    }
    // One pump run; true when it sent a command and its answer was
    // dispatched.
    bool pumpen()
    {
        // The count before sending makes the check relative: exactly one frame may be added,
        // although the pump is run twice.
        const size_t vorher = sim->frames().size();
        IB_Senden();
        IB_Senden();  // the answer is outstanding: nothing goes out
        if (!framesArrive(vorher + 1))
            return false;
        const bool beantwortet =
            sim::waitUntil([] { return L().IBstack.empty() && L().IB_Antwort_Offen == 0; }, 5000);
        // Gives a surplus frame 20 ms to show up before the frames are counted.
        sim::runEventsFor(20);
        return beantwortet && sim->frames().size() == vorher + 1;
    }
};

// Opcode 144 (hex 90) is sent while it is being filed and overtakes the two queued commands. The
// third pump run finds the queue empty and sends the event poll C8.
TEST_F(P50XRunTest, QueuedCommandsGoOneByOneAndATurnoutAtOnce)
{
    IB_Befehl_Ablegen(ByteText({128, 3, 0, 5, 32}), 3);
    IB_Befehl_Ablegen(ByteText({136, 3, 0, 1}), 0);
    sim->queueTurnoutAnswers({0});
    IB_Befehl_Ablegen(ByteText({144, 5, 0x80}), 0);
    EXPECT_EQ(sim->hexFrames(), hexList({"58 90 05 80"}));
    EXPECT_EQ(L().Cmdstack.size(), 2u);  // the turnout answer did not reach the queues
    ASSERT_TRUE(pumpen());
    ASSERT_TRUE(pumpen());
    ASSERT_TRUE(pumpen());
    EXPECT_EQ(sim->hexFrames(), hexList({"58 90 05 80", "58 80 03 00 05 20", "58 88 03 00 01", "58 C8"}));
    EXPECT_TRUE(L().Locostack.empty());
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);
}

TEST_F(P50XRunTest, ReversalAfterAStopGoesAtOnceAndHoldsTheNext)
{
    // The fourth byte is the speed, and 32 in the fifth gives the direction. The stop carries 32
    // and the next command 0 with speed 5, which makes it a reversal after a stop.
    IB_Befehl_Ablegen(ByteText({128, 3, 0, 0, 32}), 3);
    ASSERT_TRUE(pumpen());
    IB_Befehl_Ablegen(ByteText({128, 3, 0, 5, 0}), 3);
    Sendezeiten zeiten(**uhr, *sim);
    // The run that sends the reversal waits out the turnaround time, its
    // answer dispatched meanwhile; only the run after it sends again.
    IB_Senden();
    ASSERT_TRUE(sim::waitUntil([] { return L().IBstack.empty() && L().IB_Antwort_Offen == 0; }, 5000));
    ASSERT_TRUE(pumpen());
    EXPECT_EQ(sim->hexFrames(), hexList({"58 80 03 00 00 20", "58 80 03 00 05 00", "58 C8"}));
    // The hold lies between the reversal (frame 1) and the poll after it (frame 2).
    EXPECT_GE(zeiten.gapMs(1, 2), 300.0 - gapSlackMs);
}

TEST_F(P50XRunTest, EmergencyStopFilesSpeedOneThenZeroBothAnswered)
{
    int16_t nachsenden = 0, bremsen = -1;
    Lok_Fahren(3, -1, 1, 0, nachsenden, bremsen);
    ASSERT_EQ(L().Cmdstack.size(), 2u);
    ASSERT_TRUE(pumpen());
    ASSERT_TRUE(pumpen());
    const auto f = sim->frames();
    ASSERT_EQ(f.size(), 2u);
    // Byte 4 is the speed, after 58, the opcode and the two bytes of the loco number.
    EXPECT_EQ(uint8_t(f[0].bytes[4]), 1);
    EXPECT_EQ(uint8_t(f[1].bytes[4]), 0);
    EXPECT_TRUE(L().Locostack.empty());
}

TEST_F(P50XRunTest, AnAnswerThatNeverComesIsReportedAndTheNextGoesOut)
{
    sim->queueAnswer(132, QByteArray());  // silent
    IB_Befehl_Ablegen(ByteText({132, 3, 0}), 3);
    IB_Befehl_Ablegen(ByteText({128, 3, 0, 5, 32}), 3);
    IB_Senden();
    ASSERT_TRUE(framesArrive(1));
    IB_Senden();
    // The timeout has not passed yet, so the gate still holds back the second command.
    EXPECT_EQ(sim->frames().size(), 1u);
    (*uhr)->advance(1.5);  // beyond Com_Timeout
    // This one run gives up the silent command, sets status 7 and sends the next. The given-up
    // command's loco entry goes with it, otherwise two would remain.
    IB_Senden();
    EXPECT_EQ(L().Antwort_Status, 7);
    EXPECT_EQ(L().Locostack.size(), 1u);  // the XLok's, outstanding
    ASSERT_TRUE(framesArrive(2));
    ASSERT_TRUE(sim::waitUntil([] { return L().IBstack.empty() && L().IB_Antwort_Offen == 0; }, 5000));
    EXPECT_TRUE(L().Locostack.empty());
    EXPECT_EQ(sim->hexFrames(), hexList({"58 84 03 00", "58 80 03 00 05 20"}));
}

} // namespace
} // namespace kvl::testing
