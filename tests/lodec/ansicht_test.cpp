// The decoder window on its real widgets, offscreen: typing, the focus rule
// of the scroll bars, the option pairs and the end button; and the whole
// road in run mode over XpressNet on a pty: options item 9, read range 1,
// end, with the cycle stopped while the window is open and the station
// started again afterwards.

#include "mainwindow/mainwindow_fixture.h"

#include "kvl2001/editors/frm_lodec_view.h"
#include "kvl2001/editors/lodec_daten.h"
#include "kvl2001/editors/lodec_dialog.h"
#include "kvl2001/files/layout_file.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "platform/file_table.h"
#include "platform/serial_ports.h"
#include "platform/vb_clock.h"
#include "tests/sim/pty_pair.h"
#include "tests/sim/station_sim.h"
#include "tests/sim/wait.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace kvl::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Finds a widget by its object name, which is the control name with its index, such as txbEWert_2.
// A wrong name or type is reported with EXPECT, since ASSERT cannot be used in a function that
// returns a value.
template <class W>
W* in(QWidget& fenster, const QString& name)
{
    auto* w = fenster.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
}

// Runs the decoder window on its widgets with a scripted port in place of the user's dialogs. What
// happens while the window is open is handed to the port beforehand and runs inside the menu click
// that opens it.
class LoDecAnsicht : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        resetLinkDaten();
        resetLoDecDaten();
    }
    void TearDown() override
    {
        resetLoDecDaten();
        // Checked here for each test, so a leftover or failed script step is not missed when the
        // test itself does not ask.
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
        MainWindowTest::TearDown();
    }
    vb::ScriptedUiPort port;
    // Holds a reference to port and must therefore be declared after it, so that it is destroyed
    // first.
    vb::ScopedUi usePort{port};
};

TEST_F(LoDecAnsicht, TypingScrollingAndOptionsOnTheRealWidgets)
{
    starten();
    bool gezeigt = false;
    // The body runs when the menu click at the end of the test opens the window; gezeigt proves
    // that it ran, as its checks would otherwise be skipped in silence.
    port.answerModal(u"frmLoDec"_s, [&] {
        FrmLoDecView fenster(frmLoDec());
        fenster.show();
        QApplication::processEvents();
        gezeigt = true;
        FrmLoDec& f = frmLoDec();
        EXPECT_EQ(fenster.windowTitle(), f.caption());
        EXPECT_EQ(in<QPushButton>(fenster, u"sevEprom_1"_s)->text(), u"   Auslesen  angezeigte CV's bis 29"_s);
        EXPECT_EQ(in<QLineEdit>(fenster, u"txbEWert_2"_s)->text(), u"4"_s);
        EXPECT_TRUE(in<QLineEdit>(fenster, u"txbEWert_2"_s)->isReadOnly());
        EXPECT_EQ(in<QLabel>(fenster, u"slbHinweis"_s)->text(), f.slbHinweis.caption());

        // The address typed: the long address and its option.
        QLineEdit* adresse = in<QLineEdit>(fenster, u"txbEWert_1"_s);
        adresse->setFocus();
        adresse->selectAll();
        // The first key replaces the selected text, and each digit is a change of its own: 2, 25,
        // 250, 2500. The address turns from short to long on the way, at 250.
        QTest::keyClicks(adresse, u"2500"_s);
        QApplication::processEvents();
        EXPECT_EQ(in<QScrollBar>(fenster, u"vscEWert_1"_s)->value(), -2500);
        EXPECT_TRUE(in<QRadioButton>(fenster, u"optCV29_5_1"_s)->isChecked());
        EXPECT_EQ(in<QLabel>(fenster, u"lblEprom_1"_s)->text(), u" CV17/18: Lok-Empfänger-Adresse"_s);
        // 2500 is 9 * 256 + 196, and CV17 holds 192 + 9.
        EXPECT_EQ(G().CV_Werte(17), 201);

        // A main-row scroll bar: focus first, then the step.
        QScrollBar* cv3 = in<QScrollBar>(fenster, u"vscEWert_3"_s);
        // Focus alone already makes CV3 the chosen CV, as the number field shows before any step
        // is taken.
        cv3->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        EXPECT_EQ(f.txbEWert[0].text(), u"3"_s);
        // Key Up lowers the value of the bar; because it holds negated numbers, the CV itself
        // rises.
        QTest::keyClick(cv3, Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(G().CV_Werte(3), 5);
        EXPECT_EQ(in<QLineEdit>(fenster, u"txbCV_AWert"_s)->text(), u"5"_s);
        EXPECT_EQ(in<QLineEdit>(fenster, u"txbEWert_3"_s)->text(), u"5"_s);

        // An option pair: inverse direction.
        // Clicked on its circle: the wrapped caption need not reach the middle.
        QRadioButton* invers = in<QRadioButton>(fenster, u"optCV29_1_1"_s);
        QTest::mouseClick(invers, Qt::LeftButton, {}, QPoint(6, invers->height() / 2));
        QApplication::processEvents();
        // The 32 comes from the long address typed above, the 1 from the inverse direction just
        // clicked.
        EXPECT_EQ(G().CV_Werte(29), 4 + 32 + 1);
        EXPECT_FALSE(in<QRadioButton>(fenster, u"optCV29_1_0"_s)->isChecked());

        // A value typed for a speed step draws its bar.
        f.vscEWert[0].setValue(-70);
        QLineEdit* wert = in<QLineEdit>(fenster, u"txbCV_AWert"_s);
        wert->setFocus();
        wert->selectAll();
        QTest::keyClicks(wert, u"100"_s);
        QApplication::processEvents();
        // The bars count from CV67, the first speed step, so CV70 has index 3.
        QLabel* balken = in<QLabel>(fenster, u"sroEprom_3"_s);
        EXPECT_TRUE(balken->isVisible());
        // The integer division gives 66; one pixel either way is allowed for rounding.
        EXPECT_NEAR(balken->height(), 1000 / 15, 1);
        EXPECT_EQ(in<QLabel>(fenster, u"lblEprW_3"_s)->text(), u"100"_s);

        QTest::mouseClick(in<QPushButton>(fenster, u"sevEprom_0"_s), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(f.loaded());
    });
    frmKVL_OptMen_Click(9);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(L().LoDec_Aktiv, 0);
}

// Adds the whole road around the window: a pty as serial port 7, a station simulator on it, the
// main window's view and a layout file that names both the system and the port.
class LoDecImLauf : public LoDecAnsicht {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.isOpen()) << pty.error().toStdString();
        ASSERT_TRUE(dir.isValid());
        LoDecAnsicht::SetUp();
        vb::mapSerialPort(7, pty.slavePath());
        view = std::make_unique<FrmKVLView>(frmKVL(), frmAbl());
        starten();
        auto& g = G();
        // These settings are what goes into the layout file; they are undone once it has been
        // written.
        g.DigSysNr = 9;
        g.ComPortNr = 7;
        g.BaudZahl = u"9600"_s;
        datei = dir.filePath(u"Lenz.kvl"_s);
        vb::files().open(datei, vb::OpenMode::Output, 1);
        Anlage_Schreiben();
        vb::files().close(1);
        // Different values now, so that the system and port used later must come from loading the
        // file.
        g.DigSysNr = 1;
        g.ComPortNr = 0;
        station = std::make_unique<sim::StationSim>(pty, sim::StationFamily::XpressNet);
        station->setXpressNetVersion(3);
    }
    void TearDown() override
    {
        station.reset();
        // Closing the port may throw, for instance when a test failed before opening it; the rest
        // of the clean-up has to run all the same.
        try {
            frmKVL().trfCom.setPortOpen(false);
        } catch (...) {
        }
        view.reset();
        vb::files().abandonAll();
        vb::clearSerialPortMap();
        LoDecAnsicht::TearDown();
    }
    // Goes through the action of the real menu, so an entry that is missing or disabled fails. The
    // ASSERTs leave this helper alone, and the test carries on after it.
    void menue(const char* name)
    {
        auto* a = view->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    std::vector<int> gelesen() const
    {
        std::vector<int> l;
        for (const sim::Frame& f : station->frames())
            if (f.bytes.size() == 4 && uint8_t(f.bytes[0]) == 0x22 && uint8_t(f.bytes[1]) == 0x15)
                l.push_back(uint8_t(f.bytes[2]));
        return l;
    }

    QTemporaryDir dir;
    QString datei;
    sim::PtyPair pty;
    std::unique_ptr<sim::StationSim> station;
    std::unique_ptr<FrmKVLView> view;
};

TEST_F(LoDecImLauf, OptionsItemNineReadRangeOneAndEnd)
{
    FrmKVL& f = frmKVL();
    // Both answers are queued first, as the menu entry asks for the file and then shows the start
    // form before it returns.
    port.answerFileOpen(datei);
    port.answerModal(u"frmLaDat"_s, [] {
        frmLaDat().sevoptStart[1].click();
        frmLaDat().sevOK.click();
    });
    menue("EinlMen_0");
    ASSERT_EQ(G().Ablauf_Aktiv, -1);
    ASSERT_TRUE(f.trmTimer1.enabled());
    // Lets the start of the station pass, so that the clear below removes its frames from the
    // record.
    sim::runEventsFor(300);
    // Maker 99 in CV8 is what brings CV128 into the expected list below.
    for (int cv = 1; cv <= 255; ++cv)
        station->setCv(cv, cv == 8 ? 99 : cv == 7 ? 34 : cv == 29 ? 6 : cv % 50 + 1);
    station->clear();

    bool offen = false;
    port.answerModal(u"frmLoDec"_s, [&] {
        offen = true;
        // The cycle timer must stand still while the window is open, or its frames would mix with
        // the CV requests.
        EXPECT_FALSE(f.trmTimer1.enabled());
        FrmLoDecView fenster(frmLoDec());
        fenster.show();
        QApplication::processEvents();
        {
            // Waits of whole seconds, eight times as fast.
            vb::ScopedScaledClock uhr(8.0);
            // The fast clock covers just this click, which returns when the read range is through.
            QTest::mouseClick(in<QPushButton>(fenster, u"sevEprom_1"_s), Qt::LeftButton);
        }
        EXPECT_EQ(gelesen(), (std::vector<int>{5, 7, 8, 128, 29, 1, 2, 3, 4, 9}));
        EXPECT_EQ(G().CV_Werte(1), 2);
        EXPECT_EQ(in<QLineEdit>(fenster, u"txbEWert_2"_s)->text(), u"3"_s);
        EXPECT_TRUE(in<QPushButton>(fenster, u"sevEprom_1"_s)->isEnabled());
        EXPECT_FALSE(f.trmTimer1.enabled());
        // From here the record takes in the end of the window and the restart, so the frames found
        // below cannot stem from the first start.
        station->clear();
        QTest::mouseClick(in<QPushButton>(fenster, u"sevEprom_0"_s), Qt::LeftButton);
        QApplication::processEvents();
    });
    // Returns after the window has closed, so the checks that follow see the link already on its
    // way back.
    menue("OptMen_9");
    EXPECT_TRUE(offen);
    EXPECT_FALSE(frmLoDec().loaded());
    EXPECT_TRUE(f.trmTimer1.enabled());
    sim::runEventsFor(300);
    // The station started again: power on, version and status.
    const auto hex = station->hexFrames();
    // Each frame has to occur somewhere; their order is left open, since the running cycle may
    // send frames in between.
    for (const char* rahmen : {"21 81 A0", "21 21 00", "21 24 05"})
        EXPECT_NE(std::find(hex.begin(), hex.end(), QString::fromLatin1(rahmen)), hex.end()) << rahmen;
}

} // namespace
} // namespace kvl::test
