// Interface start per family: the byte string with its minimum gaps, first
// and second start, the stations that do not answer, the result texts in
// both languages and the DIMAX loco registration.

#include "link_fixture.h"

#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"

#include <QTimer>

namespace kvl::testing {
namespace {

// Runs Interf_Start against a simulated station on a pty and compares the bytes that arrive, the
// waits between them, the result argument, the link flags and the captions. Each test picks a
// family with station() and mostly leaves the port closed, so the start has to open it. ergebnis
// goes in as 5, so a 5 afterwards shows that the start left the argument alone. Hooks, message box
// answers and timers must be in place before the call, because the start does its waiting inside
// it. The registration test calls Dimax_Loks_Anmelden instead, on an open port.
class StartTest : public LinkTest {
protected:
    // Stand-ins for the XpressNet and DIMAX receivers: they take what came
    // and note what the start looks for.
    void lenzEmpfang()
    {
        // Any input marks the interface as ready, but version 3 and its headers are set only when
        // the input contains 63 21. An input length of 0 makes input() take the whole buffer, so
        // no rest is left for the next event.
        linkHooks().Lenz_Input = [] {
            vb::SerialControl& com = frmKVL().trfCom;
            com.setInputLen(0);
            const QByteArray b = com.input();
            L().Lenz_Bereit = -1;
            L().Antwort_Status = 0;
            if (b.contains(QByteArray("\x63\x21", 2))) {
                L().Lenz_Version = 3;
                L().Lenz_LokInfo_Kopf = 228;
                L().Lenz_LokAnfrage_Kopf = 227;
                L().Lenz_LokBesetzt_Kopf = 164;
            }
        };
    }
    void dimaxEmpfang()
    {
        // The content does not matter here: whatever arrives counts as the first answer the start
        // waits for.
        linkHooks().Dimax_Input = [] {
            vb::SerialControl& com = frmKVL().trfCom;
            com.setInputLen(0);
            com.input();
            L().Dimax_Erstantwort = -1;
        };
    }
    int16_t ergebnis = 5;
};

TEST_F(StartTest, SixtyFiftyFirstStartTestsTheLinkWithAFeedbackRequest)
{
    station(1, 0, false);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    // Must exist before the start, since it stamps frames from the sleep callback of the manual
    // clock.
    Sendezeiten zeiten(*uhr, *sim);
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(4));
    EXPECT_EQ(sim->hexFrames(), hexList({"60", "60", "60", "C1"}));
    EXPECT_GE(zeiten.gapMs(0, 1), 50.0 - gapSlackMs);
    // Index 2 is the last GO and index 3 the feedback request, so this is the pause before C1; the
    // 50 ms above lie between two GO bytes.
    EXPECT_GE(zeiten.gapMs(2, 3), 1000.0 - gapSlackMs);
    EXPECT_EQ(ergebnis, -1);
    EXPECT_EQ(L().Mae_Bereit, -1);
    EXPECT_EQ(L().RM_Erhalten, -1);
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Aktiv über COM7 !"));
    // The receive event fires once this many bytes are waiting, two for each unit of MaxRM_real.
    EXPECT_EQ(frmKVL().trfCom.rThreshold(), 2 * G().MaxRM_real);
    EXPECT_EQ(frmKVL().trfCom.handshaking(), vb::comRTS);
    EXPECT_TRUE(frmKVL().picFrei.enabled());
    EXPECT_EQ(sim->frames().back().line, (sim::LineSettings{2400, 'n', 8, 2}));

    // Second start: the station answered before, GO three times only.
    sim->clear();
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(3));
    sim::runEventsFor(50);
    EXPECT_EQ(sim->hexFrames(), hexList({"60", "60", "60"}));
}

TEST_F(StartTest, EasyControlInSixtyFiftySyntaxGetsTheResetByteFirst)
{
    // Type 6 with syntax 0 makes the fixture choose the 6050 simulator; with -1 the same type
    // would get the P50X one.
    station(6, 0, false);
    G().BaudZahl = QStringLiteral("2400");
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(5));
    EXPECT_EQ(sim->hexFrames(), hexList({"60", "60", "60", "C0", "C1"}));
    EXPECT_EQ(ergebnis, -1);
    EXPECT_EQ(L().Stop_Gewollt, 0);
}

TEST_F(StartTest, SilentSixtyFiftyStationGetsTheResetBox)
{
    station(1, 0, false);
    sim->setReply6050(sim::Reply6050::None);
    // A marker text: if it is still there afterwards, the failed start did not touch the caption.
    frmKVL().lblHinweis.setCaption(QStringLiteral("vorher"));
    port.answerMsgBox(vb::vbOK);
    Interf_Start(ergebnis);
    EXPECT_EQ(port.last().title, QStringLiteral("Reset COM"));
    EXPECT_EQ(port.last().prompt, QStringLiteral("Keine Kommunikation mit Interface\r\nPrüfe Kabel, Spannung, Anschluß "
                                                 "(COM-Nr.) usw.\r\nHardware Reset durchführen!"));
    // The style also carries the button set, so only the icon bits are compared.
    EXPECT_EQ(port.last().style & vb::vbCritical, vb::vbCritical);
    EXPECT_EQ(ergebnis, 5);
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("vorher"));
    EXPECT_EQ(frmKVL().trfCom.rThreshold(), 2 * G().MaxRM_real);
}

TEST_F(StartTest, P50XGetsItsPortAndThePowerOnCommand)
{
    station(4, -1, false);
    // station() sets the baud rate only when it opens the port itself, so it is given by hand
    // here.
    G().BaudZahl = QStringLiteral("19200");
    // A leftover command and a running timer from earlier work: the start must drop the first and
    // stop the second before it sends.
    L().Cmdstack.push_back(Chr(200));
    frmKVL().trmTimer1.setEnabled(true);
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(1));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 A7"}));
    // The result stays 5 although the caption reports an active link, so for this family the
    // caption shows the outcome.
    EXPECT_EQ(ergebnis, 5);
    EXPECT_TRUE(L().Cmdstack.empty());
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Aktiv über COM7 !"));
}

TEST_F(StartTest, XpressNetAsksVersionAndStatusAndTakesTheVersionHeaders)
{
    lenzEmpfang();
    station(8, 0, false);
    G().BaudZahl = QStringLiteral("19200");
    Interf_Einstellen();
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(3));
    // The last byte is the XOR of the ones before it: 21 xor 81 gives A0, 21 xor 21 gives 00, 21
    // xor 24 gives 05.
    EXPECT_EQ(sim->hexFrames(), hexList({"21 81 A0", "21 21 00", "21 24 05"}));
    EXPECT_GE(zeiten.gapMs(0, 1), 444.0 - gapSlackMs);
    EXPECT_GE(zeiten.gapMs(1, 2), 222.0 - gapSlackMs);
    EXPECT_EQ(ergebnis, -1);
    EXPECT_EQ(L().Lenz_Version, 3);
    EXPECT_EQ(L().Lenz_LokInfo_Kopf, 0x84);
    EXPECT_EQ(L().Lenz_LokAnfrage_Kopf, 0xE3);
    EXPECT_EQ(L().Lenz_LokBesetzt_Kopf, 0xA4);
    EXPECT_TRUE(frmKVL().DokMen[2].enabled());
    EXPECT_TRUE(frmKVL().OptMen[7].enabled());
}

TEST_F(StartTest, LiUsbStartFramesCarryThePrefix)
{
    lenzEmpfang();
    station(10, 0, false);
    Interf_Einstellen();
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(3));
    // The raw bytes are compared, prefix included. The length 10 is needed because the text holds
    // a zero byte; it covers the first two frames of five bytes each.
    EXPECT_TRUE(sim->received().startsWith(QByteArray("\xFF\xFE\x21\x81\xA0\xFF\xFE\x21\x21\x00", 10)));
    EXPECT_EQ(ergebnis, -1);
}

TEST_F(StartTest, SilentXpressNetStationFailsWithItsText)
{
    station(7, 0, false);
    sim->setXpressNetVersion(0);
    Interf_Einstellen();
    Interf_Start(ergebnis);
    EXPECT_EQ(sim->hexFrames(), hexList({"21 81 A0", "21 21 00", "21 24 05"}));
    // Unlike the silent 6050 station, which leaves the 5, this failure writes 0 to the result.
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(L().Lenz_Version, -1);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("LENZ-Interface antwortet nicht"));
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Fehler Interface "));
    EXPECT_EQ(port.beeps(), 1);
}

TEST_F(StartTest, XpressNetWithTheDecoderWindowOpenOnlyResumes)
{
    lenzEmpfang();
    station(7, 0, false);
    L().LoDec_Aktiv = -1;
    Interf_Einstellen();
    // Disabled beforehand, so that a start running on to its normal end would show by enabling it
    // again.
    frmKVL().OptMen[7].setEnabled(false);
    Interf_Start(ergebnis);
    // Gives unwanted further frames time to arrive before the list is compared.
    sim::runEventsFor(50);
    EXPECT_EQ(sim->hexFrames(), hexList({"21 81 A0"}));
    EXPECT_FALSE(frmKVL().OptMen[7].enabled());
}

TEST_F(StartTest, DimaxFirstStartSendsTheSetUpAndSecondStartOnlyGo)
{
    dimaxEmpfang();
    station(11, 0, false);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    Interf_Einstellen();
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(3));
    // The second byte is the XOR of the others. For the second frame, B8 xor 01 xor 12 xor 67
    // gives CC; with 00 instead of 01 it gives CD.
    EXPECT_EQ(sim->hexFrames(), hexList({"10 10", "B8 CC 01 00 00 12 67", "B8 CD 00 00 00 12 67"}));
    EXPECT_GE(zeiten.gapMs(0, 1), 100.0 - gapSlackMs);
    EXPECT_EQ(ergebnis, -1);
    sim->clear();
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(1));
    sim::runEventsFor(50);
    EXPECT_EQ(sim->hexFrames(), hexList({"10 10"}));
}

TEST_F(StartTest, SilentDimaxCentralIsAskedAgainOnRetry)
{
    station(11, 0, false);
    sim->setDimaxAnswers(false);
    Interf_Einstellen();
    // One answer for each round: Retry repeats both frames, Cancel ends the start. The B8 CD frame
    // is missing from the list because it is not sent without a first answer.
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbCancel);
    Interf_Start(ergebnis);
    EXPECT_EQ(sim->hexFrames(),
              hexList({"10 10", "B8 CC 01 00 00 12 67", "10 10", "B8 CC 01 00 00 12 67"}));
    EXPECT_EQ(port.last().title, QStringLiteral("KARVINDOL 2001 Meldung  26021"));
    EXPECT_EQ(port.last().prompt, QStringLiteral("Keine Erstantwort von DiMAX!\r\nPrüfe Kabel, Spannung, Anschluß "
                                                 "(COM-Nr.) usw.\r\nRS232=COM7"));
    EXPECT_EQ(ergebnis, 5);
    EXPECT_EQ(L().Dimax_Anmeldung, 0);
}

TEST_F(StartTest, ResultTextsInBothLanguages)
{
    auto& g = G();
    station(1, 0, false);
    // Makes this count as a second start, so the feedback test with its one-second pause is left
    // out.
    L().Mae_Bereit = -1;
    Texte_Englisch();
    Interf_Start(ergebnis);
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Active with COM7 !"));
    g.ComPortNr = 0;
    Interf_Start(ergebnis);
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Active without COM !"));
    Texte_Deutsch();
    Interf_Start(ergebnis);
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Aktiv ohne COM !"));
}

TEST_F(StartTest, PowerReportedOffDuringTheStartGivesMessageTwentyOne)
{
    station(1, 0, false);
    L().Mae_Bereit = -1;
    // Fires while the start waits between its GO bytes, which lie at least 50 ms apart, so the
    // change comes in the middle of the start.
    QTimer::singleShot(20, [] { G().Kurzschluss_Zahl = 1; });
    Interf_Start(ergebnis);
    EXPECT_EQ(ergebnis, 5);
    // The number in the brackets is left open; only the message number is fixed.
    EXPECT_TRUE(frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fehler 21(")));
}

TEST_F(StartTest, NestedStartIsRefused)
{
    station(1, 0, false);
    L().Mae_Bereit = -1;
    int16_t inneres = 7;
    // Runs from the event loop inside the outer start. The refused call leaves its 7 alone, and
    // three GO bytes instead of six show that it sent nothing.
    QTimer::singleShot(10, [&] { Interf_Start(inneres); });
    Interf_Start(ergebnis);
    EXPECT_EQ(inneres, 7);
    EXPECT_EQ(ergebnis, -1);
    EXPECT_EQ(sim->hexFrames(), hexList({"60", "60", "60"}));
}

TEST_F(StartTest, StationInProgrammingModeIsResumedFirst)
{
    station(7, 0, false);
    Interf_Einstellen();
    // The port is open before the start, so that bytes can already be waiting when it begins.
    frmKVL().trfCom.setPortOpen(true);
    G().CV_Lesemodus = -1;
    // The station stays in programming mode: one resume, then the start ends.
    linkHooks().Lenz_Input = [] {
        frmKVL().trfCom.setInputLen(0);
        frmKVL().trfCom.input();
    };
    auto etwasWartet = [this] {
        // A complete frame with its check byte: 01 xor 04 gives 05. The wait makes sure the bytes
        // are in the port's buffer before the start looks.
        sim->send(QByteArray("\x01\x04\x05", 3));
        ASSERT_TRUE(sim::waitUntil([] { return frmKVL().trfCom.inBufferCount() >= 3; }));
    };
    // A threshold of 0 switches the receive event off; otherwise the hook would empty the buffer
    // before the start sees it.
    frmKVL().trfCom.setRThreshold(0);
    etwasWartet();
    Interf_Start(ergebnis);
    // The resume first, however loaded the machine; then time for a frame
    // that must not follow.
    ASSERT_TRUE(framesArrive(1));
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), hexList({"21 81 A0"}));
    EXPECT_EQ(ergebnis, 5);

    // It leaves programming mode on the resume: the start goes on as usual.
    sim->clear();
    linkHooks().Lenz_Input = [] {
        frmKVL().trfCom.setInputLen(0);
        frmKVL().trfCom.input();
        // Clearing the flag in the receiver is what lets the start go on after the resume.
        G().CV_Lesemodus = 0;
        L().Lenz_Bereit = -1;
    };
    etwasWartet();
    frmKVL().trfCom.setRThreshold(2);
    Interf_Start(ergebnis);
    ASSERT_TRUE(framesArrive(4));
    // The first 21 81 A0 is the resume out of programming mode, the second already belongs to the
    // normal start sequence.
    EXPECT_EQ(sim->hexFrames(), hexList({"21 81 A0", "21 81 A0", "21 21 00", "21 24 05"}));
    EXPECT_EQ(ergebnis, -1);
}

TEST_F(StartTest, DimaxLocoRegistrationSendsQueryAndTakeOver)
{
    auto& g = G();
    g.MaxLok = 400;
    // The table must grow together with MaxLok, as loco 300 is used below.
    g.Lok_Tab.redimPreserve(g.MaxLok);
    for (int i : {3, 5, 300}) {
        g.Lok_Tab(i).Definiert = -1;
        g.Lok_Tab(i).StufenCodeZentrale = 2;
        g.Lok_Tab(i).DimaxFlag = -1;
    }
    g.Lok_Tab(7).Definiert = -1;
    g.Lok_Tab(7).StufenCodeZentrale = -1;  // never reported: nothing
    g.Lok_Tab(5).DimaxFlag = 0;
    station(11);
    L().Dimax_Loks_Offen = -1;
    Dimax_Loks_Anmelden();
    // Addresses go high byte first, so loco 300 is 01 2C. The second byte is again the XOR of the
    // rest: 64 xor 03 xor C0 gives A7.
    EXPECT_EQ(sim->hexFrames(),
              hexList({"64 A7 00 03 C0", "64 A1 00 05 C0", "64 89 01 2C C0", "45 68 01 2C"}));
    EXPECT_EQ(L().Dimax_Loks_Offen, 0);
}

} // namespace
} // namespace kvl::testing
