// The frame senders: buffers to bytes on the wire, the command texts kept
// after each send, the 6050 spacing and the error path.

#include "link_fixture.h"

#include "kvl2001/services/trace_files.h"
#include "platform/vb_clock.h"
#include "platform/win1252.h"

#include <QFile>

namespace kvl::testing {
namespace {

// Writes from index 0 and leaves the rest of the buffer as it was. That does no harm, since the
// low half of the header gives the number of data bytes: 0x52 has two.
void lenz(std::initializer_list<int> bytes)
{
    int i = 0;
    for (int b : bytes)
        G().Lenz_Buf(i++) = static_cast<int16_t>(b);
}

// Clears entries 0 to 10 first, so nothing of the frame before remains; a list may hold eleven
// bytes at most.
void dimax(std::initializer_list<int> bytes)
{
    for (int i = 0; i <= 10; ++i)
        G().Dimax_Buf(i) = 0;
    int i = 0;
    for (int b : bytes)
        G().Dimax_Buf(i++) = static_cast<int16_t>(b);
}

// The last byte is the XOR of those before it: 21 ^ 81 gives A0, and 52 ^ 02 ^ 8B gives DB. Four
// calls yield three frames, as a header without data bytes goes out only when it is 0x80.
TEST_F(LinkTest, XpressNetSenderFramesWithItsXorByte)
{
    station(7);
    L().Befehl_Out = QStringLiteral("alt");
    lenz({0x21, 0x81});
    Lenz_Out();
    lenz({0x80});
    Lenz_Out();           // stop all locos: header alone
    lenz({0x20, 0x33});
    Lenz_Out();           // no data bytes and not 0x80: nothing
    lenz({0x52, 0x02, 0x8B});
    Lenz_Out();
    ASSERT_TRUE(framesArrive(3));
    // Leaves time for a surplus frame, which would make the comparison fail.
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), hexList({"21 81 A0", "80 80", "52 02 8B DB"}));
    EXPECT_EQ(Bytes_Von(L().Befehl_Out), QByteArray("\x52\x02\x8B\xDB"));
    // Befehl_Alt holds the frame sent before, not this one.
    EXPECT_EQ(Bytes_Von(G().Befehl_Alt), QByteArray("\x80\x80"));
}

// The prefix FF FE goes on the wire only; Befehl_Out keeps the frame without it, and the XOR byte
// does not cover it.
TEST_F(LinkTest, LiUsbSendsItsPrefixBeforeEveryFrame)
{
    station(10);
    lenz({0x21, 0x81});
    Lenz_Out();
    ASSERT_TRUE(framesArrive(1));
    EXPECT_EQ(sim->received(), QByteArray("\xFF\xFE\x21\x81\xA0"));
    EXPECT_EQ(Bytes_Von(L().Befehl_Out), QByteArray("\x21\x81\xA0"));
}

// The XOR byte comes second but covers the header and all data: B8 ^ 01 ^ 12 ^ 67 gives CC, the
// zeros changing nothing. With no data it equals the header, as in 10 10.
TEST_F(LinkTest, DimaxSenderPutsTheXorByteAfterTheHeader)
{
    station(11);
    dimax({0x10});
    Dimax_Out();
    dimax({0});
    Dimax_Out();  // header 0: nothing
    dimax({0xB8, 1, 0, 0, 18, 103});
    Dimax_Out();
    ASSERT_TRUE(framesArrive(2));
    sim::runEventsFor(30);
    EXPECT_EQ(sim->hexFrames(), hexList({"10 10", "B8 CC 01 00 00 12 67"}));
    // The size is given because the frame contains zeros.
    EXPECT_EQ(Bytes_Von(L().Befehl_Out), QByteArray("\xB8\xCC\x01\x00\x00\x12\x67", 7));
}

// One value that does not fit a byte stops the whole frame, not just the part behind it. Each
// sender brings up its own box, and Ignore leaves the port open.
TEST_F(LinkTest, ByteAboveTwoFiftyFiveTakesTheErrorPathAndSendsNothing)
{
    station(7);
    lenz({0x52, 300, 0x8B});
    port.answerMsgBox(vb::vbIgnore);
    Lenz_Out();
    dimax({0x4A, 1, 999});
    port.answerMsgBox(vb::vbIgnore);
    Dimax_Out();
    sim::runEventsFor(50);
    EXPECT_TRUE(sim->received().isEmpty());
    ASSERT_EQ(port.asked().size(), 2u);
    EXPECT_EQ(port.asked()[0].style & 0xF, vb::vbAbortRetryIgnore);
    EXPECT_TRUE(frmKVL().trfCom.portOpen());
}

TEST_F(LinkTest, ClosedPortIsNoErrorAndSendsNothing)
{
    station(1, 0, false);
    L().Befehl_Out = Chr(96);
    Mae_Out();
    lenz({0x21, 0x81});
    // Only the type changes; the port stays closed, so the second sender meets the same condition.
    G().DigSysNr = 7;
    Lenz_Out();
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());
    EXPECT_TRUE(port.asked().empty());
}

// P50X commands have to go through the queues. This call sends nothing and names the opcode in its
// message, C8 being 200.
TEST_F(LinkTest, BefehlSendenPicksTheFamilysSenderAndRefusesP50X)
{
    station(5, -1);
    L().Befehl_Out = Chr(0xC8);
    port.answerMsgBox(vb::vbOK);
    Befehl_senden();
    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_EQ(port.last().title, QStringLiteral("IB-Stop"));
    EXPECT_EQ(port.last().prompt, QStringLiteral("false Call for IB 200"));
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(LinkTest, ReceiveDispatchCallsTheParserOfTheFamily)
{
    std::vector<QString> gerufen;
    linkHooks().Lenz_Input = [&] { gerufen.push_back(QStringLiteral("Lenz")); };
    linkHooks().Dimax_Input = [&] { gerufen.push_back(QStringLiteral("Dimax")); };
    station(1, 0, false);
    // A null parser means that no hook may be called for that type.
    const struct {
        int digSys;
        int16_t ib;
        const char* parser;
    } faelle[] = {{3, 0, "Lenz"}, {7, 0, "Lenz"}, {10, 0, "Lenz"}, {11, 0, "Dimax"}, {12, 0, nullptr}};
    for (const auto& f : faelle) {
        gerufen.clear();
        G().DigSysNr = static_cast<int16_t>(f.digSys);
        G().IB_Syntax = f.ib;
        Interf_Input();
        EXPECT_EQ(gerufen, f.parser ? std::vector<QString>{QString::fromLatin1(f.parser)} : std::vector<QString>{})
            << f.digSys;
    }
    // Without a port nothing is dispatched.
    G().DigSysNr = 7;
    // The type is one that has a parser, so only the missing port can stop the dispatch.
    G().ComPortNr = 0;
    gerufen.clear();
    Interf_Input();
    EXPECT_TRUE(gerufen.empty());
}

TEST_F(LinkTest, BytesHolenReadsExactlyAndGivesUpAfterTheTimeOut)
{
    station(5, -1);
    sim->send(QByteArray("\x01\x02\x03", 3));
    // All three bytes must be there before the first read, so that the remaining one is known.
    ASSERT_TRUE(sim::waitUntil([] { return frmKVL().trfCom.inBufferCount() >= 3; }));
    EXPECT_EQ(Bytes_Von(Bytes_holen(2)), QByteArray("\x01\x02", 2));
    // From here on the timeout runs on manual time. Only one of the four bytes asked for is left:
    // it is returned all the same, with status 7 and a message.
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    EXPECT_EQ(Bytes_Von(Bytes_holen(4)), QByteArray("\x03", 1));
    EXPECT_EQ(L().Antwort_Status, 7);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Fehler 26(0): Abfrage RM-Modul COM7/E: 1"));
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);
}

// The 6050 spacing, on a manual clock: a wait shows as the clock moving on.
struct SpacingCase {
    const char* what;
    int previous;        // first byte of the previous command, -1 none
    std::vector<int> command;
    float befehlZeitAgo; // seconds before now
    bool waits;
    bool moves;          // Befehl_Zeit moves on by 55 ms
};

// Each case sends one command through Mae_Out after a chosen previous one and reads from the clock
// whether the sender waited.
class SpacingTest : public LinkTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(SpacingTest, HoldsCommandsAfterLocoAndSolenoidOffBytes)
{
    const SpacingCase c = GetParam();
    station(1);
    vb::ScopedManualClock uhr(QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7)));
    const float jetzt = vb::Timer();
    // Seconds since midnight, as vb::Timer gives them: 13:05:07 is 47107.
    L().Befehl_Zeit = jetzt - c.befehlZeitAgo;
    const float vorher = L().Befehl_Zeit;
    // Mae_Out takes the previous command from Befehl_Alt as it finds it.
    G().Befehl_Alt = c.previous < 0 ? QString() : Chr(c.previous);
    QString befehl;
    for (int b : c.command)
        befehl += Chr(b);
    L().Befehl_Out = befehl;
    Mae_Out();
    const float danach = vb::Timer();
    if (c.waits) {
        // The wait ends 55 ms after Befehl_Zeit, not after the call: sent 10 ms later, a command
        // waits only the remaining 45. Near 47107 a float moves in steps of 1/256 s, about 0.0039,
        // so this tolerance admits no neighbouring value.
        EXPECT_NEAR(danach, vorher + 0.055f, 0.003f) << c.what;
    } else {
        EXPECT_NEAR(danach, jetzt, 0.002f) << c.what;
    }
    // Checked apart from the wait, because the two can differ: with Befehl_Zeit 1000 s back there
    // is nothing to wait for, yet it still moves on by 55 ms.
    EXPECT_NEAR(L().Befehl_Zeit, c.moves ? vorher + 0.055f : vorher, 0.001f) << c.what;
    ASSERT_TRUE(framesArrive(1));
    EXPECT_EQ(sim->received(), Bytes_Von(befehl)) << c.what;
}

// The previous first bytes 25 and 32 make the next command wait, and so does none at all. The byte
// 32 itself goes out at once even after 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpacingTest,
    ::testing::Values(SpacingCase{"after a loco command", 25, {25, 20}, 0.0f, true, true},
                      SpacingCase{"after the solenoid-off byte", 32, {34, 12}, 0.01f, true, true},
                      SpacingCase{"with no command before", -1, {96}, 0.0f, true, true},
                      SpacingCase{"the solenoid-off byte itself", 25, {32}, 0.0f, false, false},
                      SpacingCase{"after an accessory command", 34, {25, 20}, 0.0f, false, false},
                      SpacingCase{"after a function command", 74, {25, 20}, 0.0f, false, false},
                      SpacingCase{"after GO", 96, {25, 20}, 0.0f, false, false},
                      SpacingCase{"after STOP", 97, {25, 20}, 0.0f, false, false},
                      SpacingCase{"Befehl_Zeit long past", 25, {25, 20}, 1000.0f, false, true}));

// The last line of the in/out trace file.
QString letzteTraceZeile(const QTemporaryDir& dir)
{
    QFile f(dir.path() + QStringLiteral("/KVL2001/KVLINOUT.DAT"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> zeilen = f.readAll().split('\n');
    // Searched from the end, since a closing line break leaves an empty last piece; a carriage
    // return left by the split is cut off.
    for (auto it = zeilen.rbegin(); it != zeilen.rend(); ++it)
        if (!it->trimmed().isEmpty())
            return vb::fromWin1252(it->chopped(it->endsWith('\r') ? 1 : 0));
    return {};
}

TEST_F(LinkTest, SendersWriteTheirTraceLinesColumnExact)
{
    station(1);
    vb::ScopedManualClock uhr(QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7)));
    G().TraceInOut = -1;
    TraceInOut_Einschalten();
    // After 96 there is no wait, so the clock stays at 13:05:07 and the trace shows 47107.
    G().Befehl_Alt = Chr(96);
    L().Befehl_Out = ByteText({25, 20});
    Mae_Out();
    EXPECT_EQ(letzteTraceZeile(dataHome), QStringLiteral("Mä-Out: 47107      Cmd:25 ; 20") + QString(39, u' ') +
                                              QStringLiteral("LenOut:2"));
    G().DigSysNr = 7;
    lenz({0x52, 0x02, 0x8B});
    Lenz_Out();
    // The frame in decimal: 82 is hex 52, 139 is 8B, and 219 is the XOR byte DB in its own column.
    EXPECT_EQ(letzteTraceZeile(dataHome), QStringLiteral("Le-Out: 47107      Cmd:82     1:2     2:139") +
                                              QString(26, u' ') + QStringLiteral("10:219 "));
    G().DigSysNr = 11;
    dimax({0x4A, 1, 2});
    Dimax_Out();
    // The XOR of 4A, 1 and 2 is 49, which is 73 in decimal.
    EXPECT_EQ(letzteTraceZeile(dataHome), QStringLiteral("Di-Out: 47107      Cmd:74    D1:1  D2:2  ") +
                                              QString(28, u' ') + QStringLiteral("Xor:73"));
    TraceInOut_Ausschalten();
}

} // namespace
} // namespace kvl::testing
