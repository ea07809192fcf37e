// Decoder CV programming: XpressNet, DIMAX and P50X reads and writes, the
// hints of the decoder window and the time-outs.

#include "link_fixture.h"

#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/cv_programming.h"
#include "kvl2001/link/family.h"

#include <QCoreApplication>

namespace kvl::testing {
namespace {

// These tests send CV writes and reads to a simulated station and judge them by the bytes it
// received, the hint caption and CV_FehlerNr. A test opens the port with oeffnen, puts values and
// modes into G() and L(), installs a manual clock and then calls schreiben or lesen. Those calls
// can wait for an answer inside, so hooks, prepared answers and sleep callbacks have to be in
// place before them. CV_FehlerNr names the CV that failed and is 0 after a success or an abort.
class CvTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        G().Betriebs_Flags[0] = -1;
        // Records the CV numbers handed to the display, so a test can tell a value that was shown
        // from one that was dropped.
        frmLoDec().Anz_CVs = [this](int16_t& cv) { angezeigt.push_back(cv); };
    }
    // The station is set up with its port still closed, because Interf_Einstellen has to choose
    // the line settings from BaudZahl before the port opens.
    void oeffnen(int digSys, int16_t ib = 0)
    {
        station(digSys, ib, false);
        if (ib == -1)
            G().BaudZahl = QStringLiteral("19200");
        Interf_Einstellen();
        frmKVL().trfCom.setPortOpen(true);
        // Threshold 0 arms no receive event, so the P50X answer stays in the input buffer for the
        // CV routine to read itself.
        if (ib == -1)
            frmKVL().trfCom.setRThreshold(0);
    }
    void schreiben(int cv)
    {
        int16_t n = static_cast<int16_t>(cv);
        CV_Programmieren(n);
    }
    void lesen(int cv)
    {
        int16_t n = static_cast<int16_t>(cv);
        CV_Lesen(n);
    }
    std::vector<int> angezeigt;
};

TEST_F(CvTest, XpressNetRegisterWriteThenResumeTwoSecondsLater)
{
    auto& g = G();
    oeffnen(7);
    L().Lenz_Version = 3;
    // Register mode puts 12 in the second byte; the direct mode of the next test gives 16 there.
    g.CV_Direktmodus = 0;
    g.CV_Werte(2) = 9;
    frmLoDec().lblEprom[2].setCaption(QStringLiteral("Anfahrspannung"));
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    schreiben(2);
    schreiben(5);  // register mode holds CVs 1 to 4 only
    ASSERT_TRUE(framesArrive(2));
    // Gives a wrongly sent frame for CV 5 time to arrive, so that the exact comparison would catch
    // it.
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), hexList({"23 12 02 09 3A", "21 81 A0"}));
    EXPECT_GE(zeiten.gapMs(0, 1), 2000.0 - gapSlackMs);
    EXPECT_EQ(frmLoDec().slbHinweis.caption(), QStringLiteral("Anfahrspannung wird übertragen mit Wert = 9 !"));
    EXPECT_EQ(g.CV_Lesemodus, -1);
}

// Writing CV 1 turns into two writes here, because CV29 = 38 = 32 + 4 + 2 has the long address bit
// (32) set. CV17 = 203 and CV18 = 184 encode (203 - 192) * 256 + 184 = 3000, sent as 11 CB and 12
// B8. Each write is followed by the resume frame.
TEST_F(CvTest, LongAddressIsWrittenAsCvSeventeenAndEighteen)
{
    auto& g = G();
    oeffnen(7);
    L().Lenz_Version = 3;
    g.CV_Direktmodus = -1;
    g.CV_Werte(29) = 38;
    g.CV_Werte(17) = 203;
    g.CV_Werte(18) = 184;
    frmLoDec().vscEWert[1].setValue(-3000);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    schreiben(1);
    ASSERT_TRUE(framesArrive(4));
    EXPECT_EQ(sim->hexFrames(), hexList({"23 16 11 CB EF", "21 81 A0", "23 16 12 B8 9F", "21 81 A0"}));
    // The hint of the second write has replaced that of CV17.
    EXPECT_EQ(frmLoDec().slbHinweis.caption(), QStringLiteral("CV18 wird übertragen mit Wert = 184 !"));
}

TEST_F(CvTest, XpressNetDoesNotWriteCvsSixToEightNorCvsOutsideTheStore)
{
    auto& g = G();
    oeffnen(7);
    L().Lenz_Version = 3;
    g.CV_Direktmodus = -1;
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    for (int cv : {6, 7, 8, 0, 256, -3})
        schreiben(cv);
    // Silence proves something only after events have run for a while.
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(CvTest, XpressNetReadAsksForTheResultUntilItComes)
{
    oeffnen(7);
    L().Lenz_Version = 3;
    int ergebnisAnfragen = 0;
    // The receiver's stand-in: every answer is the interface's "taken";
    // the third result request brings the value.
    linkHooks().Lenz_Input = [&] {
        frmKVL().trfCom.setInputLen(0);
        frmKVL().trfCom.input();
        G().Lenz_InBuf(0) = 0x01;
        G().Lenz_InBuf(1) = 0x04;
        L().Lenz_Bereit = -1;
    };
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    // Bytes still in the output buffer have not left yet, so they are subtracted.
    const auto gesendet = [] {
        const vb::SerialControl& com = frmKVL().trfCom;
        return com.bytesHandedOver() - com.outBufferCount();
    };
    // The port and the simulator count from different starting points. Keeping the difference lets
    // the later comparison cover just the bytes sent from here on.
    const qint64 vorher = gesendet() - sim->receivedTotal();
    // Each sleep of the link waits until the station holds every byte sent,
    // gives it time to answer, and counts the result requests it received.
    uhr->onSleep([&](double) {
        // These are real sleeps, since the simulator needs real time while the link's clock is
        // manual. The limit of 5000 rounds keeps a lost byte from hanging the test.
        for (int i = 0; i < 5000 && sim->receivedTotal() < gesendet() - vorher; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        QCoreApplication::processEvents();
        // hexFrames returns the whole list every time, so the count starts again from zero.
        ergebnisAnfragen = 0;
        for (const QString& f : sim->hexFrames())
            ergebnisAnfragen += f == QStringLiteral("21 10 31");
        if (ergebnisAnfragen >= 3)
            L().CV_Antwort = -1;
    });
    lesen(8);
    const auto frames = sim->hexFrames();
    // One read command, three result requests and the resume frame make five; the check guards the
    // access to frames[4].
    ASSERT_GE(frames.size(), 5u);
    EXPECT_EQ(frames[0], QStringLiteral("22 15 08 3F"));
    EXPECT_EQ(std::count(frames.begin(), frames.end(), QStringLiteral("21 10 31")), 3);
    // The station is taken back to normal operation by the interface start.
    EXPECT_EQ(frames[4], QStringLiteral("21 81 A0"));
    EXPECT_EQ(frmLoDec().slbHinweis.caption(), QString());
}

// The interface keeps answering "taken" but CV_Antwort is not set, so the read gives up. The hint
// names both possible causes, no data or a value of 0.
TEST_F(CvTest, XpressNetReadWithoutResultGivesTheHintAfterTenSeconds)
{
    oeffnen(7);
    L().Lenz_Version = 3;
    linkHooks().Lenz_Input = [] {
        frmKVL().trfCom.setInputLen(0);
        frmKVL().trfCom.input();
        G().Lenz_InBuf(0) = 0x01;
        G().Lenz_InBuf(1) = 0x04;
    };
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    lesen(8);
    EXPECT_EQ(frmLoDec().slbHinweis.caption(), QStringLiteral("CV8 keine Daten lesbar oder Daten = 0!"));
}

TEST_F(CvTest, DimaxWriteAndReadWithTheirTimeOuts)
{
    auto& g = G();
    oeffnen(11);
    g.CV_Werte(3) = 20;
    g.Dimax_InBuf(0) = 0x80;  // an old answer must not count
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    float start = vb::Timer();
    schreiben(3);
    // The number of the CV that got no answer is the error number.
    EXPECT_EQ(L().CV_FehlerNr, 3);
    EXPECT_GE(vb::Timer() - start, 14.0f);
    start = vb::Timer();
    lesen(7);
    EXPECT_EQ(L().CV_FehlerNr, 7);
    EXPECT_GE(vb::Timer() - start, 10.0f);
    ASSERT_TRUE(framesArrive(2));
    // CV numbers go out one lower: CV 3 as 02, CV 7 as 06. The second byte is the XOR of the
    // others, as in 75 ^ 00 ^ 02 ^ 14 = 63.
    EXPECT_EQ(sim->hexFrames(), hexList({"75 63 00 02 14", "56 50 00 06"}));
}

TEST_F(CvTest, DimaxWriteTakesTheCentralsAnswer)
{
    auto& g = G();
    oeffnen(11);
    g.CV_Werte(29) = 6;
    linkHooks().Dimax_Input = [] {
        frmKVL().trfCom.setInputLen(0);
        frmKVL().trfCom.input();
        G().Dimax_InBuf(0) = 0x80;
        G().Dimax_InBuf(1) = 0x90;
    };
    sim->send(QByteArray("\x80\x10\x90", 3), 30);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    schreiben(29);
    EXPECT_EQ(sim->hexFrames(), hexList({"75 6F 00 1C 06"}));
    EXPECT_EQ(L().CV_FehlerNr, 0);
    EXPECT_EQ(frmLoDec().slbHinweis.caption(), QStringLiteral("Konfiguration CV29 wird übertragen mit Wert = 6 !"));
}

// The three frames are the texts XPT1, xPTRD 7 and XPT0, each closed by a carriage return. The
// number before the equals sign, 37, ends up in CV_Werte, and the display is told once.
TEST_F(CvTest, P50XReadTakesTheValueFromTheStationsAnswer)
{
    auto& g = G();
    oeffnen(5, -1);
    sim->setTextAnswerFor("PT1", "Ok\r]");
    sim->setTextAnswerFor("PTRD", "37 = 0x25\r]");
    sim->setTextAnswerFor("PT0", "Ok\r]");
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    lesen(7);
    EXPECT_EQ(sim->hexFrames(), hexList({"58 50 54 31 0D", "78 50 54 52 44 20 37 0D", "58 50 54 30 0D"}));
    EXPECT_EQ(g.CV_Werte(7), 37);
    EXPECT_EQ(angezeigt, std::vector<int>{7});
    EXPECT_EQ(L().CV_FehlerNr, 0);
}

// 999 does not fit into a CV, which holds 0 to 255. The old value 4 must survive, CV 7 is reported
// as failed and the display is not called.
TEST_F(CvTest, P50XReadWithAValueNoCvHoldsFails)
{
    auto& g = G();
    oeffnen(5, -1);
    sim->setTextAnswerFor("PT1", "Ok\r]");
    sim->setTextAnswerFor("PTRD", "999 = ?\r]");
    g.CV_Werte(7) = 4;
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    lesen(7);
    EXPECT_EQ(g.CV_Werte(7), 4);
    EXPECT_EQ(L().CV_FehlerNr, 7);
    EXPECT_TRUE(angezeigt.empty());
}

// The abort is raised from the first sleep, while the answer to XPT1 is awaited. No further
// command follows, and an abort does not count as an error.
TEST_F(CvTest, P50XReadAbortedAfterTheFirstCommand)
{
    oeffnen(5, -1);
    sim->setP50XBaud(2400);  // silent station
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    uhr->onSleep([](double) { L().CV_Abbruch = -1; });
    lesen(7);
    ASSERT_TRUE(framesArrive(1));
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), hexList({"58 50 54 31 0D"}));
    EXPECT_EQ(L().CV_FehlerNr, 0);
}

TEST_F(CvTest, P50XSilentStationGetsTheBoxAfterTenSeconds)
{
    oeffnen(5, -1);
    // The port runs at 19200, so a station listening at 2400 does not understand the command and
    // stays silent.
    sim->setP50XBaud(2400);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    // The reply to the box is queued beforehand, because the box appears inside lesen.
    port.answerMsgBox(vb::vbOK);
    lesen(29);
    EXPECT_EQ(port.last().title, QStringLiteral("IB Read CV"));
    EXPECT_EQ(port.last().prompt, QStringLiteral("No respond IB read CV"));
    EXPECT_EQ(L().CV_FehlerNr, 29);
}

TEST_F(CvTest, NoPortAndSixtyFiftyReadAndWriteNothing)
{
    oeffnen(1);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    lesen(3);
    schreiben(3);
    // The port object is still open from oeffnen, so the silence of the second half must come from
    // the port number 0.
    G().ComPortNr = 0;
    G().DigSysNr = 7;
    lesen(3);
    schreiben(3);
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());
}

} // namespace
} // namespace kvl::testing
