// The schedule road through the panel on a 6050 station simulated on a
// pseudo-terminal, the cycle on a real timer: a schedule file opened into
// slot 2 through the slot question, started with the schedule button's
// dialog, running and tracing; a second press during its wait holds it and
// continues it. F11 loads its preset schedule into slot 1 without asking,
// a recent schedule asks only for the slot.

#include "schedule_fixture.h"

#include "kvl2001/forms/main_window_data.h"
#include "kvl2001/mainwindow/keys.h"
#include "kvl2001/mainwindow/open_menu.h"
#include "kvl2001/mainwindow/recent_files.h"
#include "platform/ui/control_binder.h"

#include <QTimer>

namespace kvl::testing {
namespace {

class ScheduleRoad : public SchedulePanelTest {
protected:
    void SetUp() override
    {
        SchedulePanelTest::SetUp();
        station6050();
        auto& g = G();
        g.MaxRM_real = 1;
        L().Mae_Bereit = -1;
        L().RM_Erhalten = -1;
        frmKVL().trfCom.setCtsSource([] { return true; });
        Mag_Satz& m = g.Mag_Tab(20);
        m.Art = 6;
        m.Stellung = 2;
        m.Grundstellung = 2;
        m.Schaltdauer = 110;
        FrmKVL& f = frmKVL();
        f.trmRMZeit.setInterval(150);
        binder = std::make_unique<vb::ControlBinder>();
        binder->bind(f.trmTimer1, &zyklus);
        f.trmTimer1.setInterval(100);
        f.trmTimer1.setEnabled(true);
    }
    void TearDown() override
    {
        frmKVL().trmTimer1.setEnabled(false);
        // The binding goes before the window states it binds.
        binder.reset();
        SchedulePanelTest::TearDown();
    }
    // The frames the station got, its feedback polls left out, once the
    // last one came (the accessory's switch-off after the schedule's end).
    std::vector<QString> befehle(const QString& letzter)
    {
        const auto ohneAbfragen = [this] {
            std::vector<QString> r;
            for (const QString& f : sim->hexFrames())
                if (f != QStringLiteral("81"))
                    r.push_back(f);
            return r;
        };
        sim::waitUntil([&] {
            const auto r = ohneAbfragen();
            return r.size() >= 2 && r[r.size() - 2] == letzter && r.back() == QStringLiteral("20");
        }, 3000);
        sim::runEventsFor(100);
        return ohneAbfragen();
    }
    QStringList trace() const
    {
        QFile f(dataHome.filePath(QStringLiteral("KVL2001/KVLTRACE.DAT")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return vb::fromWin1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    QTimer zyklus;
    std::unique_ptr<vb::ControlBinder> binder;
};

TEST_F(ScheduleRoad, OpenedIntoSlotTwoStartedRunsTracesAndASecondPressHoldsIt)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    const QString pfad = datei(QStringLiteral("RUNDE.SFP"), {QStringLiteral("M, 20, R"), QStringLiteral("Z, 20"),
                                                             QStringLiteral("M, 20, G"), QStringLiteral("E")});
    g.Trace_FplNr = 2;

    // Open: the file dialog, then the slot question on its view (one up).
    port.answerFileOpen(pfad);
    slotFrage(1);
    frmKVL_EinlMen_Click(2);
    EXPECT_EQ(g.Fpl_Tab(2).Status, FplStatus_Geladen);
    EXPECT_EQ(g.Fpl_Namen(2), QStringLiteral("RUNDE"));
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Leer);
    EXPECT_EQ(f.vsbFplName.value(), -2);

    g.Ablauf_Aktiv = -1;
    sim->clear();
    startStop([](StAnsicht& a) {
        EXPECT_EQ(a.text("lblPFNr"), QStringLiteral("2"));
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("RUNDE"));
        a.klick("sevStart");
        a.klick("sevForts");
    });
    // During the wait the user presses the schedule button again.
    bool gehalten = false;
    QTimer nutzer;
    nutzer.setInterval(50);
    QObject::connect(&nutzer, &QTimer::timeout, [&] {
        if (g.Fpl_Tab(2).WarteZeile == 0)
            return;
        nutzer.stop();
        startStop([&](StAnsicht& a) {
            gehalten = g.Fpl_Tab(2).Status == FplStatus_Angehalten;
            EXPECT_EQ(a.text("lblFplAktion"), QStringLiteral("unterbrochen"));
            a.klick("sevForts");
        });
        f.picFpl.click();
    });
    nutzer.start();
    f.picFpl.click();

    EXPECT_TRUE(gehalten);
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(g.Fpl_Tab(2).Status, FplStatus_Beendet);
    EXPECT_EQ(g.Mag_Tab(20).Stellung, 2);
    // Continued, the slot takes up its wait again, or the line before it
    // when the press came between two visits (the wait steps back a line).
    const std::vector<QString> rahmen = befehle(QStringLiteral("21 14"));
    const auto einmal = hexList({"22 14", "20", "21 14", "20"});
    const auto wieder = hexList({"22 14", "20", "22 14", "20", "21 14", "20"});
    EXPECT_TRUE(rahmen == einmal || rahmen == wieder) << ::testing::PrintToString(rahmen);
    QStringList saetze;
    for (const QString& z : trace())
        if (z.startsWith(u'['))
            saetze << z.left(5);
    EXPECT_EQ(saetze.first(), QStringLiteral("[2:1]")) << trace().join(u'\n').toStdString();
    EXPECT_TRUE(saetze.contains(QStringLiteral("[2:3]"))) << trace().join(u'\n').toStdString();
    EXPECT_EQ(saetze.last(), QStringLiteral("[2:4]")) << trace().join(u'\n').toStdString();
}

TEST_F(ScheduleRoad, PresetScheduleKeyLoadsSlotOneWithoutAskingAndOpensTheDialog)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    g.Fpl_F11 = datei(QStringLiteral("VORGABE.SFP"), {QStringLiteral("M, 20, R"), QStringLiteral("E")});
    g.Ablauf_Aktiv = -1;
    f.picTools[4].setVisible(true);
    sim->clear();
    startStop([](StAnsicht& a) {
        EXPECT_EQ(a.text("slbFplName"), QStringLiteral("VORGABE"));
        a.klick("sevStart");
        a.klick("sevForts");
    });
    int16_t taste = 122;
    int16_t shift = 0;
    Tasten_Befehl(taste, shift);
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(g.Fpl_Tab(1).Status, FplStatus_Beendet);
    EXPECT_EQ(befehle(QStringLiteral("22 14")), hexList({"22 14", "20"}));
}

TEST_F(ScheduleRoad, RecentScheduleAsksOnlyForTheSlot)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    f.MySchedules[1].setCaption(datei(QStringLiteral("LISTE.SFP"), {QStringLiteral("E")}));
    // No file dialog: the slot question alone, two up.
    slotFrage(2);
    frmKVL_MySchedules_Click(1);
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(g.Fpl_Namen(3), QStringLiteral("LISTE"));
    EXPECT_EQ(g.Fpl_Tab(3).Status, FplStatus_Geladen);
    // Cancelled, nothing is loaded.
    slotFrage(1, "sevFCanc");
    frmKVL_MySchedules_Click(1);
    EXPECT_EQ(g.Fpl_Tab(2).Status, FplStatus_Leer);
}

} // namespace
} // namespace kvl::testing
