// The interpreter: requests, round robin, the trace file with its records,
// waits that end on the clock, on contacts, on the model clock and on the
// operator, the message panel, and the error handler's answers.

#include "schedule_fixture.h"

#include "kvl2001/engine/contact_activities.h"

namespace kvl::schedule_test {

// Runs small schedules through the interpreter and compares the trace records, markers and
// captions they leave behind. Some tests put a request into Fpl_StartStop and let ablauf() do the
// whole run. Others call starten(), step with single Fpl_Durchlauf() passes to look at the state
// in between, finish with laufen() and close with Fpl_Ablauf_Ende(false) before they read the
// records. State is shared through G(), FL() and the forms, so a request, a clock value or a
// replaced Warten or Pumpe hook must be set before the pass that is to meet it.
class InterpreterTest : public ScheduleTest {
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        // With 0 the records of every slot reach the trace, which the exact lists below rely on; a
        // slot number limits the trace to that slot.
        G().Trace_FplNr = 0;
    }
};

TEST_F(InterpreterTest, FlowCommandsWriteTheTrace)
{
    fahrplan({QStringLiteral("* Start"), QStringLiteral("V, 2"), QStringLiteral("W, 0"), QStringLiteral("D, 1, 5"),
              QStringLiteral("E, W"), QStringLiteral("R, UP1"), QStringLiteral("F, V, 2"),
              QStringLiteral("/, I, Wert &SETVAR&"), QStringLiteral("F, D, 1, >9"), QStringLiteral("D, 2, 7"),
              QStringLiteral("G, ENDE"), QStringLiteral("D, 3, 1"), QStringLiteral("!ENDE"), QStringLiteral("Q, A, 3, 7"),
              QStringLiteral("Q, V, 3"), QStringLiteral("M, 30, G"), QStringLiteral("E"), QStringLiteral("U, UP1"),
              QStringLiteral("D, 4, 4"), QStringLiteral("E, U")});
    G().Fpl_StartStop(1) = 1;
    ablauf();

    EXPECT_EQ(saetze(), (QStringList{
        satz("[1:1]", "* Start"),
        satz("[1:2]", "Setze die SET-Variable[] ==> 2"),
        satz("[1:3]", "Wiederhole SETVar mal <2>"),
        satz("[1:4]", "Definiere Marker Nr. 1 mit Wert  5 (0==>5)"),
        satz("[1:5]", "Ende Wiederhole <1. mal>"),
        satz("[1:4]", "Definiere Marker Nr. 1 mit Wert  5 (5==>5)"),
        satz("[1:5]", "Ende Wiederhole <2. mal>"),
        satz("[1:6]", "Rufe UP: UP1  <ZNr.=18>"),
        satz("[1:18]", "Unterprogramm UP1"),
        satz("[1:19]", "Definiere Marker Nr. 4 mit Wert  4 (0==>4)"),
        satz("[1:20]", "Ende Unterprogramm"),
        satz("[1:7]", "Falls SET-Variable = 2, dann:  (ist: 2)"),
        satz("[1:8]", "INFO: Wert &SETVAR&"),
        satz("[1:9]", "Falls Wert von Marker-Nr. 1 > 9, (ist: 5) , dann:"),
        satz("[1:9]", "unausgeführt: D, 2, 7", true),
        satz("[1:11]", "Gehe zu ENDE  <ZNr.=13>"),
        satz("[1:13]", "!ENDE"),
        satz("[1:14]", "Queue-Nr. 3 Feldanfang auf Wert 7"),
        satz("[1:15]", "Queue-Nr. 3 Wert akt. Feld => SET-Variable (SetVar= 7)"),
        satz("[1:16]", "Magnet-Nr. 30 = GRÜN/GERADE stellen"),
        satz("[1:16]", "* Definition (30) nicht vorhanden, unausgeführter Befehl"),
        satz("[1:17]", "Ende Fahrplan-Nr.1"),
    }));
    const QStringList alles = trace();
    // The checks below index up to alles[7], so a shorter trace has to stop the test here.
    ASSERT_GE(alles.size(), 8);
    EXPECT_EQ(alles[0], QStringLiteral("***** System=1 Baud=2400 RS232=0  Windows-Version=501 *****"));
    EXPECT_TRUE(alles[1].startsWith(QStringLiteral("Now=")));
    EXPECT_EQ(alles[1].mid(29), QStringLiteral("***** Start TRACE ") + G().VersionText + QStringLiteral(" *****"));
    // The version text passes column 64: the model time stands there on the next line.
    EXPECT_EQ(alles[2], QString(63, u' ') + QStringLiteral("Modellzeit: 00:00"));
    EXPECT_EQ(alles[3], Txt().Anmerkungen_in_akt_Wert_in);
    EXPECT_EQ(alles[4], QString(alles[3].size(), u'-'));
    EXPECT_EQ(alles[5], QString());
    EXPECT_EQ(alles[alles.size() - 2], QString());
    EXPECT_EQ(alles.last().mid(29), QStringLiteral("***** End of TRACE *****          Modellzeit: 00:00"));
    EXPECT_EQ(alles[7].mid(71).trimmed(), QStringLiteral("43200"));

    const Glob& g = G();
    EXPECT_EQ(g.Marker_Tab(1), 5);
    EXPECT_EQ(g.Marker_Tab(2), 0);
    EXPECT_EQ(g.Marker_Tab(3), 0);
    EXPECT_EQ(g.Marker_Tab(4), 4);
    EXPECT_EQ(frmKVL().lblMagnBez.caption(), QStringLiteral("INFO(1):  Wert 2"));
    EXPECT_EQ(g.Fpl_SetVar(1), 7);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral(" 1: Ende Fahrplan-Nr.1"));
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Beendet);
    EXPECT_EQ(g.Fpl_Aktiv, 0);
    EXPECT_EQ(FL().Fpl_AktZeile[1], 0);

    // A second run continues the same file.
    const int vorher = trace().size();
    ablauf();
    const QStringList weiter = trace();
    ASSERT_GT(weiter.size(), vorher + 1);
    EXPECT_TRUE(weiter[vorher].startsWith(QStringLiteral("***** System=")));
    EXPECT_EQ(weiter[vorher + 1].mid(29, 29), QStringLiteral("***** Fortsetzung TRACE *****"));
}

// A pass serves one slot and then moves on to the other. A remark is recorded and the pass goes on
// to the next line, so "* a" and "D, 1, 1" both come before the first record of slot 2.
TEST_F(InterpreterTest, TwoSlotsTakeTurnsAndRemarksCostNoVisit)
{
    fahrplan({QStringLiteral("* a"), QStringLiteral("D, 1, 1"), QStringLiteral("* b"), QStringLiteral("D, 1, 2"),
              QStringLiteral("E")}, 1, QStringLiteral("EINS.SFP"));
    fahrplan({QStringLiteral("D, 2, 1"), QStringLiteral("D, 2, 2"), QStringLiteral("E")}, 2,
             QStringLiteral("ZWEI.SFP"));
    ASSERT_TRUE(starten({1, 2}));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral(" Aktive Fahrpläne= 1; 2"));
    laufen();
    Fpl_Ablauf_Ende(false);
    EXPECT_EQ(saetze(), (QStringList{
        satz("[1:1]", "* a"), satz("[1:2]", "Definiere Marker Nr. 1 mit Wert  1 (0==>1)"),
        satz("[2:1]", "Definiere Marker Nr. 2 mit Wert  1 (0==>1)"),
        satz("[1:3]", "* b"), satz("[1:4]", "Definiere Marker Nr. 1 mit Wert  2 (1==>2)"),
        satz("[2:2]", "Definiere Marker Nr. 2 mit Wert  2 (1==>2)"),
        satz("[1:5]", "Ende Fahrplan-Nr.1"), satz("[2:3]", "Ende Fahrplan-Nr.2"),
    }));
}

// Covers the request values: 1 starts a slot, 2 ends it and 3 unloads it. Slot 2 is loaded but has
// no name, so its start request only sets it to ended. Slot 3 becomes empty, and slot 1 is what
// makes Fpl_Ablauf_Start() return true.
TEST_F(InterpreterTest, RequestsStartEndAndUnload)
{
    fahrplan({QStringLiteral("D, 1, 1")}, 1);
    G().Fpl_Namen(2).clear();
    G().Fpl_Tab(2).Status = FplStatus_Geladen;
    G().Fpl_StartStop(2) = 1; // blank name: ended, not counted
    G().Fpl_StartStop(3) = 3;
    G().Fpl_StartStop(1) = 2;
    ASSERT_TRUE(Fpl_Ablauf_Start()); // the end request counts its slot
    EXPECT_EQ(G().Fpl_Tab(2).Status, FplStatus_Beendet);
    EXPECT_EQ(G().Fpl_Tab(3).Status, FplStatus_Leer);
    laufen();
    EXPECT_EQ(G().Fpl_Aktiv, 0);
    Fpl_Ablauf_Ende(false);

    // A slot without lines past its end: the two empty lines are "not
    // executed", then the slot ends.
    G().Fpl_StartStop.redim(G().AnzFpl);
    G().Fpl_StartStop(1) = 1;
    ablauf();
    const QStringList s = saetze();
    // The list also holds records of the first part, so only its last two entries are compared.
    ASSERT_GE(s.size(), 3);
    EXPECT_EQ(s[s.size() - 2], satz("[1:2]", "(unausgeführt)"));
    EXPECT_EQ(s.last(), satz("[1:3]", "(unausgeführt)"));
}

// Delays are given in tenths of a second, so 30 means 3.0 s. The clock starts one second before
// midnight and falls back to 0 at 86400, so the end is due at 86399 + 3 - 86400 = 2.0. A plain
// comparison with start + 3 would never be met.
TEST_F(InterpreterTest, DelayEndsOnTimeAlsoOverMidnight)
{
    uhr->setTimer(86399.0);
    fahrplan({QStringLiteral("Z, 30"), QStringLiteral("D, 1, 1"), QStringLiteral("E")});
    G().Fpl_StartStop(1) = 1;
    ablauf();
    EXPECT_NEAR(vb::Timer(), 2.0, 0.06);
    EXPECT_EQ(G().Marker_Tab(1), 1);
    const QStringList s = saetze();
    EXPECT_EQ(s[0], satz("[1:1]", "Zeitverzögerung: 3,0 Sek."));
    EXPECT_EQ(s[1], satz("[1:1]", "Ende: Zeitverzögerung: 3,0 Sek.", true));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral(" 1: Ende Fahrplan-Nr.1"));
}

// Each first line is a wait that cannot end by itself here: the clock is frozen, the model time
// stays at 6 o'clock, and nothing changes the contact or the route. Marker 1 can therefore become
// 1 only through the operator's answer.
TEST_F(InterpreterTest, WaitsEndWhenTheOperatorAsks)
{
    kontakt(5);
    G().Uhr_Stunden = 6;
    FL().Warten = [](float) {}; // time stands still
    FSt_Satz& route = G().FSt_Kopf(5);
    route.Definiert = -1;
    route.FStNr = 5;
    const QStringList zeilen[] = {
        {QStringLiteral("Z, 999"), QStringLiteral("D, 1, 1")},
        {QStringLiteral("K, 5, B"), QStringLiteral("D, 1, 1")},
        {QStringLiteral("T, 7, 0"), QStringLiteral("D, 1, 1")},
        {QStringLiteral("X, 5, W, R"), QStringLiteral("D, 1, 1")},
        {QStringLiteral("/, M, Halt"), QStringLiteral("D, 1, 1")},
    };
    for (const QStringList& z : zeilen) {
        SCOPED_TRACE(z[0].toStdString());
        G().Marker_Tab(1) = 0;
        fahrplan(z);
        ASSERT_TRUE(starten({1}));
        for (int i = 0; i < 5; ++i)
            Fpl_Durchlauf();
        // While a wait holds, LaufZeile stays one before the waiting line, so that the next pass
        // comes to the same line again.
        EXPECT_EQ(G().Fpl_Tab(1).LaufZeile, G().Fpl_Tab(1).ErsteZeile - 1);
        // A message is answered through the panel's tag, the other waits through Fpl_Wartet. Both
        // must be used up afterwards, or the next wait of the slot would end at once.
        if (z[0].startsWith(u'/'))
            frmAbl().sevFplMsg.setTag(QStringLiteral("1")); // the panel's OK
        else
            G().Fpl_Wartet(1) = -1;
        laufen();
        Fpl_Ablauf_Ende(false);
        EXPECT_EQ(G().Marker_Tab(1), 1);
        EXPECT_EQ(G().Fpl_Wartet(1), 0);
        EXPECT_EQ(G().Fpl_Tab(1).WarteZeile, 0);
    }
    EXPECT_EQ(G().FSt_Kopf(5).Aktiv, -1); // the ended wait still set its route
}

// The two K lines form one condition: contact 5 occupied and contact 6 free at the same time. Stat
// 3 stands for occupied and 2 for free. AutoFrei on contact 5 makes the met condition release it.
TEST_F(InterpreterTest, ContactChainAndModelClockWaits)
{
    kontakt(5, 1).AutoFrei = -1;
    kontakt(6);
    G().Uhr_Stunden = 6;
    G().Uhr_Minuten = 55;
    fahrplan({QStringLiteral("K, 5, B, AND"), QStringLiteral("K, 6, F"), QStringLiteral("T, 7, 5"),
              QStringLiteral("D, 1, 1"), QStringLiteral("E")});
    ASSERT_TRUE(starten({1}));
    for (int i = 0; i < 3; ++i)
        Fpl_Durchlauf();
    EXPECT_EQ(G().Fpl_Tab(1).WarteZeile, 1);
    G().Kont_Tab(6).Stat = 3;
    G().Kont_Tab(5).Stat = 3;
    Fpl_Durchlauf();
    EXPECT_EQ(G().Fpl_Tab(1).WarteZeile, 1); // 6 is not free
    G().Kont_Tab(6).Stat = 2;
    Fpl_Durchlauf();
    EXPECT_EQ(G().Kont_Tab(5).Stat, -2); // freed after use
    EXPECT_EQ(G().Fpl_Tab(1).WarteZeile, 0);
    for (int i = 0; i < 3; ++i)
        Fpl_Durchlauf();
    // The model clock still shows 06:55, so the T line for 07:05 has to hold through these passes.
    EXPECT_EQ(G().Marker_Tab(1), 0);
    G().Uhr_Stunden = 7;
    G().Uhr_Minuten = 5;
    laufen();
    Fpl_Ablauf_Ende(false);
    EXPECT_EQ(G().Marker_Tab(1), 1);
    EXPECT_EQ(saetze(), (QStringList{
        satz("[1:1]", "Kontakt-Nr. 5 BELEGT UND Kontakt-Nr. 6 FREI abwarten"),
        satz("[1:2]", "Ende: Status Kontakt(e) abwarten", true),
        satz("[1:3]", "Modellzeit 07:05 Uhr abwarten war: 06:55)"),
        satz("[1:3]", "Ende: Modellzeit 07:05 Uhr abwarten (ist: 07:05)", true),
        satz("[1:4]", "Definiere Marker Nr. 1 mit Wert  1 (0==>1)"),
        satz("[1:5]", "Ende Fahrplan-Nr.1"),
    }));
}

// Both slots want the one message panel. Slot 1 gets it first, and slot 2 has to wait until that
// message is answered. An answer may be taken only by the slot whose message is showing, or slot 2
// would run on without its text ever being seen.
TEST_F(InterpreterTest, MessagePanelAnswerBelongsToItsSlot)
{
    G().Fpl_SetVar(1) = 12;
    fahrplan({QStringLiteral("/, M, Eins &setvar&"), QStringLiteral("D, 1, 1"), QStringLiteral("E")}, 1,
             QStringLiteral("A.SFP"));
    fahrplan({QStringLiteral("/, M, Zwei"), QStringLiteral("D, 2, 1"), QStringLiteral("E")}, 2, QStringLiteral("B.SFP"));
    ASSERT_TRUE(starten({1, 2}));
    FrmAbl& a = frmAbl();
    const auto ok = [&] { a.sevFplMsg.setTag(QStringLiteral("1")); }; // the panel's OK
    for (int i = 0; i < 5; ++i)
        Fpl_Durchlauf();
    // Passes alternate 1, 2, 1, 2, 1, so the fifth ends on slot 1 and the next one belongs to slot
    // 2.
    EXPECT_EQ(FL().Fpl_AktNr, 1);
    EXPECT_TRUE(a.picFplMsg.visible());
    EXPECT_EQ(a.lblTitel.caption(), QStringLiteral("MELDUNG Fahrplan-Nr. 1"));
    EXPECT_EQ(a.lblFplMsg.caption(), QStringLiteral(" Eins 12"));
    ok();
    Fpl_Durchlauf(); // slot 2: not its message
    EXPECT_EQ(a.sevFplMsg.tag(), QStringLiteral("1"));
    Fpl_Durchlauf(); // slot 1 takes the answer
    EXPECT_EQ(a.sevFplMsg.tag(), QStringLiteral("0"));
    EXPECT_FALSE(a.picFplMsg.visible());
    Fpl_Durchlauf(); // slot 2 shows its own
    EXPECT_EQ(a.lblTitel.caption(), QStringLiteral("MELDUNG Fahrplan-Nr. 2"));
    EXPECT_EQ(G().Marker_Tab(2), 0);
    ok();
    laufen();
    Fpl_Ablauf_Ende(false);
    EXPECT_EQ(G().Marker_Tab(1), 1);
    EXPECT_EQ(G().Marker_Tab(2), 1);
    EXPECT_FALSE(a.picFplMsg.visible());
    const QStringList s = saetze();
    // The wait is visited many times, but its opening record may be written only once.
    EXPECT_EQ(s.count(satz("[1:1]", "Meldung bitte beantworten!")), 1);
    EXPECT_EQ(s.count(satz("[2:1]", "Meldung bitte beantworten!")), 1);
    EXPECT_EQ(s.count(satz("[1:1]", "Meldung beantwortet!")), 1);
}

// Retry runs the failing line again and meets the same error, hence two boxes. Ignore goes on with
// the next line, so marker 1 is set. Abort ends the whole run before that line and leaves the
// schedule controls enabled.
TEST_F(InterpreterTest, RunTimeErrorAnsweredRetryIgnoreAbort)
{
    // A SET variable of -1 names no contact: error 9 in the B line.
    G().Fpl_SetVar(1) = -1;
    fahrplan({QStringLiteral("B, 0, F"), QStringLiteral("D, 1, 1"), QStringLiteral("E")});
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbIgnore);
    G().Fpl_StartStop(1) = 1;
    ablauf();
    EXPECT_EQ(port.asked().size(), 2u);
    EXPECT_TRUE(port.last().prompt.endsWith(QStringLiteral("AblaufFahrplan"))) << port.last().prompt.toStdString();
    EXPECT_EQ(port.last().style & vb::msgBoxButtonMask, vb::vbAbortRetryIgnore);
    EXPECT_EQ(G().Marker_Tab(1), 1);

    G().Marker_Tab(1) = 0;
    port.answerMsgBox(vb::vbAbort);
    ablauf();
    EXPECT_EQ(G().Marker_Tab(1), 0);
    EXPECT_EQ(G().Fpl_Aktiv, 0);
    EXPECT_TRUE(frmKVL().picFpl.enabled());
}

// A disabled picNothalt keeps the pass inside its waiting loop. The third call of Warten enables
// it again, and the same pass then still runs its line, so marker 1 is already set when the pass
// returns.
TEST_F(InterpreterTest, HaltHoldsEverySlot)
{
    fahrplan({QStringLiteral("D, 1, 1"), QStringLiteral("E")});
    ASSERT_TRUE(starten({1}));
    frmKVL().picNothalt.setEnabled(false);
    int wartezeit = 0;
    FL().Warten = [&](float) {
        if (++wartezeit == 3)
            frmKVL().picNothalt.setEnabled(true);
    };
    Fpl_Durchlauf();
    EXPECT_EQ(wartezeit, 3);
    EXPECT_EQ(G().Marker_Tab(1), 1);
    laufen();
    Fpl_Ablauf_Ende(false);
}

} // namespace kvl::schedule_test

namespace kvl::schedule_test {

TEST_F(InterpreterTest, NestedCallTakesOverAndEndsTheOuterLoop)
{
    fahrplan({QStringLiteral("D, 1, 1"), QStringLiteral("Z, 10"), QStringLiteral("D, 2, 1"), QStringLiteral("E")});
    bool gedrueckt = false;
    int innen = 0;
    FL().Pumpe = [&] {
        if (gedrueckt)
            return;
        // Set before the nested call, because the inner loop pumps too and would otherwise start a
        // further run each time.
        gedrueckt = true;
        // The schedule button pressed while the loop runs: running slots are
        // held, no new request, and the interpreter is called again.
        Glob& g = G();
        g.Fpl_Aktiv = 0;
        for (int i = 1; i <= g.AnzFpl; ++i)
            if (g.Fpl_Tab(i).Status == FplStatus_Laeuft)
                g.Fpl_Tab(i).Status = FplStatus_Angehalten;
        g.Fpl_StartStop.redim(g.AnzFpl);
        ablauf();
        innen = G().Fpl_Tab(1).Status;
    };
    G().Fpl_StartStop(1) = 1;
    // Returns after the inner run has finished the slot; with Fpl_Aktiv at 0 the outer loop has
    // nothing left to do and must not run the lines a second time.
    ablauf();
    EXPECT_TRUE(gedrueckt);
    EXPECT_EQ(innen, FplStatus_Beendet);
    EXPECT_EQ(G().Marker_Tab(1), 1);
    EXPECT_EQ(G().Marker_Tab(2), 1);
    EXPECT_EQ(G().Fpl_Aktiv, 0);
    EXPECT_EQ(FL().Fpl_AktZeile[1], 0);
    // The inner call continued the held slot in its delay and wrote one trace.
    const QStringList s = saetze();
    EXPECT_EQ(s.count(satz("[1:2]", "Zeitverzögerung: 1,0 Sek.")), 1);
    EXPECT_EQ(s.count(satz("[1:3]", "Definiere Marker Nr. 2 mit Wert  1 (0==>1)")), 1);
}

} // namespace kvl::schedule_test

namespace kvl::schedule_test {

TEST_F(InterpreterTest, CtsWatchdogReportsALineHeldLow)
{
    fahrplan({QStringLiteral("D, 1, 1"), QStringLiteral("D, 1, 2"), QStringLiteral("D, 1, 3"), QStringLiteral("E")});
    Glob& g = G();
    g.DigSysNr = 1;
    g.ComPortNr = 7;
    g.ComName = QStringLiteral("COM7");
    ASSERT_TRUE(starten({1}));
    // CTS went low 3 s ago; the time-out of 5000 ms allows 2 s.
    E().CTS_Ok = 0;
    E().CTS_Verlustzeit = vb::Timer() - 3.0f;
    Fpl_Durchlauf();
    Fpl_Durchlauf();
    EXPECT_EQ(g.Kurzschluss_Zahl, 0); // the first two passes only count
    Fpl_Durchlauf();
    EXPECT_EQ(g.Kurzschluss_Zahl, 1);
    EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("Fehler Interface!"));
    EXPECT_EQ(frmKVL().lblHinweis.foreColor(), g.Farb_Tab(0, 4));
    EXPECT_EQ(port.beeps(), 1);
    // Three passes ran the three D lines, one each.
    EXPECT_EQ(g.Marker_Tab(1), 3); // the line ran all the same

    // While a dialog or file action is open the watchdog keeps still.
    g.Kurzschluss_Zahl = 0;
    g.Vorgang_aktiv = -1;
    E().CTS_Verlustzeit = vb::Timer() - 3.0f;
    // Well past the passes that only count, so Vorgang_aktiv alone is what keeps the report back.
    L().CTS_Zaehler = 5;
    Fpl_Durchlauf();
    EXPECT_EQ(g.Kurzschluss_Zahl, 0);
    g.Fpl_Aktiv = 0;
    Fpl_Ablauf_Ende(false);
}

} // namespace kvl::schedule_test

namespace kvl::schedule_test {

// Only slot 2 is traced. The zero delay in slot 1 produces a closing record that is dropped, and
// the indent meant for it must not turn up in the next record written, which belongs to slot 2.
TEST_F(InterpreterTest, IndentOfAnUntracedRecordDoesNotReachAnotherSlot)
{
    G().Trace_FplNr = 2;
    fahrplan({QStringLiteral("Z, 0"), QStringLiteral("E")}, 1, QStringLiteral("A.SFP"));
    fahrplan({QStringLiteral("D, 1, 1"), QStringLiteral("E")}, 2, QStringLiteral("B.SFP"));
    ASSERT_TRUE(starten({1, 2}));
    laufen();
    Fpl_Ablauf_Ende(false);
    EXPECT_EQ(saetze(), (QStringList{satz("[2:1]", "Definiere Marker Nr. 1 mit Wert  1 (0==>1)"),
                                     satz("[2:2]", "Ende Fahrplan-Nr.2")}));
}

} // namespace kvl::schedule_test
