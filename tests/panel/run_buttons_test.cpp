// NOTHALT, GO and NOTAUS per station family with the frames sent, and the
// emergency-stop window's ways out.

#include "panel_fixture.h"
#include "support/button_faces.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/panel/emergency_window.h"
#include "kvl2001/panel/panel_hooks.h"
#include "kvl2001/panel/run_buttons.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/texts/texts.h"

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <optional>

namespace kvl::testing {
namespace {

class RunButtonsTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        resetPanelHooks();
        panelHooks().Nach_GO = [this] { ++nachGo; };
        G().Ablauf_Aktiv = -1;
        G().MaxLok = 3;
        LokAuftrag_Init();
    }
    void TearDown() override
    {
        resetPanelHooks();
        PanelTest::TearDown();
    }
    std::vector<int> auftragsLoks()
    {
        std::vector<int> out;
        const auto& t = G().Lok_Auftrag_Tab;
        for (int i = 1; i <= std::min<int>(G().AnzLokAuftrag, t.ubound()); ++i)
            if (jobRowPending(t(i).Zeit) && (out.empty() || out.back() != t(i).LokNr))
                out.push_back(t(i).LokNr);
        return out;
    }
    int nachGo = 0;
};

TEST_F(RunButtonsTest, HaltThenGoOnSixtyFiftyRestartsOnlyLocosWithATarget)
{
    station6050();
    auto& g = G();
    for (int n : {1, 2})
        g.Lok_Tab(n).Definiert = -1;
    g.Lok_Tab(1).Fahrstufe = 5;
    g.Lok_Tab(2).Fahrstufe = 7;
    frmKVL_picNothalt_Click();
    EXPECT_EQ(g.Nothalt_aktiv, -1);
    EXPECT_FALSE(frmKVL().picNothalt.enabled());
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("NOTHALT"));
    EXPECT_EQ(frmKVL().slbLokBez.caption(), Txt().NOTHALT_Alle_Loks_gestoppt);
    EXPECT_EQ(port.beeps(), 2);
    EXPECT_EQ(g.Lok_Tab(2).Zielstufe, 7);
    // Loco 2 was stopped at the throttle meanwhile.
    g.Lok_Tab(2).Zielstufe = 0;
    sim->clear();
    frmKVL_picFrei_Click();
    EXPECT_EQ(g.Nothalt_aktiv, 0);
    EXPECT_TRUE(frmKVL().picNothalt.enabled());
    // The 6050 record takes its target before the command; loco 2 stays.
    EXPECT_EQ(g.Lok_Tab(1).Fahrstufe, 5);
    EXPECT_EQ(g.Lok_Tab(2).Fahrstufe, 0);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QString());
    EXPECT_TRUE(frmKVL().picFrei.enabled());
    EXPECT_EQ(nachGo, 1);
}

TEST_F(RunButtonsTest, GoPerFamily)
{
    struct Fall {
        const char* was;
        int digSys;
        int16_t ibSyntax;
        bool nothalt;
        std::vector<QString> frames;
        std::vector<int> auftraege;
    };
    const Fall faelle[] = {
        {"6050 without NOTHALT releases the station", 1, 0, false, hexList({"61", "60", "60"}), {}},
        {"XpressNet during NOTHALT only releases", 3, 0, true, hexList({"21 81 A0", "21 21 00", "21 24 05"}), {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        station(f.digSys, f.ibSyntax);
        auto& g = G();
        LokAuftrag_Init();
        g.Lok_Tab(1).Zielstufe = 4;
        frmKVL().picNothalt.setEnabled(!f.nothalt);
        g.Nothalt_aktiv = f.nothalt ? -1 : 0;
        sim->clear();
        frmKVL_picFrei_Click();
        EXPECT_EQ(gesendet(), f.frames);
        EXPECT_EQ(auftragsLoks(), f.auftraege);
        EXPECT_EQ(g.Nothalt_aktiv, 0);
        sim.reset();
        frmKVL().trfCom.setPortOpen(false);
    }
}

TEST_F(RunButtonsTest, GoOnP50xQueuesTheGoByteAndRunsTheCycle)
{
    station(4, -1);
    frmKVL().trmTimer1.setEnabled(false);
    frmKVL_picFrei_Click();
    ASSERT_FALSE(L().Cmdstack.empty());
    EXPECT_EQ(L().Cmdstack.back(), QString(QChar(167)));
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
}

TEST_F(RunButtonsTest, EmergencyOffShowsTheWindowUntilGo)
{
    struct Fall {
        const char* was;
        std::function<void()> weg;
    };
    const Fall faelle[] = {
        {"GO button", [] { frmNotaus().sevNotGo.click(); }},
        {"F4", [] {
             int16_t k = 115, s = 0;
             frmNotaus_Form_KeyDown(k, s);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        station6050();
        frmKVL().trmTimer1.setEnabled(true);
        bool offen = false;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            offen = frmNotaus().visible();
            EXPECT_FALSE(frmKVL().enabled());
            EXPECT_TRUE(frmNotaus().Zeit1.enabled());
            EXPECT_EQ(frmKVL().lblHinweis.caption(), QStringLiteral("NOTAUS"));
            EXPECT_EQ(frmNotaus().caption(), QStringLiteral(" N O T A U S"));
            // Shift, Ctrl or Alt with F4 do nothing.
            for (int16_t m : {1, 2, 4}) {
                int16_t k = 115, s = m;
                frmNotaus_Form_KeyDown(k, s);
                EXPECT_TRUE(frmNotaus().visible());
            }
            sim->clear();
            f.weg();
        });
        frmKVL_picNotaus_Click();
        EXPECT_TRUE(offen);
        EXPECT_FALSE(frmNotaus().visible());
        EXPECT_FALSE(frmNotaus().Zeit1.enabled());
        EXPECT_TRUE(frmKVL().enabled());
        EXPECT_TRUE(frmKVL().trmTimer1.enabled());
        // The station's GO, nothing for the locos.
        EXPECT_TRUE(sim::waitUntil([this] {
            const auto h = sim->hexFrames();
            return std::count(h.begin(), h.end(), QStringLiteral("60")) >= 3;
        }, 3000));
        std::vector<QString> frames = gesendet();
        // Stop bytes sent before the GO may reach the station only after the
        // clear on a loaded machine; the line keeps their order.
        while (!frames.empty() && frames.front() == QStringLiteral("61"))
            frames.erase(frames.begin());
        ASSERT_GE(frames.size(), 3u);
        EXPECT_EQ(std::vector<QString>(frames.begin(), frames.begin() + 3), hexList({"60", "60", "60"}));
        EXPECT_EQ(frmKVL().lblHinweis.caption(), QString());
        sim.reset();
        frmKVL().trfCom.setPortOpen(false);
    }
}

// The emergency off while a command lets events run: its window follows once
// the command has returned, and its GO leaves the cycle as the command's end
// set it. Only a cycle that ran at the emergency off runs again because of
// it; one the command rested for its own wait is the command's to restart.
TEST_F(RunButtonsTest, EmergencyOffInsideACommandLeavesTheCycleAsTheCommandsEndSetIt)
{
    struct Fall {
        const char* was;
        bool ruhtImWarten;           // the command rests the cycle for its wait
        std::optional<bool> amEnde;  // what its end sets; none: it leaves it
        bool laeuft;                 // the cycle after the stop's GO
    };
    const Fall faelle[] = {
        {"running at the emergency off, the end leaves it", false, std::nullopt, true},
        {"rested for the wait, the end restarts it", true, true, true},
        {"rested for the wait, the end leaves it", true, std::nullopt, false},
    };
    FrmKVL& k = frmKVL();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        station6050();
        k.trmTimer1.setEnabled(true);
        bool fensterImBefehl = false;
        bool imBefehl = false;
        port.answerModal(QStringLiteral("frmNotaus"), [&] {
            fensterImBefehl = imBefehl;
            frmNotaus().sevNotGo.click();
        });
        const std::function<void()> danach = Befehl_Ausfuehren([&] {
            imBefehl = true;
            if (f.ruhtImWarten)
                k.trmTimer1.setEnabled(false);
            // The command's wait: the emergency off comes as an event in it.
            QTimer::singleShot(0, qApp, [] { frmKVL_picNotaus_Click(); });
            QCoreApplication::processEvents();
            if (f.amEnde)
                k.trmTimer1.setEnabled(*f.amEnde);
            imBefehl = false;
        });
        ASSERT_TRUE(danach) << "the emergency off did not come inside the command";
        danach();
        EXPECT_FALSE(fensterImBefehl) << "the window opened inside the command";
        EXPECT_FALSE(frmNotaus().visible());
        EXPECT_TRUE(k.enabled());
        EXPECT_EQ(k.trmTimer1.enabled(), f.laeuft);
        EXPECT_EQ(port.unmet(), QString());
        sim.reset();
        k.trfCom.setPortOpen(false);
    }
}

TEST_F(RunButtonsTest, RunButtonsKeepTheirSignsThroughAFullCycle)
{
    station6050();
    FrmKVL& f = frmKVL();
    std::vector<QString> gezeigt;
    std::vector<std::pair<vb::Control*, int>> hoerer;
    for (vb::Control* c : {&f.picFrei, &f.picNothalt, &f.picNotaus})
        hoerer.emplace_back(c, c->listen([&gezeigt](vb::Control& k, vb::Prop p) {
            if (p == vb::Prop::Picture)
                gezeigt.push_back(k.picture());
        }));
    auto ruhig = [&f] {
        EXPECT_EQ(f.picFrei.picture(), QString(Bild::Frei_off));
        EXPECT_EQ(f.picNothalt.picture(), QString(Bild::Nothalt_off));
        EXPECT_EQ(f.picNotaus.picture(), QString(Bild::Notaus_off));
    };
    ruhig();
    frmKVL_picNothalt_Click();
    EXPECT_EQ(f.picNothalt.picture(), QString(Bild::Nothalt_on));
    frmKVL_picFrei_Click();
    ruhig();
    port.answerModal(QStringLiteral("frmNotaus"), [] { frmNotaus().sevNotGo.click(); });
    frmKVL_picNotaus_Click();
    ruhig();
    for (const QString& name : {QString(Bild::Nothalt_on), QString(Bild::Frei_on), QString(Bild::Notaus_on)})
        EXPECT_NE(std::find(gezeigt.begin(), gezeigt.end(), name), gezeigt.end()) << name.toStdString();
    for (const QString& name : gezeigt)
        EXPECT_TRUE(test::zeigtZeichen(name)) << name.toStdString();
    for (auto [c, id] : hoerer)
        c->unlisten(id);
    sim.reset();
    f.trfCom.setPortOpen(false);
}

TEST_F(RunButtonsTest, AutomaticResumeKeepsTheNextEmergencyOffWithoutWindowButUsable)
{
    station(4, -1);
    G().ComPortNr = linkPort;
    port.answerModal(QStringLiteral("frmNotaus"), [] {
        // The station reports the power on: the poll ends the emergency stop.
        L().IB_Zustand = 0;
        frmNotaus_Zeit1_Timer();
    });
    frmKVL_picNotaus_Click();
    EXPECT_FALSE(frmNotaus().visible());
    EXPECT_TRUE(frmKVL().enabled());
    // The poll's resume set the lock after the handler ran; a later emergency
    // off shows no window, clears the lock and leaves the main window usable.
    L().Notaus_Zentrale = -1;
    frmKVL_picNotaus_Click();
    EXPECT_EQ(L().Notaus_Zentrale, 0);
    EXPECT_TRUE(frmKVL().enabled());
}

TEST_F(RunButtonsTest, EmergencyOffOutsideRunModeOnlyStopsTheCycle)
{
    G().Ablauf_Aktiv = 0;
    frmKVL().trmTimer1.setEnabled(true);
    frmKVL_picNotaus_Click();
    EXPECT_FALSE(frmKVL().trmTimer1.enabled());
    EXPECT_TRUE(frmKVL().enabled());
}

TEST_F(RunButtonsTest, AutomaticModeToggles)
{
    frmKVL().picAutomatik.setTag(QStringLiteral("True"));
    frmKVL_picAutomatik_Click();
    EXPECT_EQ(frmKVL().picAutomatik.tag(), QStringLiteral("False"));
    frmKVL_picAutomatik_Click();
    EXPECT_EQ(frmKVL().picAutomatik.tag(), QStringLiteral("True"));
}

} // namespace
} // namespace kvl::testing
