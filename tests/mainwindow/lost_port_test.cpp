// The serial device gone in the middle of a run: COM1 is a symbolic link to
// the pseudo-terminal of a simulated XpressNet station (as KVL_COM1 names
// it). The station's end closes, a switching fails with error 68; the link
// is pointed at a new station and the box answered Retry: the port is
// opened again and the failed frame reaches the new station.

#include "serial_run_fixture.h"

#include "kvl2001/link/accessories.h"
#include "kvl2001/link/link_data.h"
#include "tests/sim/wait.h"

#include <QFile>

namespace kvl::test {

class LostPort : public SerialRunTest {
protected:
    void SetUp() override
    {
        SerialRunTest::SetUp();
        verweis = dir.filePath(QStringLiteral("KVL_COM1"));
        ASSERT_TRUE(QFile::link(pty.slavePath(), verweis));
        altesCom1 = qgetenv("KVL_COM1");
        qputenv("KVL_COM1", verweis.toUtf8());
        lenzAnlageMitStation(1, 2);
    }
    void TearDown() override
    {
        neueStation.reset();
        SerialRunTest::TearDown();
        if (altesCom1.isNull())
            qunsetenv("KVL_COM1");
        else
            qputenv("KVL_COM1", altesCom1);
    }
    // The station's end of the line closes, as when the interface is pulled.
    void stationWeg()
    {
        station.reset();
        pty.closeMaster();
        sim::runEventsFor(200);
    }
    // A new station on a pseudo-terminal of its own; the link now names it.
    void neueStationAnschliessen()
    {
        ASSERT_TRUE(neuesPty.isOpen());
        neueStation = std::make_unique<sim::StationSim>(neuesPty, sim::StationFamily::XpressNet);
        neueStation->setXpressNetVersion(3);
        ASSERT_TRUE(QFile::remove(verweis));
        ASSERT_TRUE(QFile::link(neuesPty.slavePath(), verweis));
    }

    QString verweis;
    QByteArray altesCom1;
    sim::PtyPair neuesPty;
    std::unique_ptr<sim::StationSim> neueStation;
};

TEST_F(LostPort, RetryOpensThePortAgainAndTheFailedSwitchingReachesTheNewStation)
{
    FrmKVL& f = frmKVL();
    oeffnen();
    ASSERT_EQ(G().Ablauf_Aktiv, -1);
    ASSERT_TRUE(f.trfCom.portOpen());
    sim::runEventsFor(300);
    ASSERT_EQ(G().Betriebs_Flags[0], -1);
    // Nothing else sends meanwhile: the switching is the first to meet the
    // lost device.
    for (vb::Control* t : {&f.trmTimer1, &f.trmRMZeit, &f.trmPrLok, &f.trmModellZeit})
        t->setEnabled(false);
    const int16_t stopp = G().Betriebs_Flags[1];

    stationWeg();
    neueStationAnschliessen();
    port.clearRecord();
    port.answerMsgBox(vb::vbRetry);
    QStringList hinweise;
    const int id = f.lblHinweis.listen([&](vb::Control& c, vb::Prop was) {
        if (was == vb::Prop::Caption)
            hinweise << c.caption();
    });
    int16_t magnet = 6;
    int16_t ausgang = 1;
    Magn_Stellen(magnet, ausgang);
    sim::runEventsFor(300);
    f.lblHinweis.unlisten(id);

    ASSERT_EQ(port.asked().size(), 1u);
    EXPECT_TRUE(port.asked()[0].prompt.contains(QStringLiteral("(68)"))) << port.asked()[0].prompt.toStdString();
    // Lost while the box is up, active again once opened.
    EXPECT_EQ(hinweise, (QStringList{QStringLiteral("COM1 nicht verfügbar !"), QStringLiteral("COM1 aktiv !")}));
    ASSERT_TRUE(f.trfCom.portOpen());
    // The set frame that failed, then the switch-off, and no start of the
    // station (no track-power frame).
    const std::vector<QString> erwartet{QStringLiteral("52 01 8B D8"), QStringLiteral("52 01 83 D0")};
    EXPECT_EQ(neueStation->hexFrames(), erwartet);
    EXPECT_EQ(G().Betriebs_Flags[1], stopp);
    EXPECT_EQ(f.lblHinweis.caption(), QStringLiteral("COM1 aktiv !"));
}

} // namespace kvl::test
