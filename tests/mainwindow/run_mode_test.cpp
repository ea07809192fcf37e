// The change between build and run mode, the run menu's commands without a
// port, the coupled-contact marks and the loco refresh timer's rule.

#include "mainwindow_fixture.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "platform/rare32.h"
#include "kvl2001/mainwindow/mode_switch.h"
#include "kvl2001/mainwindow/run_menu.h"
#include "kvl2001/services/loco_refresh.h"
#include "platform/serial_ports.h"
#include "platform/vb_clock.h"
#include "tests/sim/pty_pair.h"

namespace kvl::test {

// Drives the main window's change of mode and its run menu, then reads the effects back from the
// controls and the globals. Aufbau_Ablauf draws the run view and Ablauf_Aufbau returns to the
// build view, while frmKVL_AblMen_Click takes 0 for the first start, 1 for continue and 2 for
// stop. G(), L() and HF() hold the state that both the tests and the tested code write, so a test
// that loops over cases has to reset what the case before it left behind. SetUp starts the window
// and marks a layout as present before a test body runs.
class RunModeTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        starten();
        // The run menu's items have no effect while this is 0, so it is set after the start for
        // the whole fixture; WithoutLayoutTheItemsDoNothing takes it back.
        G().AnlageVorhanden = -1;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so starten()
    // already runs under it.
    vb::ScopedManualClock uhr;
};

// Each row sets station, port and syntax, enters run mode and compares the items that depend on
// the station. The programming menu item and toolbar button 19 follow different rules: for system
// 9 the item is locked while the button is visible.
TEST_F(RunModeTest, SystemDataItemAndDecoderProgrammingFollowTheStation)
{
    struct Fall {
        int16_t system, port, syntax;
        bool prog, datenSichtbar, knopf19;
        const char* titel; // nullptr: caption not checked
        // The -1 survives only in the row of system 5; the rows of systems 9, 2 and 11 also start
        // with -1 and end with 0.
        int16_t syntaxDanach;
    };
    const Fall faelle[] = {
        {9, 0, -1, false, true, true, "Systemdaten Lenz Digital plus", 0},
        {3, 1, 0, false, true, true, "Systemdaten Lenz Digital plus", 0},
        {8, 1, 0, true, true, true, "Systemdaten Lenz Digital plus", 0},
        {2, 0, -1, true, false, true, nullptr, 0},
        {1, 1, 0, false, false, true, nullptr, 0},
        {5, 1, -1, false, true, false, "Systemdaten Intellibox", -1},
        {4, 1, 0, false, false, false, "Systemdaten TWIN-CENTER", 0},
        {11, 1, -1, true, true, true, "Systemdaten Massoth DIMAX", 0},
    };
    for (const Fall& fall : faelle) {
        auto& g = G();
        g.DigSysNr = fall.system;
        g.ComPortNr = fall.port;
        g.IB_Syntax = fall.syntax;
        // Both flags live in the link's globals and outlast a row, so they are cleared here;
        // otherwise the check of Dimax_Loks_Offen could see an older value.
        L().Dimax_Anmeldung = 0;
        L().Dimax_Loks_Offen = 0;
        Texte_Sprache_Fuellen();
        FrmKVL& f = frmKVL();
        Aufbau_Ablauf();
        EXPECT_EQ(f.OptMen[9].enabled(), fall.prog) << fall.system;
        EXPECT_EQ(f.DokMen[2].visible(), fall.datenSichtbar) << fall.system;
        EXPECT_EQ(f.DokMen[2].enabled(), fall.datenSichtbar) << fall.system;
        EXPECT_EQ(f.tbAllg.Buttons[19].visible(), fall.knopf19) << fall.system;
        // The caption is checked even where the item is hidden: system 4 expects "Systemdaten
        // TWIN-CENTER" on an invisible DokMen[2].
        if (fall.titel) {
            EXPECT_EQ(f.DokMen[2].caption(), QString::fromUtf8(fall.titel)) << fall.system;
        }
        EXPECT_EQ(g.IB_Syntax, fall.syntaxDanach) << fall.system;
        // Only system 11 leaves its locos marked as open by entering run mode; every other row
        // must leave the 0 set above.
        EXPECT_EQ(L().Dimax_Loks_Offen, fall.system == 11 ? -1 : 0);
        EXPECT_EQ(L().Dimax_Anmeldung, 0) << "the start's set-up frames still go out";
        // Back to the build view, so that the next row tests a real change of mode and not a run
        // view already drawn.
        Ablauf_Aufbau();
    }
}

TEST_F(RunModeTest, RunViewShowsRunPanelsAndMenus)
{
    FrmKVL& f = frmKVL();
    // With 0 here the schedule controls checked below would stay hidden, as the next test shows.
    G().Fpl_Betrieb = 1;
    G().Tools_Top(3) = 777;
    Aufbau_Ablauf();
    for (vb::Control* c : {&f.picFrei, &f.picNothalt, &f.picNotaus})
        EXPECT_TRUE(c->visible()) << c->name().toStdString();
    EXPECT_FALSE(f.picTools[1].visible());
    EXPECT_FALSE(f.picTools[2].visible());
    EXPECT_TRUE(f.picTools[3].visible() && f.picTools[3].enabled());
    EXPECT_TRUE(f.picTools[4].visible() && f.picTools[4].enabled());
    EXPECT_FALSE(f.DatMen[2].enabled());
    EXPECT_TRUE(f.DatMen[0].enabled() && f.DatMen[1].enabled());
    EXPECT_FALSE(f.chkpMen[0].enabled());
    EXPECT_TRUE(f.chkpMen[2].enabled());
    EXPECT_TRUE(f.AblMen[1].enabled() && f.AblMen[2].enabled());
    // Item 9 is left out because it depends on the station, which the table test above covers.
    for (int i : {1, 4, 5, 6, 7, 10})
        EXPECT_FALSE(f.OptMen[i].enabled()) << i;
    EXPECT_TRUE(f.OptMen[8].enabled());
    EXPECT_FALSE(f.tbAllg.Buttons[15].visible());
    EXPECT_FALSE(f.tbAllg.Buttons[16].visible());
    EXPECT_TRUE(f.tbAllg.Buttons[18].visible());
    EXPECT_TRUE(f.picFpl.visible() && f.vsbFplName.visible() && f.lblFplName.visible());
    EXPECT_EQ(f.mousePointer(), vbDefault);

    // The way back must undo the run view: what was shown or locked above is now checked the other
    // way round.
    Ablauf_Aufbau();
    for (vb::Control* c : {&f.picFrei, &f.picNothalt, &f.picNotaus})
        EXPECT_FALSE(c->visible()) << c->name().toStdString();
    EXPECT_EQ(f.picNotaus.tag(), QStringLiteral("0"));
    EXPECT_TRUE(f.DatMen[2].enabled());
    EXPECT_FALSE(f.AblMen[2].enabled());
    for (int i : {4, 5, 6, 7, 9, 10})
        EXPECT_TRUE(f.OptMen[i].enabled()) << i;
    // Item 8 runs against its neighbours: it is enabled in run mode and locked in build mode.
    EXPECT_FALSE(f.OptMen[8].enabled());
    EXPECT_TRUE(f.tbAllg.Buttons[15].visible());
    EXPECT_FALSE(f.tbAllg.Buttons[19].visible());
    EXPECT_FALSE(f.DokMen[2].visible());
    EXPECT_EQ(f.lblFplName.foreColor(), 0xC0C0C0u);
}

TEST_F(RunModeTest, WithoutScheduleControlTheScheduleControlsAreHidden)
{
    FrmKVL& f = frmKVL();
    G().Fpl_Betrieb = 0;
    Aufbau_Ablauf();
    EXPECT_FALSE(f.picFpl.visible());
    EXPECT_FALSE(f.picFpl.enabled());
    EXPECT_FALSE(f.vsbFplName.visible());
    EXPECT_FALSE(f.lblFplName.visible());
}

// Only "G" survives the change. An empty mode and "D" both become "L", the mode in which a later
// continue rebuilds the feedback images from the contacts.
TEST_F(RunModeTest, StartModeGKeepsTheBuildViewOthersDrawTheRunView)
{
    struct Fall { const char* vorher; const char* nachher; };
    for (const Fall& fall : {Fall{"G", "G"}, Fall{"", "L"}, Fall{"D", "L"}}) {
        G().Startmodus = QString::fromLatin1(fall.vorher);
        Aufbau_Ablauf();
        EXPECT_EQ(G().Startmodus, QString::fromLatin1(fall.nachher)) << fall.vorher;
    }
}

// Leaving run mode has to put back what the function panel changed on both forms: the panel on
// frmAbl is hidden, the button on frmKVL gets the "off" picture held by frmAbl, and the open flag
// is cleared.
TEST_F(RunModeTest, BuildModeClosesTheFunctionPanel)
{
    FrmAbl& a = frmAbl();
    FrmKVL& f = frmKVL();
    a.imgF1_F16_off.setPicture(QStringLiteral("F1_F16_off"));
    a.picSonderf.setVisible(true);
    HF().FktPult_Offen = -1;
    G().Ablauf_Aktiv = -1;
    Ablauf_Aufbau();
    EXPECT_FALSE(a.picSonderf.visible());
    EXPECT_EQ(f.picF1_F16.picture(), QStringLiteral("F1_F16_off"));
    EXPECT_EQ(HF().FktPult_Offen, 0);
    EXPECT_EQ(G().Ablauf_Aktiv, 0);
    EXPECT_FALSE(f.trmTimer1.enabled());
}

// The mark goes to the contact that is named, not to the one that names it. Contacts 1 and 2 name
// each other, so both are marked; 5 names 6, but nobody names 5, so only 6 is marked.
TEST_F(RunModeTest, CheckvirtMarksEveryNamedPartnerOnly)
{
    auto& g = G();
    // One module gives contacts 1 to 16, which makes 17 the first number out of range.
    g.MaxRM = 1;
    g.Kont_Tab(1).KoppelKont = 2;
    g.Kont_Tab(2).KoppelKont = 1;
    g.Kont_Tab(3).KoppelKont = 17; // beyond MaxRM x 16: ignored
    g.Kont_Tab(4).Gekoppelt = -1;  // stale mark is cleared
    g.Kont_Tab(5).KoppelKont = 6;
    // 7 is neither the cleared 0 nor the mark -1, so either kind of write to record 0 would show.
    g.Kont_Tab(0).Gekoppelt = 7;   // the edit buffer is left alone
    Checkvirt();
    EXPECT_EQ(g.Kont_Tab(1).Gekoppelt, -1);
    EXPECT_EQ(g.Kont_Tab(2).Gekoppelt, -1);
    EXPECT_EQ(g.Kont_Tab(4).Gekoppelt, 0);
    EXPECT_EQ(g.Kont_Tab(5).Gekoppelt, 0);
    EXPECT_EQ(g.Kont_Tab(6).Gekoppelt, -1);
    EXPECT_EQ(g.Kont_Tab(0).Gekoppelt, 7);
}

// The timer is switched on when the loco asked about is both followed by an accessory and polled;
// a lok of -1 asks about all locos. Without a port, outside a run or with DigSysNr 3 the timer
// keeps its former state, so vorher equals nachher in those rows.
TEST_F(RunModeTest, LocoRefreshTimerRunsOnlyForAPolledLocoAnAccessoryFollows)
{
    struct Fall { int16_t system, port, aktiv, lok, folgt, abgefragt; bool vorher, nachher; };
    const Fall faelle[] = {
        {9, 1, -1, 5, 5, -1, false, true},   // the loco itself
        {9, 1, -1, -1, 5, -1, false, true},  // check all
        {9, 1, -1, -1, 5, 0, true, false},   // none polled: off
        {9, 1, -1, 6, 5, 0, true, false},    // not followed, none polled
        {3, 1, -1, -1, 5, -1, false, false}, // DigSysNr 3 never changes it
        {9, 0, -1, -1, 5, -1, false, false}, // no port
        {9, 1, 0, -1, 5, -1, true, true},    // not running
        {11, 1, -1, -1, 0, -1, true, false}, // no accessory follows
    };
    for (const Fall& fall : faelle) {
        auto& g = G();
        g.DigSysNr = fall.system;
        g.ComPortNr = fall.port;
        g.Ablauf_Aktiv = fall.aktiv;
        // Every row overwrites the same two records, accessory 3 and loco 5, so no follower
        // remains from the row before. In the last row the 0 removes the only follower set here,
        // and the timer goes off although loco 5 is still polled.
        g.Mag_Tab(3).RichtungsLok = fall.folgt;
        g.Lok_Tab(5).Abfragen = fall.abgefragt;
        frmKVL().trmPrLok.setEnabled(fall.vorher);
        int16_t lok = fall.lok;
        PrLok_Timer(lok);
        EXPECT_EQ(frmKVL().trmPrLok.enabled(), fall.nachher) << fall.system << " " << fall.lok;
    }
}

// Stop turns the status of a running schedule from 1 to 2 and leaves the others as they are:
// schedule 2 keeps its -1.
TEST_F(RunModeTest, StopHoldsRunningSchedulesAndLeavesTheRunView)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    g.AnzFpl = 3;
    g.Fpl_Tab(1).Status = 1;
    g.Fpl_Tab(2).Status = -1;
    f.vsbFplName.setValue(-1);
    // The run is set up by hand, flag and view, so that only the stop itself goes through the
    // menu.
    g.Ablauf_Aktiv = -1;
    Aufbau_Ablauf();
    f.trmTimer1.setEnabled(true);
    frmKVL_AblMen_Click(2);
    EXPECT_EQ(g.Fpl_Tab(1).Status, 2);
    EXPECT_EQ(g.Fpl_Tab(2).Status, -1);
    EXPECT_EQ(f.lblFplName.foreColor(), 0xC0C0C0u);
    EXPECT_EQ(f.slbAblaufMeldung.caption(), QStringLiteral("STOP"));
    // The tag tells the last run command apart: "0" after a first start or in build mode, "1"
    // after continue, "2" after stop.
    EXPECT_EQ(f.picNotaus.tag(), QStringLiteral("2"));
    EXPECT_EQ(g.Ablauf_Aktiv, 0);
    // A later continue reads this flag to know that it follows a stop, and clears it again.
    EXPECT_EQ(HF().Ablauf_Gestoppt, -1);
    EXPECT_FALSE(f.trmTimer1.enabled());
    // The run panel stays in sight but is locked, unlike in the change to build mode, and continue
    // remains available.
    EXPECT_TRUE(f.picTools[4].visible());
    EXPECT_FALSE(f.picTools[4].enabled());
    EXPECT_FALSE(f.picTools[3].enabled());
    EXPECT_TRUE(f.AblMen[1].enabled());
    EXPECT_FALSE(f.AblMen[2].enabled());
    EXPECT_FALSE(f.picNotaus.visible());
    EXPECT_EQ(g.Vorgang_aktiv, 0);
    EXPECT_EQ(f.mousePointer(), vbDefault);
}

TEST_F(RunModeTest, WithoutLayoutTheItemsDoNothing)
{
    auto& g = G();
    g.AnlageVorhanden = 0;
    for (int i : {0, 1, 2}) {
        frmKVL_AblMen_Click(i);
        EXPECT_EQ(g.Ablauf_Aktiv, 0) << i;
        EXPECT_FALSE(frmKVL().trmTimer1.enabled()) << i;
        EXPECT_EQ(g.Vorgang_aktiv, 0) << i;
    }
}

// Hours and minutes must both be 0 to keep the model clock off: 0:30 starts it, 0:00 does not. The
// run itself starts in all three cases.
TEST_F(RunModeTest, ContinueStartsTheModelClockUnlessItStandsAtMidnight)
{
    struct Fall { int16_t std, min; bool laeuft; };
    for (const Fall& fall : {Fall{10, 0, true}, Fall{0, 30, true}, Fall{0, 0, false}}) {
        auto& g = G();
        g.Uhr_Stunden = fall.std;
        g.Uhr_Minuten = fall.min;
        // Switched off before each case, since the case before may have left it running.
        frmKVL().trmModellZeit.setEnabled(false);
        frmKVL_AblMen_Click(1);
        EXPECT_EQ(frmKVL().trmModellZeit.enabled(), fall.laeuft) << fall.std << ":" << fall.min;
        EXPECT_TRUE(frmKVL().trmTimer1.enabled());
        EXPECT_EQ(g.Ablauf_Aktiv, -1);
        EXPECT_EQ(frmKVL().picNotaus.tag(), QStringLiteral("1"));
    }
}

TEST_F(RunModeTest, ContinueTwiceDoesNotEnterRunModeAgainNorClearTheJobs)
{
    auto& g = G();
    frmKVL_AblMen_Click(1);
    // Written after the first continue, so that its survival speaks for the second one alone.
    g.Schaltauftrag_Tab(0).Zeit = 1234.0f;
    frmKVL().picTools[1].setVisible(true); // would be hidden again by a second change of mode
    frmKVL_AblMen_Click(1);
    EXPECT_TRUE(frmKVL().picTools[1].visible());
    EXPECT_EQ(g.Schaltauftrag_Tab(0).Zeit, 1234.0f);
}

// Contact n is bit n - 1 of an image. Contact 1 with Stat 2 must give 0 and contact 2 with Stat 3
// must give 1; the images start partly as all ones and partly as all zeros, so bits have to be
// both cleared and set.
TEST_F(RunModeTest, ContinueInStartModeLRebuildsTheFeedbackImagesFromTheContacts)
{
    auto& g = G();
    g.Startmodus = QStringLiteral("L");
    g.Kont_Tab(1).Art = 3;
    g.Kont_Tab(1).Stat = 2;
    g.Kont_Tab(1).SperrEnde = vb::Timer() - 10.0f; // block has run out
    g.Kont_Tab(1).Gesperrt = -1;
    g.Kont_Tab(2).Art = 3;
    g.Kont_Tab(2).Stat = 3;
    const int groesse = 8;
    g.BufRM = QByteArray(groesse, char(0xFF));
    g.BufRMa = QByteArray(groesse, char(0xFF));
    g.BufTrn = QByteArray(groesse, 0);
    g.BufTra = QByteArray(groesse, 0);
    g.BufTr = QByteArray(groesse, char(0xFF));
    g.Ablauf_Aktiv = -1; // stays in the view already shown
    // Without a port the poll that follows only empties the new reading.
    linkHooks().RM_Uebernehmen = nullptr;
    frmKVL_AblMen_Click(1);
    for (const QByteArray* bild : {&g.BufRM, &g.BufRMa, &g.BufTra}) {
        EXPECT_EQ(vb::GetBit(*bild, 0), 0);
        EXPECT_EQ(vb::GetBit(*bild, 1), 1);
    }
    EXPECT_EQ(g.Kont_Tab(1).SperrEnde, 0.0f);
    EXPECT_EQ(g.Kont_Tab(1).Gesperrt, 0);
    // The mode is used up by the rebuild, so the next continue does not overwrite the images
    // again.
    EXPECT_EQ(g.Startmodus, QString());
}

// Before the station's first report the previous images are empty: start
// mode "L" gives them their full length with the occupied contacts set.
TEST_F(RunModeTest, StartModeLBeforeTheFirstReportFillsThePreviousImages)
{
    auto& g = G();
    g.Startmodus = QStringLiteral("L");
    g.Kont_Tab(1).Art = 3;
    g.Kont_Tab(1).Stat = 2;
    g.Kont_Tab(2).Art = 3;
    g.Kont_Tab(2).Stat = 3;
    // Two bytes hold the 16 contacts of one module. The previous images below are expected one
    // byte longer than this.
    g.BufRM = g.BufTrn = g.BufTr = QByteArray(2 * g.MaxRM, '\0');
    g.BufRMa.clear();
    g.BufTra.clear();
    g.Ablauf_Aktiv = -1;
    linkHooks().RM_Uebernehmen = nullptr;
    frmKVL_AblMen_Click(1);
    QByteArray voll(2 * g.MaxRM + 1, '\0');
    // Bits count from the high end of the byte: contact 2 is bit 1, and 0x80 shifted right by one
    // is 0x40. Contact 1 has Stat 2, so 0x80 itself stays clear.
    voll[0] = char(0x40);
    EXPECT_EQ(g.BufRMa, voll);
    EXPECT_EQ(g.BufTra, voll);
    EXPECT_EQ(vb::GetBit(g.BufRM, 1), 1);
}

TEST_F(RunModeTest, FirstStartClearsTheJobsAndMarksTheRun)
{
    auto& g = G();
    int grundstellung = 0;
    // Counts the calls, so that a missing home position fails the test as well as a repeated one.
    mainWindowHooks().Grundstellung_Schalten = [&](const QString& art, int16_t) {
        EXPECT_EQ(art, QStringLiteral("M"));
        ++grundstellung;
    };
    g.IB_Syntax = 0;
    g.Schaltauftrag_Tab(0).Zeit = 1234.0f;
    frmKVL_AblMen_Click(0);
    EXPECT_EQ(grundstellung, 1);
    // 99999 is the time of a cleared job; ContinueTwiceDoesNotEnterRunModeAgainNorClearTheJobs
    // relies on a continue during a run not writing it.
    EXPECT_EQ(g.Schaltauftrag_Tab(0).Zeit, 99999.0f);
    EXPECT_EQ(g.Ablauf_Aktiv, -1);
    EXPECT_EQ(frmKVL().picNotaus.tag(), QStringLiteral("0"));
    EXPECT_TRUE(frmKVL().picFrei.enabled());
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Update OK"));
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
}

} // namespace kvl::test

namespace kvl::test {

// The run menu's items through the states of a run.
TEST_F(RunModeTest, RunMenuItemsFollowTheRun)
{
    FrmKVL& f = frmKVL();
    // In the order of AblMen[0] to AblMen[2].
    struct Zustand { bool erst, fort, stop; };
    const auto pruefen = [&](const char* wann, Zustand z) {
        EXPECT_EQ(f.AblMen[0].enabled(), z.erst) << wann;
        EXPECT_EQ(f.AblMen[1].enabled(), z.fort) << wann;
        EXPECT_EQ(f.AblMen[2].enabled(), z.stop) << wann;
    };
    // As the layout reader leaves them.
    f.AblMen[0].setEnabled(true);
    // Continue and stop begin locked, so the first check proves that the first start unlocks them.
    f.AblMen[1].setEnabled(false);
    f.AblMen[2].setEnabled(false);
    frmKVL_AblMen_Click(0);
    pruefen("first start", {true, true, true});
    frmKVL_AblMen_Click(2);
    pruefen("stop", {true, true, false});
    frmKVL_AblMen_Click(1);
    pruefen("continue", {true, true, true});
    // Called directly during the run: build mode locks stop alone, and both ways into a run stay
    // open.
    Ablauf_Aufbau();
    pruefen("build mode", {true, true, false});
}

} // namespace kvl::test

namespace kvl::test {

// The link counts as initialised and stopped, so continue must drop the commands still waiting and
// queue two power-on commands in their place, not start the link anew.
TEST_F(RunModeTest, ContinueAfterStopRevivesAnInitialisedP50XLinkByPowerOnCommands)
{
    auto& g = G();
    g.DigSysNr = 5;
    g.IB_Syntax = -1;
    g.ComPortNr = 1;
    g.Startmodus = QString();
    L().IB_Gestartet = -1;
    HF().Ablauf_Gestoppt = -1;
    // The stop leaves the port open (only a cancelled end closes it).
    sim::PtyPair pty;
    ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
    // The mapping has to exist before the port is opened, because port 1 is found through it.
    vb::mapSerialPort(1, pty.slavePath());
    vb::SerialControl& com = frmKVL().trfCom;
    com.setCommPort(1);
    com.setPortOpen(true);
    L().Cmdstack = {QStringLiteral("alt1"), QStringLiteral("alt2")};
    frmKVL_AblMen_Click(1);
    // Character 167 is the section sign; one such character is the whole command.
    const QString an = QString(QChar(167));
    EXPECT_EQ(L().Cmdstack, (std::deque<QString>{an, an}));
    EXPECT_EQ(HF().Ablauf_Gestoppt, 0);
    // Closed while the mapping still stands, and before pty goes out of scope.
    com.setPortOpen(false);
    vb::clearSerialPortMap();
}

} // namespace kvl::test
