/*
 * Runs single passes of the engine's timer handler against a serial port and checks what each pass
 * does with the link. Tests set the station family, the link flags and the due jobs, call takt
 * once per pass, and then read the flags, the queues and the bytes that went out. Covered are the
 * receive threshold, the gate that holds back a poll until the last one is answered, the watchdog
 * for a lost CTS line, and the order in which due jobs are carried out. The job tests rely on row
 * 0 of each table holding the earliest due time.
 */
#include "serial_fixture.h"

#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/services/waits.h"

namespace kvl::engine_test {
namespace {

class LinkStep : public SerialTest {
protected:
    void SetUp() override
    {
        SerialTest::SetUp();
        // The hook just counts, so a test can tell how often a pass let events run.
        drawingHooks().DoEvents = [this] { ++doEvents; };
        frmKVL().trfCom.setRThreshold(2);
    }
    static void takt() { frmKVL_trmTimer1_Timer(); }
    int doEvents = 0;
};

TEST_F(LinkStep, P50XPassEndsAfterThePumpWithThresholdOne)
{
    G().DigSysNr = 4;
    G().IB_Syntax = -1;
    // A station that is not ready leaves the answer flag at 0; a ready one is polled and the flag
    // becomes -1. The expected flag is therefore the same value as bereit.
    for (int16_t bereit : {0, -1}) {
        SCOPED_TRACE(bereit);
        doEvents = 0;
        L().IB_Bereit = bereit;
        L().IB_Antwort_Offen = 0;
        frmKVL().trfCom.setRThreshold(2);
        takt();
        EXPECT_EQ(frmKVL().trfCom.rThreshold(), 1);
        EXPECT_EQ(doEvents, 0);
        EXPECT_TRUE(frmKVL().trmTimer1.enabled());
        EXPECT_EQ(L().IB_Antwort_Offen, bereit);
    }
}

TEST_F(LinkStep, P50XGateStaysOpenWhenThePumpSentNothing)
{
    G().DigSysNr = 5;
    G().IB_Syntax = -1;
    L().IB_Bereit = -1;
    L().IB_Antwort_Offen = 0;
    // No CTS: the poll waits in the queue and nothing awaits an answer.
    ctsSetzen(false);
    takt();
    EXPECT_EQ(L().IB_Antwort_Offen, 0);
    // Cmdstack holds what is still to be sent and IBstack what was sent and awaits its answer.
    // Without CTS the poll stays in the first, and once CTS is back it moves to the second.
    EXPECT_EQ(L().Cmdstack.size(), 1u);
    EXPECT_TRUE(L().IBstack.empty());
    // CTS back: the next pass sends the waiting poll.
    ctsSetzen(true);
    takt();
    EXPECT_EQ(L().IB_Antwort_Offen, -1);
    EXPECT_TRUE(L().Cmdstack.empty());
    EXPECT_EQ(L().IBstack.size(), 1u);
    EXPECT_EQ(pty.read(2, 1000), QByteArray("X\xC8"));
}

TEST_F(LinkStep, OtherFamiliesRestoreTheThresholdAndLetEventsRunOnce)
{
    for (int16_t digSys : {1, 7, 11}) {
        SCOPED_TRACE(digSys);
        doEvents = 0;
        G().DigSysNr = digSys;
        L().Mae_Bereit = -1;
        frmKVL().trmRMZeit.setInterval(0);
        takt();
        EXPECT_EQ(frmKVL().trfCom.rThreshold(), 2);
        EXPECT_EQ(doEvents, 1);
        EXPECT_TRUE(frmKVL().trmTimer1.enabled());
    }
}

TEST_F(LinkStep, PollWaitsForTheFirstAnswerOfTheStation)
{
    G().DigSysNr = 1;
    G().MaxRM_real = 1;
    L().RM_Erhalten = -1;
    L().Mae_Bereit = 0;
    frmKVL().trmRMZeit.setInterval(150);
    takt();
    // Not yet answered since the start: no poll, events run twice (here and
    // at the end).
    EXPECT_EQ(doEvents, 2);
    EXPECT_EQ(frmKVL().trmRMZeit.tag(), QString());
    EXPECT_TRUE(pty.read(1, 100).isEmpty());
}

TEST_F(LinkStep, CtsWatchdogCountsTriesAndReportsTheLostLink)
{
    Glob& g = G();
    g.DigSysNr = 1;
    L().RM_Erhalten = -1;
    frmKVL().trmRMZeit.setInterval(0);
    cts = false;
    // Gives the port time to notice the dropped line before the passes begin.
    sim::runEventsFor(60);
    E().CTS_Ok = 0;
    E().CTS_Verlustzeit = vb::Timer() - 2.5f;
    L().CTS_Zaehler = 0;

    struct Pass {
        int16_t zaehler;
        double uhrVor;     // clock advance during the pass
        bool stromAus;
    };
    // The first two passes just count. The third waits five times 55 ms, 0.275 s in all, and then
    // reports the loss. The fourth neither waits nor reports again, which is why one beep is
    // expected at the end.
    const Pass paesse[] = {{1, 0.0, false}, {2, 0.0, false}, {2, 0.275, true}, {2, 0.0, true}};
    int nr = 0;
    for (const Pass& p : paesse) {
        SCOPED_TRACE(++nr);
        const float vorher = vb::Timer();
        takt();
        EXPECT_EQ(L().CTS_Zaehler, p.zaehler);
        // Five waits of 55 ms each, read on the single-precision clock.
        const double vor = vb::Timer() - vorher;
        EXPECT_GE(vor, p.uhrVor);
        // The upper bound for the waiting pass is 0.275 + 0.055 = 0.33 s, so a sixth wait would
        // fail the test.
        EXPECT_LT(vor, p.uhrVor == 0.0 ? 0.001 : p.uhrVor + 0.055);
        EXPECT_EQ(g.Betriebs_Flags[1], p.stromAus ? -1 : 0);
    }
    EXPECT_EQ(E().CTS_Ok, 0);
    EXPECT_TRUE(frmKVL().slbAblaufMeldung.caption().startsWith(QStringLiteral("Fehler 27: ")));
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Fehler Interface!"));
    EXPECT_EQ(frmKVL().lblHinweis.foreColor(), g.Farb_Tab(0, 4));
    EXPECT_EQ(port.beeps(), 1);
}

TEST_F(LinkStep, CtsComingBackDuringTheTriesEndsTheWatch)
{
    G().DigSysNr = 1;
    L().RM_Erhalten = -1;
    frmKVL().trmRMZeit.setInterval(0);
    cts = false;
    sim::runEventsFor(60);
    E().CTS_Ok = 0;
    E().CTS_Verlustzeit = vb::Timer() - 2.5f;
    L().CTS_Zaehler = 2;
    // No events run between this and the pass, unlike after the line was dropped. With the counter
    // already at 2 the pass goes into its waits, and the returning line is noticed there.
    cts = true;
    takt();
    EXPECT_EQ(E().CTS_Ok, -1);
    EXPECT_EQ(E().CTS_Verlustzeit, 0.0f);
    EXPECT_EQ(L().CTS_Zaehler, 0);
    EXPECT_EQ(G().Betriebs_Flags[1], 0);
}

TEST_F(LinkStep, CtsWatchdogWaitsWhileSomethingIsUnderWay)
{
    G().DigSysNr = 1;
    L().RM_Erhalten = -1;
    frmKVL().trmRMZeit.setInterval(0);
    E().CTS_Ok = 0;
    E().CTS_Verlustzeit = vb::Timer() - 2.5f;
    // An operation under way holds the watchdog back even though the loss is 2.5 s old, an age at
    // which the test above starts counting.
    G().Vorgang_aktiv = -1;
    takt();
    EXPECT_EQ(L().CTS_Zaehler, 0);
    G().Vorgang_aktiv = 0;
    E().CTS_Verlustzeit = vb::Timer() - 1.5f;
    takt();
    EXPECT_EQ(L().CTS_Zaehler, 0);
}

TEST_F(LinkStep, DueLocoJobsGoOutThroughTheLink)
{
    // 6050, loco 3: step 5 forward without light, then F4 on.
    Glob& g = G();
    g.DigSysNr = 1;
    L().RM_Erhalten = -1;
    frmKVL().trmRMZeit.setInterval(0);
    Lok_Satz& lok = g.Lok_Tab(3);
    lok.Definiert = -1;
    lok.Fahrtrichtung = 1;
    lok.AnzFkt = 4;
    const float t = vb::Timer();
    Lok_Auftrag_Satz fahren;
    fahren.Zeit = t;
    fahren.LokNr = 3;
    fahren.Fahrstufe = 5;
    fahren.Fahrtrichtung = 1;
    fahren.Auftragsart = -99;
    Lok_Auftrag_Satz funktion = fahren;
    // Job kind -99 is a plain drive command, while 4 switches function F4. On the wire F4 becomes
    // 48 hex, which is 40 plus 8 for the fourth function bit.
    funktion.Auftragsart = 4;
    g.Lok_Auftrag_Tab(1) = fahren;
    g.Lok_Auftrag_Tab(2) = funktion;
    // The rows are written directly, so row 0 has to be lowered by hand; it tells the pass when
    // the earliest job is due. Once both jobs are done it goes back to EmptyJobTime.
    g.Lok_Auftrag_Tab(0).Zeit = t;
    // Discards earlier output, so that the bytes read below come from this pass alone.
    pty.readAvailable();
    takt();
    // The 6050 function command repeats the drive byte after it.
    EXPECT_EQ(pty.read(6).toHex(' '), QByteArray("05 03 48 03 05 03"));
    EXPECT_EQ(g.Lok_Tab(3).Fahrstufe, 5);
    EXPECT_EQ(g.Lok_Auftrag_Tab(0).Zeit, EmptyJobTime);
}

TEST_F(LinkStep, JobsFallingDueDuringAnAccessorysHoldRunInTheNextPass)
{
    // 6050: accessory 20 holds its coil for 0.2 s. A second switching, a
    // loco job and a contact event all fall due 0.1 s into that hold.
    Glob& g = G();
    g.DigSysNr = 1;
    L().RM_Erhalten = -1;
    frmKVL().trmRMZeit.setInterval(0);
    magnet(20, 6, 0, 2).Schaltdauer = 200;
    magnet(21, 6, 0, 2).Schaltdauer = 200;
    kontakt(9).Sperrzeit = 0;
    Lok_Satz& lok = g.Lok_Tab(3);
    lok.Definiert = -1;
    lok.Fahrtrichtung = 1;
    const float t = vb::Timer();
    const float waehrend = t + 0.1f;
    g.Schaltauftrag_Tab(1) = Schaltauftrag_Satz{t, 20, 3, 0};
    g.Schaltauftrag_Tab(2) = Schaltauftrag_Satz{waehrend, 21, 3, 0};
    // Row 0 is lowered to the earliest time in each table: t here, and the later moment in the
    // loco and contact tables.
    lowerJobRowZero(g.Schaltauftrag_Tab, t);
    Lok_Auftrag_Satz fahren;
    fahren.Zeit = waehrend;
    fahren.LokNr = 3;
    fahren.Fahrstufe = 5;
    fahren.Fahrtrichtung = 1;
    fahren.Auftragsart = -99;
    g.Lok_Auftrag_Tab(1) = fahren;
    lowerJobRowZero(g.Lok_Auftrag_Tab, waehrend);
    g.Zeitauftrag_Tab(1) = Zeitauftrag_Satz{waehrend, 9, 3};
    lowerJobRowZero(g.Zeitauftrag_Tab, waehrend);
    pty.readAvailable();

    takt();
    ASSERT_GT(vb::Timer() - t, 0.2f) << "the hold took its time";
    EXPECT_EQ(pty.readAvailable().toHex(' '), QByteArray("22 14 20")) << "only accessory 20, on and off";
    // A negative time marks a finished row. The three jobs that fell due during the hold keep
    // their rows and times unchanged.
    EXPECT_LT(g.Schaltauftrag_Tab(1).Zeit, 0.0f);
    EXPECT_EQ(g.Schaltauftrag_Tab(2).Zeit, waehrend);
    EXPECT_EQ(g.Lok_Auftrag_Tab(1).Zeit, waehrend);
    EXPECT_EQ(g.Zeitauftrag_Tab(1).Zeit, waehrend);
    EXPECT_EQ(g.Kont_Tab(9).Stat, 2);

    // The second pass starts after the hold, so all three remaining jobs are now due and are
    // carried out.
    takt();
    EXPECT_EQ(g.Mag_Tab(21).Stellung, 3);
    EXPECT_LT(g.Schaltauftrag_Tab(2).Zeit, 0.0f);
    EXPECT_EQ(g.Lok_Tab(3).Fahrstufe, 5);
    EXPECT_EQ(g.Kont_Tab(9).Stat, 3);
}

} // namespace
} // namespace kvl::engine_test
