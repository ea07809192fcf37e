// The P50X command queues: filing by opcode, the pump with its gate, text
// answers, XLok pacing, the CTS watch and the queue trace.

#include "link_fixture.h"

#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/services/trace_files.h"
#include "platform/win1252.h"

#include <QCoreApplication>
#include <QFile>

namespace kvl::testing {
namespace {

class P50XTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        station(5, -1);
        // One byte is enough to raise the receive event.
        frmKVL().trfCom.setRThreshold(1);
        // The answer parsers' stand-in: one byte per byte command.
        linkHooks().IB_Antwort_Verteilen = [this](const QString& befehl) {
            verteilt.push_back(befehl);
            Bytes_holen(1);
            L().IB_Antwort_Offen = 0;
        };
    }
    std::vector<QString> verteilt;
};

// The sizes expected after filing one command into empty queues.
struct FilingCase {
    int opcode;
    size_t cmd, loco, sensor;
};

TEST_F(P50XTest, FilesEachOpcodeIntoItsQueues)
{
    const FilingCase cases[] = {
        {128, 1, 1, 0}, {132, 1, 1, 0}, {133, 1, 1, 0}, {140, 1, 1, 0}, {152, 1, 0, 1}, {153, 1, 0, 1},
        {82, 1, 0, 0},  {136, 1, 0, 0}, {160, 1, 0, 0}, {162, 1, 0, 0}, {165, 1, 0, 0}, {166, 1, 0, 0},
        {167, 1, 0, 0}, {200, 1, 0, 0}, {201, 1, 0, 0}, {202, 1, 0, 0}, {203, 1, 0, 0}, {206, 1, 0, 0},
        {226, 1, 0, 0}, {240, 1, 0, 0},
    };
    for (const FilingCase& c : cases) {
        // Empties the queues left by the case before, so the sizes below are not running totals.
        IB_Stack_Trace();
        IB_Befehl_Ablegen(Chr(c.opcode) + Chr(1), 42);
        EXPECT_EQ(L().Cmdstack.size(), c.cmd) << c.opcode;
        EXPECT_EQ(L().Locostack.size(), c.loco) << c.opcode;
        EXPECT_EQ(L().Senstack.size(), c.sensor) << c.opcode;
        // The number 42 is kept for loco opcodes only; front() must not be called when the queue
        // is empty.
        if (c.loco) {
            EXPECT_EQ(L().Locostack.front(), 42);
        }
    }
}

// A refused opcode leaves the queue as it was, and the box names it in decimal and hex: 77 is 4 *
// 16 + 13, or 4D.
TEST_F(P50XTest, UnknownOpcodeIsRefusedWithItsNumber)
{
    port.answerMsgBox(vb::vbOK);
    IB_Befehl_Ablegen(Chr(77), 0);
    EXPECT_TRUE(L().Cmdstack.empty());
    EXPECT_EQ(port.last().title, QStringLiteral("Error"));
    EXPECT_EQ(port.last().prompt, QStringLiteral("No used IB command\n\r77 = X'4D'"));
}

TEST_F(P50XTest, IdleRunSendsOneEventPoll)
{
    IB_Senden();
    ASSERT_TRUE(framesArrive(1));
    sim::runEventsFor(50);
    // C8 is opcode 200. With nothing filed, the pump sends the poll on its own.
    EXPECT_EQ(sim->hexFrames(), hexList({"58 C8"}));
    EXPECT_TRUE(L().Cmdstack.empty());
}

TEST_F(P50XTest, TwoCommandsGoInTwoRunsEachAfterThePreviousAnswer)
{
    L().IB_Bereit = -1;
    IB_Befehl_Ablegen(Chr(167), 0);
    IB_Befehl_Ablegen(Chr(162), 0);
    IB_Senden();
    IB_Senden();  // the answer is outstanding: nothing
    ASSERT_TRUE(sim::waitUntil([&] { return verteilt.size() == 1; }));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 A7"}));
    IB_Senden();
    ASSERT_TRUE(sim::waitUntil([&] { return verteilt.size() == 2; }));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 A7", "58 A2"}));
    EXPECT_EQ(verteilt, std::vector<QString>({Chr(167), Chr(162)}));
    EXPECT_TRUE(L().IBstack.empty());
}

TEST_F(P50XTest, TextAnswerIsReadUpToItsBracket)
{
    L().IB_Bereit = -1;
    sim->setTextAnswer("P50X V2.0]");
    IB_Befehl_Ablegen(QStringLiteral("RT4"), 0);
    IB_Senden();
    ASSERT_TRUE(sim::waitUntil([&] { return L().IB_Antwort_Offen == 0; }));
    EXPECT_EQ(sim->received(), QByteArray("XRT4\r"));
    EXPECT_EQ(L().IB_Text, QStringLiteral("P50X V2.0]"));
    EXPECT_TRUE(verteilt.empty());
}

TEST_F(P50XTest, ReversalAfterAStopHoldsTheNextCommandForTheTurnaroundTime)
{
    auto& g = G();
    g.Lok_Tab(70).Wendezeit = 300;
    g.Lok_Tab(70).DoppelLok = DoppelLok_Keine;
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    // Speed 0 with direction 0, then speed 5 with direction 32: a reversal after a stop.
    IB_Befehl_Ablegen(ByteText({128, 70, 0, 0, 0}), 70);
    IB_Befehl_Ablegen(ByteText({128, 70, 0, 5, 32}), 70);
    IB_Senden();
    IB_Senden();
    IB_Senden();
    ASSERT_TRUE(framesArrive(3));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 80 46 00 00 00", "58 80 46 00 05 20", "58 C8"}));
    // Measured from the stop to the poll after the reversal, which has to wait out the 300 ms of
    // loco 70.
    EXPECT_GE(zeiten.gapMs(0, 2), 300.0 - gapSlackMs);
}

TEST_F(P50XTest, MissingCtsAsksAfterTwoPointTwoSeconds)
{
    frmKVL().trfCom.setCtsSource([] { return false; });
    int ende = 0;
    drawingHooks().DatMen_Click = [&](int16_t i) { ende = i; };
    // The box appears on the 22nd run, which fits 0.1 s for each run and 2.2 s in all.
    for (int i = 0; i < 21; ++i)
        IB_Senden();
    EXPECT_TRUE(port.asked().empty());
    port.answerMsgBox(vb::vbNo);
    IB_Senden();
    // No means carry on without CTS: the watch is switched off and its sum starts again at 0.
    EXPECT_EQ(port.last().title, QStringLiteral("No CTS signal"));
    EXPECT_EQ(L().CTS_Ignorieren, -1);
    EXPECT_EQ(L().CTS_Summe, 0);
    EXPECT_EQ(L().Cmdstack.size(), 1u);  // the poll waits for CTS
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());

    // Sets the watch up just at its limit, so that a single run asks again. Yes leads to
    // DatMen_Click with 9.
    L().CTS_Ignorieren = 0;
    L().CTS_Summe = 2200;
    port.answerMsgBox(vb::vbYes);
    IB_Senden();
    EXPECT_EQ(ende, 9);
}

// An empty string when there is no file, so a count in it gives 0.
QString traceDatei(const QTemporaryDir& dir)
{
    QFile f(dir.path() + QStringLiteral("/KVL2001/KVLINOUT.DAT"));
    return f.open(QIODevice::ReadOnly) ? vb::fromWin1252(f.readAll()) : QString();
}

TEST_F(P50XTest, StackTraceReportsAndOnlyTheResetEmpties)
{
    G().TraceInOut = -1;
    TraceInOut_Einschalten();
    for (int i = 0; i < 3; ++i)
        IB_Befehl_Ablegen(Chr(167), 0);
    const QString zeile = QStringLiteral("Cmd=3  Sta=0  Loc=0  Def=0  Sen=0  Nbr=0");
    IB_Stack_Trace(false);
    EXPECT_EQ(traceDatei(dataHome).count(zeile), 1);
    EXPECT_EQ(L().Cmdstack.size(), 3u);
    IB_Stack_Trace();
    // The second report still shows three commands, which proves that the call with false left
    // them in place; the call without an argument reports first and then empties.
    EXPECT_EQ(traceDatei(dataHome).count(zeile), 2);
    EXPECT_TRUE(L().Cmdstack.empty());
    TraceInOut_Ausschalten();
}

TEST_F(P50XTest, MoreThanAHundredOutstandingEmptiesTheQueues)
{
    L().IB_Bereit = -1;
    L().IB_Antwort_Offen = -1;  // as the pump left it
    // 101 is the smallest number over the limit of 100.
    for (int i = 0; i < 101; ++i)
        L().IBstack.push_back(Chr(200));
    port.answerMsgBox(vb::vbOK);
    IB_Input();
    EXPECT_EQ(port.last().prompt, QStringLiteral("Stack.count > 100"));
    EXPECT_TRUE(L().IBstack.empty());
    // Nothing awaits an answer any more: the next run sends again.
    EXPECT_EQ(L().IB_Antwort_Offen, 0);
    IB_Senden();
    ASSERT_TRUE(framesArrive(1));
    EXPECT_EQ(sim->hexFrames(), hexList({"58 C8"}));
}

TEST_F(P50XTest, BytesNobodyAskedForAreDroppedInsteadOfRaisingTheEventAgainAndAgain)
{
    // The receive event as the program's dispatcher runs it for P50X.
    vb::SerialControl& com = frmKVL().trfCom;
    int ereignisse = 0;
    com.setOnComm([&] {
        if (com.commEvent() != vb::comEvReceive)
            return;
        // A storm of events ends here, so that the test fails instead of hanging.
        if (++ereignisse > 5)
            return;
        // No further event while IB_Input works; IB_Input has to put the threshold back to 1,
        // which is checked at the end.
        com.setRThreshold(0);
        IB_Input();
    });
    com.injectReceived(QByteArray("\x01\x02\x03", 3));
    // Enough passes of the event loop for a repeated event to show up, had the three bytes stayed
    // in the buffer.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ereignisse, 1);
    EXPECT_EQ(com.inBufferCount(), 0);
    EXPECT_TRUE(verteilt.empty());
    EXPECT_EQ(com.rThreshold(), 1);
}

TEST_F(LinkTest, DeviceLostMidRunGivesTheSendersMessage)
{
    station(1);
    pty.closeMaster();
    sim::runEventsFor(30);
    port.answerMsgBox(vb::vbIgnore);
    // After 96 the 6050 sender does not wait, so the spacing plays no part here.
    G().Befehl_Alt = Chr(96);
    L().Befehl_Out = Chr(96);
    Mae_Out();
    ASSERT_EQ(port.asked().size(), 1u);
    // The low four bits of the style hold the buttons, the higher ones the icon.
    EXPECT_EQ(port.last().style & 0xF, vb::vbAbortRetryIgnore);
}

} // namespace
} // namespace kvl::testing
