// The main window in run mode, photographed: a layout opened on an XpressNet
// station simulated on a pseudo-terminal, the loco bar filled, one loco
// ramping up from the throttle while the cycle runs on its real timer, and
// the function panel open. Under a virtual X server (KVL_SHOT_OUT set) the
// whole screen is saved as a test artefact; offscreen the window is rendered.

#include "mainwindow/serial_run_fixture.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_ladat.h"
#include "kvl2001/panel/function_panel.h"
#include "kvl2001/panel/loco_bar.h"
#include "kvl2001/panel/throttle.h"
#include "tests/sim/wait.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QScreen>

namespace kvl::test {

class RunModeScreenshot : public SerialRunTest {
protected:
    void SetUp() override
    {
        SerialRunTest::SetUp();
        auto& g = G();
        g.DigSysNr = 9;
        g.ComPortNr = 7;
        g.BaudZahl = QStringLiteral("9600");
        const char* namen[] = {"BR 218", "V 100", "E 44", "BR 50", "VT 98", "E 103", "Koef", "BR 86"};
        for (int n = 1; n <= 8; ++n) {
            Lok_Satz& l = g.Lok_Tab(n);
            l.Definiert = -1;
            l.InLeiste = -1;
            l.Kurzname = QString::fromLatin1(namen[n - 1]);
            l.Fahrstufen = 28;
            l.MinStufe = 1;
            l.MaxStufe = 28;
            l.AnzFkt = 8;
        }
        einKontakt(2);
        anlageSchreiben(QStringLiteral("Foto.kvl"));
        g.DigSysNr = 1;
        g.ComPortNr = 0;
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::XpressNet);
        station->setXpressNetVersion(3);
    }
};

TEST_F(RunModeScreenshot, LocoBarMovingLocoAndFunctionPanel)
{
    FrmKVL& f = frmKVL();
    view->show();
    port.answerFileOpen(datei);
    port.answerModal(QStringLiteral("frmLaDat"), [] {
        frmLaDat().sevoptStart[1].click();
        frmLaDat().sevOK.click();
    });
    auto* oeffnen = view->findChild<QAction*>(QStringLiteral("EinlMen_0"));
    ASSERT_TRUE(oeffnen && oeffnen->isEnabled());
    oeffnen->trigger();
    ASSERT_TRUE(f.picTools[4].visible());
    sim::runEventsFor(300);
    EXPECT_GE(f.sevLok.count(), 8);
    EXPECT_EQ(f.sevLok[2].caption(), QStringLiteral("3"));

    // Loco 3 from the bar, driven up from the throttle; the cycle ramps it.
    f.sevLok[2].click();
    EXPECT_EQ(f.lblLokNr.caption(), QStringLiteral("3"));
    f.sliGSHebel.setValue(20);
    frmKVL_sliGSHebel_Scroll();
    frmKVL_picF1_F16_Click();
    EXPECT_TRUE(frmAbl().picSonderf.visible());
    sim::waitUntil([] { return G().Lok_Tab(3).Fahrstufe >= 6; }, 5000);
    sim::runEventsFor(200);
    EXPECT_GT(G().Lok_Tab(3).Fahrstufe, 0) << "the loco moves";
    EXPECT_GT(f.prbLok[2].value(), 0) << "its bar button follows";

    QImage bild;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        bild = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    else
        bild = view->grab().toImage();
    ASSERT_FALSE(bild.isNull());
    EXPECT_GT(bild.width(), 400);
    const QString ziel = qEnvironmentVariable("KVL_SHOT_OUT");
    if (!ziel.isEmpty()) {
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        EXPECT_TRUE(bild.save(ziel)) << ziel.toStdString();
    }
}

} // namespace kvl::test
