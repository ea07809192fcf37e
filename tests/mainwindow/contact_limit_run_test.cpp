// A layout whose highest contact number is not a multiple of 16 (72: four
// feedback modules, contact tables up to 64) opened from the menu in the
// start modes with the last state and with the home position, run on a DIMAX
// central, and saved back with its own highest number.

#include "serial_run_fixture.h"

#include "kvl2001/files/files_data.h"
#include "kvl2001/link/link_data.h"
#include "tests/sim/wait.h"

#include <QFile>

namespace kvl::test {

struct StartModus {
    const char* name;
    int option;   // of the start-mode window
    QChar letter; // the mode it leaves
};

class HoechsterKontaktRun : public SerialRunTest, public ::testing::WithParamInterface<StartModus> {
protected:
    void SetUp() override
    {
        SerialRunTest::SetUp();
        auto& g = G();
        g.DigSysNr = 11;
        g.ComPortNr = 7;
        g.BaudZahl = QStringLiteral("9600");
        g.Max_KontNr = 72;
        einKontakt(2);
        // The highest contact the tables hold, occupied by loco 3 when the
        // layout was saved.
        Kont_Satz& k = g.Kont_Tab(64);
        k = g.Kont_Tab(1);
        k.X = 160;
        k.I_St = 3;
        k.Stat = 3;
        k.Loco = 3;
        anlageSchreiben(QStringLiteral("Zweiundsiebzig.kvl"));
        g.Kont_Tab(1) = Kont_Satz{};
        g.Kont_Tab(64) = Kont_Satz{};
        g.Max_KontNr = 64;
        g.DigSysNr = 1;
        g.ComPortNr = 0;
        L().Dimax_Erstantwort = 0;
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::Dimax);
    }

    QByteArray gespeichert() const
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The highest contact number item of the file's settings line.
    QByteArray hoechsterImFile() const
    {
        const QList<QByteArray> zeilen = gespeichert().split('\n');
        return zeilen.size() > 2 ? zeilen[2].split(',').value(6) : QByteArray();
    }
};

TEST_P(HoechsterKontaktRun, RunsWithoutAnErrorAndIsSavedBackWithItsOwnNumber)
{
    const StartModus& modus = GetParam();
    port.answerFileOpen(datei);
    port.answerModal(QStringLiteral("frmLaDat"), [&modus] {
        frmLaDat().sevoptStart[modus.option].click();
        frmLaDat().sevOK.click();
    });
    menue("EinlMen_0");
    auto& g = G();
    ASSERT_EQ(FD().AnlagePfad, datei);
    EXPECT_EQ(g.Max_KontNr, 72);
    EXPECT_EQ(g.Kont_Tab.ubound(), 64);
    ASSERT_EQ(g.Ablauf_Aktiv, -1);
    // The central is started; an error box on the way would have failed the
    // test already (the port expects none).
    ASSERT_TRUE(sim::waitUntil([&] { return station->hexFrames().size() >= 3; }));
    EXPECT_EQ(g.Kont_Tab(64).Stat, 3);
    EXPECT_EQ(g.Kont_Tab(64).Loco, 3);

    menue("DatMen_1");
    ASSERT_EQ(g.Ablauf_Aktiv, 0);
    menue("DatMen_5");
    EXPECT_EQ(port.unmet(), QString());
    EXPECT_EQ(hoechsterImFile(), QByteArray("72"));
    EXPECT_TRUE(gespeichert().contains("\r\n64,40,20,")) << "contact 64 is saved with the layout";
}

INSTANTIATE_TEST_SUITE_P(StartModes, HoechsterKontaktRun,
                         ::testing::Values(StartModus{"LastState", 0, u'L'}, StartModus{"HomePosition", 1, u'G'}),
                         [](const ::testing::TestParamInfo<StartModus>& info) { return std::string(info.param.name); });

} // namespace kvl::test
