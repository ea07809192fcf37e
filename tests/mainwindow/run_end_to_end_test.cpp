// The whole road through the real views, offscreen: a layout opened from
// the menu in start mode "G" on an XpressNet station simulated on a
// pseudo-terminal, the cycle on a real timer, the run menu's first start
// and stop, and F2 back to the editor.

#include "serial_run_fixture.h"

#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/file_menu.h"
#include "kvl2001/services/service_hooks.h"
#include "tests/sim/wait.h"


#include <chrono>

namespace kvl::test {

class RunEndToEnd : public SerialRunTest {
protected:
    void SetUp() override
    {
        SerialRunTest::SetUp();
        // A layout for an LI101F on COM7 with one contact and one turnout.
        lenzAnlageMitStation(7, 3);
    }
};

TEST_F(RunEndToEnd, OpenInInitialStateFirstStartStopAndBackToTheEditor)
{
    FrmKVL& f = frmKVL();
    oeffnen();
    EXPECT_EQ(G().DigSysNr, 9);
    EXPECT_EQ(G().Ablauf_Aktiv, -1);
    EXPECT_EQ(G().Kont_Tab(1).Stat, 3);
    EXPECT_TRUE(f.picTools[4].visible());
    EXPECT_TRUE(f.trmTimer1.enabled());
    EXPECT_TRUE(f.trfCom.portOpen());
    EXPECT_TRUE(f.picNotaus.visible());
    EXPECT_FALSE(f.picTools[1].visible());
    sim::runEventsFor(300);
    // The continue after opening starts the station: power on, version and
    // status requests.
    const std::vector<QString> start{QStringLiteral("21 81 A0"), QStringLiteral("21 21 00"),
                                     QStringLiteral("21 24 05")};
    EXPECT_EQ(station->hexFrames(), start);

    station->clear();
    menue("AblMen_0");
    sim::runEventsFor(300);
    // The first start sets the home position: occupied contact 1 falls free
    // at once, and under XpressNet its module is asked for both halves.
    std::vector<QString> ersterStart = start;
    ersterStart.push_back(QStringLiteral("42 00 80 C2"));
    ersterStart.push_back(QStringLiteral("42 00 81 C3"));
    EXPECT_EQ(station->hexFrames(), ersterStart);
    EXPECT_EQ(f.slbAblaufMeldung.caption(), QStringLiteral("Update OK"));
    EXPECT_EQ(f.picNotaus.tag(), QStringLiteral("0"));

    station->clear();
    const auto vorher = std::chrono::steady_clock::now();
    menue("AblMen_2");
    sim::runEventsFor(300);
    ASSERT_EQ(station->hexFrames(), std::vector<QString>{QStringLiteral("21 80 A1")});
    // Power goes off only after the two seconds for pending events.
    const int64_t abUs =
        std::chrono::duration_cast<std::chrono::microseconds>(vorher.time_since_epoch()).count();
    EXPECT_GE(station->frames().front().firstUs - abUs, 2'000'000);
    EXPECT_EQ(f.slbAblaufMeldung.caption(), QStringLiteral("STOP"));
    EXPECT_FALSE(f.picTools[4].enabled());
    EXPECT_FALSE(f.picTools[3].enabled());
    EXPECT_TRUE(f.picTools[4].visible());

    G().Palette_Index = 5;
    menue("DatMen_1");
    EXPECT_EQ(G().Palette_Index, 0);
    EXPECT_TRUE(f.sevKVLBez.caption().endsWith(f.Bef[0].toolTip()));
    EXPECT_TRUE(f.picTools[1].visible());
    EXPECT_TRUE(f.picTools[2].visible());
    EXPECT_FALSE(f.picTools[4].visible());
    EXPECT_EQ(G().Ablauf_Aktiv, 0);
}

TEST_F(RunEndToEnd, CloseBoxEndWithCheckPointStopsEveryDefinedLocoThenClosesThePort)
{
    FrmKVL& f = frmKVL();
    oeffnen();
    ASSERT_TRUE(f.trfCom.portOpen());
    auto& g = G();
    g.Lok_Tab(3).Definiert = -1;
    g.Lok_Tab(3).Fahrtrichtung = 1;
    g.Lok_Tab(3).Licht = -1;
    g.Lok_Tab(3).Fahrstufen = 28;
    g.Lok_Tab(5).Definiert = -1;
    g.Lok_Tab(5).Fahrtrichtung = -1;
    g.Lok_Tab(5).Fahrstufen = 28;
    sim::runEventsFor(300);
    station->clear();

    int geschrieben = 0;
    int enden = 0;
    mainWindowHooks().Checkpoint_Schreiben = [&] { ++geschrieben; };
    diensteHooks().Prozess_Beenden = [&] { ++enden; };
    bool offenBeimSchreiben = false;
    port.answerModal(QStringLiteral("frmEnde"), [&] {
        offenBeimSchreiben = frmKVL().trfCom.portOpen();
        frmEnde().sevEnde[1].click();
    });
    view->close();
    sim::runEventsFor(300);
    // Power off before the dialog; then each defined loco at speed 0 in its
    // own direction (the link asks for the loco's state before driving it);
    // then the off once more, the last frame.
    const std::vector<QString> erwartet{QStringLiteral("21 80 A1"),          QStringLiteral("E3 00 00 03 E0"),
                                        QStringLiteral("E4 12 00 03 80 75"), QStringLiteral("E3 00 00 05 E6"),
                                        QStringLiteral("E4 12 00 05 00 F3"), QStringLiteral("21 80 A1")};
    EXPECT_EQ(station->hexFrames(), erwartet);
    EXPECT_TRUE(offenBeimSchreiben);
    EXPECT_EQ(geschrieben, 1);
    EXPECT_EQ(enden, 1);
    EXPECT_FALSE(f.trfCom.portOpen());
    resetDiensteHooks();
}

// The speed byte of an XpressNet drive frame for a loco ("E4 12 00 AA SS CS"),
// -1 for every other frame.
int fahrstufe(const QString& frame, int lok)
{
    const QStringList b = frame.split(u' ');
    if (b.size() != 6 || b[0] != u"E4" || b[3].toInt(nullptr, 16) != lok)
        return -1;
    return b[4].toInt(nullptr, 16);
}

TEST_F(RunEndToEnd, RestartFromACheckPointStopsTheLocosAndSendsTheirSpeedsAtGo)
{
    FrmKVL& f = frmKVL();
    oeffnen();
    ASSERT_TRUE(f.trfCom.portOpen());
    auto& g = G();
    for (int lok : {3, 5}) {
        Lok_Satz& l = g.Lok_Tab(lok);
        l.Definiert = -1;
        l.Fahrstufen = 28;
        l.MaxStufe = 28;
        l.Fahrstufe = lok == 3 ? 10 : 6;
        l.Fahrtrichtung = lok == 3 ? 1 : -1;
    }
    sim::runEventsFor(300);
    const QByteArray alt = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    frmKVL_chkpMen_Click(2);
    f.trfCom.setPortOpen(false);
    station->clear();

    HF().Startparameter = QStringLiteral("CHKP");
    frmKVL_chkpMen_Click(0);
    qputenv("XDG_DATA_HOME", alt);
    sim::runEventsFor(500);
    ASSERT_TRUE(f.trfCom.portOpen());
    EXPECT_EQ(g.Ablauf_Aktiv, -1) << "a check point of the run continues the run";
    bool richtungGewechselt = false;
    int stopp3 = 0;
    for (const QString& frame : station->hexFrames()) {
        for (int lok : {3, 5}) {
            const int stufe = fahrstufe(frame, lok);
            if (stufe >= 0) {
                EXPECT_EQ(stufe & 0x7F, 0) << "no speed before GO: " << frame.toStdString();
            }
        }
        if (fahrstufe(frame, 3) >= 0)
            ++stopp3;
        if (fahrstufe(frame, 5) == 0x00)
            richtungGewechselt = true;
    }
    EXPECT_GE(stopp3, 1);
    EXPECT_TRUE(richtungGewechselt);

    station->clear();
    Interf_Freigabe();
    sim::runEventsFor(300);
    int fahrt3 = 0;
    int fahrt5 = 0;
    for (const QString& frame : station->hexFrames()) {
        if (const int s3 = fahrstufe(frame, 3); s3 > 0 && (s3 & 0x7F) != 0)
            fahrt3 = s3;
        if (const int s5 = fahrstufe(frame, 5); s5 >= 0 && (s5 & 0x7F) != 0)
            fahrt5 = s5;
    }
    EXPECT_NE(fahrt3 & 0x80, 0) << "loco 3 forwards";
    EXPECT_NE(fahrt3 & 0x7F, 0);
    EXPECT_EQ(fahrt5 & 0x80, 0) << "loco 5 backwards";
    EXPECT_NE(fahrt5 & 0x7F, 0);
    EXPECT_TRUE(f.slbAblaufMeldung.caption().startsWith(QStringLiteral("UPDATE Lok-Nr. 5 Geschw.==> 6")))
        << f.slbAblaufMeldung.caption().toStdString();
    // Once only.
    station->clear();
    Interf_Freigabe();
    sim::runEventsFor(200);
    for (const QString& frame : station->hexFrames())
        EXPECT_LT(fahrstufe(frame, 3), 0) << frame.toStdString();
}

} // namespace kvl::test

namespace kvl::test {

TEST_F(RunEndToEnd, RestartFromTheMenuWaitsForTheEmergencyWindowsGo)
{
    FrmKVL& f = frmKVL();
    oeffnen();
    ASSERT_TRUE(f.trfCom.portOpen());
    auto& g = G();
    for (int lok : {3, 5}) {
        Lok_Satz& l = g.Lok_Tab(lok);
        l.Definiert = -1;
        l.Fahrstufen = 28;
        l.MaxStufe = 28;
        l.Fahrstufe = lok == 3 ? 10 : 6;
        l.Fahrtrichtung = lok == 3 ? 1 : -1;
    }
    sim::runEventsFor(300);
    const QByteArray alt = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    frmKVL_chkpMen_Click(2);
    f.trfCom.setPortOpen(false);
    station->clear();

    // From the menu the restart ends in the emergency-stop window: nothing
    // drives until its GO, which then sends both saved speeds.
    std::vector<QString> vorGo;
    bool fenster = false;
    port.answerModal(QStringLiteral("frmNotaus"), [&] {
        fenster = frmNotaus().visible();
        sim::runEventsFor(300);
        vorGo = station->hexFrames();
        station->clear();
        frmNotaus().sevNotGo.click();
    });
    frmKVL_chkpMen_Click(0);
    qputenv("XDG_DATA_HOME", alt);
    sim::runEventsFor(500);
    ASSERT_TRUE(fenster) << "the emergency-stop window";
    ASSERT_TRUE(f.trfCom.portOpen());
    int stopp3 = 0;
    for (const QString& frame : vorGo) {
        for (int lok : {3, 5}) {
            if (const int stufe = fahrstufe(frame, lok); stufe >= 0) {
                EXPECT_EQ(stufe & 0x7F, 0) << "no speed before GO: " << frame.toStdString();
            }
        }
        stopp3 += fahrstufe(frame, 3) >= 0 ? 1 : 0;
    }
    EXPECT_GE(stopp3, 1) << "the moving loco gets its stop";
    EXPECT_NE(std::find(vorGo.begin(), vorGo.end(), QStringLiteral("21 80 A1")), vorGo.end())
        << "the window switched the power off";
    int fahrt3 = 0;
    int fahrt5 = 0;
    for (const QString& frame : station->hexFrames()) {
        if (const int s3 = fahrstufe(frame, 3); s3 > 0 && (s3 & 0x7F) != 0)
            fahrt3 = s3;
        if (const int s5 = fahrstufe(frame, 5); s5 >= 0 && (s5 & 0x7F) != 0)
            fahrt5 = s5;
    }
    EXPECT_NE(fahrt3 & 0x80, 0) << "loco 3 forwards";
    EXPECT_NE(fahrt3 & 0x7F, 0);
    EXPECT_EQ(fahrt5 & 0x80, 0) << "loco 5 backwards";
    EXPECT_NE(fahrt5 & 0x7F, 0);
    EXPECT_EQ(frmNotaus().tag(), QString()) << "the window's check-point mark is used up";
}

} // namespace kvl::test

namespace kvl::test {

// A station that never answers: neither the start after opening nor a first
// start from the menu shows it as active or updated.
TEST_F(RunEndToEnd, SilentStationKeepsTheFailureTextsThroughTheStartAfterOpeningAndTheFirstStart)
{
    station->setXpressNetVersion(0);
    FrmKVL& f = frmKVL();
    const QString fehler = Txt().Fehler + QStringLiteral(" ") + Txt().Interface + QStringLiteral(" ");
    const QString stumm = Txt().LENZ_Interface_antwortet_nicht;
    oeffnen();
    ASSERT_EQ(G().Ablauf_Aktiv, -1);
    EXPECT_NE(G().Betriebs_Flags[0], -1);
    EXPECT_EQ(f.lblHinweis.caption(), fehler);
    EXPECT_TRUE(f.slbAblaufMeldung.caption().startsWith(stumm)) << f.slbAblaufMeldung.caption().toStdString();

    menue("AblMen_0");
    EXPECT_EQ(f.lblHinweis.caption(), fehler);
    EXPECT_TRUE(f.slbAblaufMeldung.caption().startsWith(stumm)) << f.slbAblaufMeldung.caption().toStdString();
}

} // namespace kvl::test
