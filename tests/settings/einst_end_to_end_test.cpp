// The settings dialog in the running program: options item 4 through the
// real menu, the station type and port changed on the dialog's widgets, OK;
// the first start then talks to the simulated station on the new line.

#include "mainwindow/serial_run_fixture.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_einst.h"
#include "kvl2001/forms/frm_ladat.h"
#include "kvl2001/settings/frm_einst_view.h"
#include "tests/sim/wait.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

namespace kvl::test {

using namespace Qt::Literals::StringLiterals;

class EinstEndToEnd : public SerialRunTest {
protected:
    void SetUp() override
    {
        SerialRunTest::SetUp();
        // A layout for a 6050 without a port, with one contact.
        auto& g = G();
        g.DigSysNr = 1;
        g.ComPortNr = 0;
        g.BaudZahl = QStringLiteral("2400");
        einKontakt(2);
        anlageSchreiben(QStringLiteral("Anlage.kvl"));
        g.Kont_Tab(1) = Kont_Satz{};
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::XpressNet);
        station->setXpressNetVersion(3);
    }
};

TEST_F(EinstEndToEnd, TypeAndPortChangedInTheDialogReachTheLineAtTheFirstStart)
{
    auto& g = G();
    // Opened for changes: the editor, no run.
    port.answerFileOpen(datei);
    port.answerModal(QStringLiteral("frmLaDat"), [] {
        frmLaDat().sevoptStart[2].click();
        frmLaDat().sevOK.click();
    });
    menue("EinlMen_0");
    ASSERT_EQ(g.Ablauf_Aktiv, 0);
    ASSERT_EQ(g.DigSysNr, 1);
    ASSERT_EQ(g.ComPortNr, 0);
    QString typName, rate;
    port.answerModal(u"frmEinst"_s, [&] {
        FrmEinstView dialog(frmEinst());
        dialog.show();
        auto* typ = dialog.findChild<QScrollBar*>(u"vsbWINI_2"_s);
        auto* com = dialog.findChild<QScrollBar*>(u"vsbWINI_3"_s);
        ASSERT_TRUE(typ && com);
        // Up from 1 to 9, the LI101F.
        for (int i = 0; i < 8; ++i)
            typ->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // The thumb dragged to port 7.
        com->setValue(-7);
        typName = dialog.findChild<QLineEdit*>(u"txbWINI_2"_s)->text();
        rate = dialog.findChild<QLineEdit*>(u"txbWINI_16"_s)->text();
        EXPECT_EQ(dialog.findChild<QLineEdit*>(u"txbWINI_3"_s)->text(), u"COM7"_s);
        QTest::mouseClick(dialog.findChild<QWidget*>(u"sevEOK"_s), Qt::LeftButton);
    });
    menue("OptMen_4");
    EXPECT_EQ(typName, u"LENZ Digital plus mit LI101F"_s);
    EXPECT_EQ(rate, u"19.200"_s);
    EXPECT_FALSE(frmEinst().loaded());
    EXPECT_EQ(g.DigSysNr, 9);
    EXPECT_EQ(g.ComPortNr, 7);
    EXPECT_EQ(g.BaudZahl, u"19200"_s);

    menue("AblMen_0");
    EXPECT_EQ(g.Ablauf_Aktiv, -1);
    ASSERT_TRUE(sim::waitUntil([&] { return !station->frames().empty(); }));
    sim::runEventsFor(300);
    const auto frames = station->frames();
    EXPECT_EQ(station->hexFrames().front(), u"21 81 A0"_s);
    const sim::LineSettings neu{19200, 'n', 8, 1};
    for (const sim::Frame& f : frames)
        EXPECT_TRUE(f.line == neu) << f.line.baud << f.line.parity << f.line.dataBits << f.line.stopBits;
    menue("AblMen_2");
    sim::runEventsFor(100);
}

} // namespace kvl::test
