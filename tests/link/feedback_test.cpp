// The 6050 feedback receiver and the feedback polls of every family.

#include "link_fixture.h"

#include "kvl2001/link/feedback.h"
#include "kvl2001/link/p50x_queues.h"
#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

// The first half feeds 6050 replies of right and wrong length to Mae_Input and checks the module
// images, the status and the state the port is left in. The second half checks what a poll sends,
// or why it stays silent, for the families and for contact or schedule control. Data runs from the
// simulator's module image through the input buffer into BufTrn, while the previous reading moves
// to BufTra. A reading is evaluated through the hook RM_Uebernehmen, which the fixture counts in
// uebernommen. RM_Erhalten and Antwort_Status tell whether a request is still open.
class FeedbackTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        linkHooks().RM_Uebernehmen = [this] { ++uebernommen; };
    }
    // Sends a 6050 request for the real modules with no receive event armed
    // and waits until n bytes of the answer wait.
    void anfragen(int n)
    {
        vb::SerialControl& com = frmKVL().trfCom;
        // Without an event the bytes stay in the buffer until the test calls Mae_Input itself.
        com.setRThreshold(0);
        G().Befehl_Alt = Chr(96);
        // The request is 128 plus the number of real modules: for two modules 130, hex 82.
        L().Befehl_Out = Chr(128 + G().MaxRM_real);
        Mae_Out();
        ASSERT_TRUE(framesArrive(1));
        ASSERT_TRUE(sim::waitUntil([&] { return com.inBufferCount() >= n; })) << com.inBufferCount();
        sim::runEventsFor(20);
    }
    int uebernommen = 0;
};

struct ReplyCase {
    const char* what;
    int digSys;
    int maxRM;
    // A module answers with two bytes, so a complete reply has 2 * real bytes.
    int real;
    sim::Reply6050 reply;
    int waiting;      // bytes waiting when Mae_Input looks
    bool accepted;    // BufTrn is the module image, padded
    // In the table, 0 follows a reply that was taken and 7 one of the wrong length.
    int16_t status;
    bool lengthError;
};

class ReplyTable : public FeedbackTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTable, TakesChecksAndPadsTheReply)
{
    const ReplyCase c = GetParam();
    auto& g = G();
    g.MaxRM = static_cast<int16_t>(c.maxRM);
    g.MaxRM_real = static_cast<int16_t>(c.real);
    station(c.digSys);
    QByteArray image;
    // The bytes count up from 11 hex and are never 0 for the sizes used, so they cannot be
    // mistaken for padding.
    for (int i = 0; i < 2 * c.real; ++i)
        image.append(char(0x11 + i));
    sim->setModuleImage(image);
    sim->setReply6050(c.reply);
    // Without this the reply would count as the first after the start and would not be evaluated.
    L().Mae_Bereit = -1;
    // Marks the answer as outstanding, so both 0 and 7 show up as a change.
    L().Antwort_Status = -1;
    const QByteArray vorher = g.BufTrn;
    anfragen(c.waiting);
    Mae_Input();
    if (c.accepted) {
        // The image is filled up to 2 * maxRM + 1 bytes. With 3 modules set and 2 real ones, 4
        // bytes are followed by (3 - 2) * 2 + 1 = 3 zeros, 7 in all; with equal numbers one zero
        // is added.
        QByteArray soll = image + QByteArray(c.maxRM > c.real ? (c.maxRM - c.real) * 2 + 1 : 1, '\0');
        EXPECT_EQ(g.BufTrn, soll) << c.what;
        EXPECT_EQ(g.BufTra, vorher) << c.what;
        EXPECT_EQ(uebernommen, 1) << c.what;
        EXPECT_EQ(L().RM_Erhalten, -1) << c.what;
    } else {
        EXPECT_EQ(g.BufTrn, vorher) << c.what;
        EXPECT_EQ(uebernommen, 0) << c.what;
    }
    EXPECT_EQ(L().Antwort_Status, c.status) << c.what;
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption() == QStringLiteral("Fehler 26(0): Abfrage RM-Modul COM7(LEN)"),
              c.lengthError)
        << c.what << " " << frmKVL().slbAblaufMeldung.caption().toStdString();
    // A rejected reply must be emptied from the buffer too, or its remains would be read as the
    // start of the next one.
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0) << c.what;
    // anfragen had set the threshold to 0, so this shows that Mae_Input arms the receive event
    // again for a full reply.
    EXPECT_EQ(frmKVL().trfCom.rThreshold(), 2 * c.real) << c.what;
    EXPECT_TRUE(frmKVL().trmTimer1.enabled()) << c.what;
}

// With two real modules 4 bytes are due. Three are an error unless the rest still comes, and six
// are refused on type 4 while type 5 takes the first four.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTable,
    ::testing::Values(ReplyCase{"complete", 1, 3, 2, sim::Reply6050::Complete, 4, true, 0, false},
                      ReplyCase{"31 real of 40", 1, 40, 31, sim::Reply6050::Complete, 62, true, 0, false},
                      ReplyCase{"short", 1, 3, 2, sim::Reply6050::Short, 3, false, 7, true},
                      ReplyCase{"completed late", 2, 3, 2, sim::Reply6050::Late, 3, true, 0, false},
                      ReplyCase{"surplus on type 4", 4, 3, 2, sim::Reply6050::Surplus, 6, false, 7, true},
                      ReplyCase{"surplus on type 5", 5, 3, 2, sim::Reply6050::Surplus, 6, true, 0, false}));

TEST_F(FeedbackTest, UnchangedReplyShiftsTheImagesWithoutEvaluating)
{
    auto& g = G();
    g.MaxRM = 2;
    g.MaxRM_real = 2;
    station(1);
    sim->setModuleImage(QByteArray("\x01\x02\x03\x04", 4));
    L().Mae_Bereit = -1;
    anfragen(4);
    Mae_Input();
    // Without clearing, the frame of the first request would satisfy the wait inside the second
    // anfragen.
    sim->clear();
    g.BufRM = QByteArray("\x0F\x00\x00\x00\x00", 5);
    anfragen(4);
    Mae_Input();
    // Still 1: the second reply equals the first, so it moves the images but does not call the
    // hook again.
    EXPECT_EQ(uebernommen, 1);
    EXPECT_EQ(g.BufTra, g.BufTrn);
    EXPECT_EQ(g.BufRMa, g.BufRM);
}

// Mae_Bereit is not set beforehand. The reply sets it and is read out of the buffer, but its
// contents are not used.
TEST_F(FeedbackTest, FirstReplyAfterStartOnlyMarksTheLinkAnswering)
{
    G().MaxRM_real = 2;
    station(1);
    anfragen(4);
    Mae_Input();
    EXPECT_EQ(L().Mae_Bereit, -1);
    EXPECT_EQ(uebernommen, 0);
    EXPECT_EQ(frmKVL().trfCom.inBufferCount(), 0);
}

TEST_F(FeedbackTest, NextReplyClearsALinkMessage)
{
    auto& g = G();
    station(1);
    L().Mae_Bereit = -1;
    frmKVL().slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 4));
    frmKVL().slbAblaufMeldung.setCaption(QStringLiteral("Fehler"));
    Mae_Input();  // nothing waits: only the line, threshold and timers
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QString());
    EXPECT_EQ(frmKVL().slbAblaufMeldung.foreColor(), g.Farb_Tab(0, 1));
}

TEST_F(FeedbackTest, ReplyThroughTheReceiveEventIsTakenOnce)
{
    auto& g = G();
    g.MaxRM_real = 2;
    station(1);
    sim->setModuleImage(QByteArray("\x05\x06\x07\x08", 4));
    L().Mae_Bereit = -1;
    // The poll sends only when the previous request has been answered.
    L().RM_Erhalten = -1;
    frmKVL().trfCom.setRThreshold(4);
    RM_Abfrage2();
    ASSERT_TRUE(sim::waitUntil([&] { return uebernommen == 1; }));
    // Keeps events running, so a second evaluation of the same reply would be noticed.
    sim::runEventsFor(50);
    EXPECT_EQ(uebernommen, 1);
    EXPECT_EQ(sim->hexFrames(), hexList({"82"}));
    EXPECT_EQ(g.BufTrn.left(4), QByteArray("\x05\x06\x07\x08", 4));
}

// ---- Polls ----

TEST_F(FeedbackTest, SixtyFiftyPollWithARequestOpenDependsOnTheControl)
{
    auto& g = G();
    g.MaxRM_real = 2;
    station(1);
    // The station gives no answer, so the request sent later stays open.
    sim->setReply6050(sim::Reply6050::None);
    L().Mae_Bereit = -1;
    L().RM_Erhalten = 0;
    RM_Abfrage2();  // contact control: no second request
    sim::runEventsFor(80);
    EXPECT_TRUE(sim->received().isEmpty());

    // Schedule control restarts the interface first, then asks.
    g.Fpl_Betrieb = 1;
    g.Fpl_Aktiv = -1;
    RM_Abfragen();
    ASSERT_TRUE(framesArrive(4));
    // Three 60 bytes restart the interface before the request 82 goes out.
    EXPECT_EQ(sim->hexFrames(), hexList({"60", "60", "60", "82"}));
    EXPECT_EQ(L().RM_Erhalten, 0);
    EXPECT_EQ(L().Antwort_Status, -1);
}

TEST_F(FeedbackTest, ScheduleControlPollsOnlyWhileASchedulesRuns)
{
    auto& g = G();
    station(1);
    g.Fpl_Betrieb = 1;
    g.Fpl_Aktiv = 0;
    // An answered request would allow the poll, so the silence comes from Fpl_Aktiv being 0.
    L().RM_Erhalten = -1;
    RM_Abfragen();
    sim::runEventsFor(50);
    EXPECT_TRUE(sim->received().isEmpty());
}

// A group holds eight contacts: contact 30 gives (30 - 1) / 8 = 3 and contact 41 gives 5, sent as
// address bytes 03 and 05. A group takes two requests, 80 and 81, and the last byte is the XOR of
// the others.
TEST_F(FeedbackTest, XpressNetAsksOnlyGroupsWithPlacedContacts)
{
    auto& g = G();
    g.Max_KontNr = 64;
    g.Kont_Tab(30).Art = 3;  // group 4
    g.Kont_Tab(41).Art = 4;  // group 6
    station(7);
    vb::SerialControl& com = frmKVL().trfCom;
    com.setRThreshold(2);
    // The receiver's stand-in: every answer ends the wait.
    linkHooks().Lenz_Input = [&com] {
        com.setInputLen(0);
        com.input();
        L().Antwort_Status = 0;
    };
    RM_Abfrage2();
    EXPECT_EQ(sim->hexFrames(), hexList({"42 03 80 C1", "42 03 81 C0", "42 05 80 C7", "42 05 81 C6"}));
    EXPECT_EQ(L().Lenz_RM_Gelesen, -1);
    // Schedule control does not ask again once contact control read all.
    sim->clear();
    g.Fpl_Aktiv = -1;
    RM_Abfrage1();
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(FeedbackTest, XpressNetAnswerIsAwaitedAtMostSixTimesFiftyMilliseconds)
{
    auto& g = G();
    g.Kont_Tab(30).Art = 3;
    station(7);
    // Keeps the station from answering, so both requests run through their full wait.
    sim->setXpressNetVersion(0);
    vb::ScopedManualClock uhr(kurzNachMitternacht());
    Sendezeiten zeiten(*uhr, *sim);
    const float start = vb::Timer();
    RM_Abfrage2();
    const double ms = (vb::Timer() - start) * 1000.0;
    EXPECT_EQ(sim->hexFrames(), hexList({"42 03 80 C1", "42 03 81 C0"}));
    EXPECT_GE(zeiten.gapMs(0, 1), 300.0 - gapSlackMs);
    // Two requests of 6 * 50 ms each make 600 ms.
    EXPECT_GE(ms, 600.0 - gapSlackMs);
    EXPECT_EQ(L().Antwort_Status, -1);
}

TEST_F(FeedbackTest, P50XPollFilesOneXEventUnderScheduleControl)
{
    auto& g = G();
    station(5, -1);
    g.Fpl_Betrieb = 1;
    g.Fpl_Aktiv = -1;
    L().RM_Erhalten = -1;
    RM_Abfragen();
    ASSERT_EQ(L().Cmdstack.size(), 1u);
    // The poll is queued as one byte, 200 or C8 hex, instead of being sent at once.
    EXPECT_EQ(L().Cmdstack.front(), Chr(200));
    g.Fpl_Betrieb = 0;
    RM_Abfragen();
    // Outside schedule control the poll adds nothing to the queue.
    EXPECT_EQ(L().Cmdstack.size(), 1u);
}

TEST_F(FeedbackTest, NoPortGivesAnAllZeroReading)
{
    auto& g = G();
    station(1, 0, false);
    g.ComPortNr = 0;
    g.MaxRM = 2;
    RM_Abfrage2();
    // Two modules give 2 * 2 + 1 = 5 bytes, and the zeros are evaluated like a real reading.
    EXPECT_EQ(g.BufTrn, QByteArray(5, '\0'));
    EXPECT_EQ(uebernommen, 1);
}

TEST_F(FeedbackTest, ClosedPortAndPowerOffAreReported)
{
    auto& g = G();
    station(1, 0, false);
    RM_Abfrage2();
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Fehler 26(0): Abfrage RM-Modul COM7(O)"));
    frmKVL().trfCom.setPortOpen(true);
    // With the port open, the power flag alone must stop the poll; its message replaces the one
    // about the closed port.
    g.Betriebs_Flags[1] = -1;
    RM_Abfrage2();
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Fehler 27: Interface inaktiv - KURZSCHLUSS?"));
    sim::runEventsFor(30);
    EXPECT_TRUE(sim->received().isEmpty());
}

TEST_F(FeedbackTest, ContactControlClearsSensorsAndReleasedContactsBeforeThePoll)
{
    auto& g = G();
    station(1);
    L().RM_Erhalten = 0;  // keeps the poll from sending
    g.BufRM = QByteArray("\xFF\x00\x00", 3);
    g.Kont_Tab(1).KontArt = 4;  // occupancy sensor
    g.Kont_Tab(2).KontArt = 1;  // reed, frees itself, time passed
    g.Kont_Tab(2).AutoFrei = -1;
    g.Kont_Tab(2).SperrEnde = vb::Timer() - 1.0f;
    g.Kont_Tab(3).KontArt = 1;  // reed, no self-release
    RM_Abfrage2();
    // Contact k is bit k - 1, counted from the first byte's high bit.
    EXPECT_EQ(uint8_t(g.BufRM[0]), 0x3F);
    EXPECT_EQ(g.BufRMa, g.BufRM);
}

} // namespace
} // namespace kvl::testing
