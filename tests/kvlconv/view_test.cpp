// The converter's window offscreen: widgets found by their names, clicks
// that reach the handlers, the place that follows the run, scripted dialogs.

#include "conv_fixture.h"

#include "kvlconv/conv_view.h"
#include "platform/ui/window_place.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace kvlconv::testing {
namespace {

class ConvWindow : public ConvTest {
protected:
    void SetUp() override
    {
        ConvTest::SetUp();
        window = std::make_unique<ConvView>(frmConv());
    }
    void TearDown() override
    {
        window.reset();
        ConvTest::TearDown();
    }
    template <class W>
    W* widget(const char* name)
    {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    std::unique_ptr<ConvView> window;
};

TEST_F(ConvWindow, ShowsTheStateAndPassesClicksOn)
{
    window->show();
    EXPECT_EQ(window->windowTitle(), frmConv().Form.caption());
    EXPECT_EQ(window->centralWidget()->size(), QSize(9165 / 15, 5340 / 15));
    auto* box0 = widget<QCheckBox>("chkDatei_0");
    auto* box1 = widget<QCheckBox>("chkDatei_1");
    ASSERT_TRUE(box0 && box1);
    EXPECT_TRUE(box0->isChecked());
    EXPECT_EQ(box0->text(), QStringLiteral("KVLWIN.INI (immer notwendig)"));
    box0->click();
    EXPECT_TRUE(box0->isChecked()); // always converted
    box1->click();
    EXPECT_TRUE(frmConv().chkDatei[1].checked());
    EXPECT_FALSE(widget<QLabel>("lblerl_2")->isVisible());
    EXPECT_EQ(widget<QLabel>("labDatei_5")->text(), QString());
    EXPECT_EQ(widget<QLabel>("Label2")->text(), QStringLiteral("Anschließend Umsetzung starten!"));

    widget<QAction>("Spr_1")->trigger();
    EXPECT_EQ(widget<QPushButton>("sevCom_2")->text(), QStringLiteral("TERM"));
    EXPECT_EQ(box0->text(), QStringLiteral("KVLWIN.INI (always necessary)"));
}

TEST_F(ConvWindow, ARunFromTheStartButtonMovesTheWindowAndShowsTheResult)
{
    // The state knows the screen the window stands on, as the program sets
    // it, so the place is the run's and not the screen's clamp.
    const QRect bildschirm = window->screen()->geometry();
    frmConv().screenWidth = bildschirm.width() * 15;
    frmConv().screenHeight = bildschirm.height() * 15;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !vb::windowBeingPlaced(window.get()); }, 10000));
    // Under a window manager the frame is known some time after the map.
    if (!qEnvironmentVariableIsEmpty("KVL_FENSTERMANAGER"))
        (void)QTest::qWaitFor([this] { return window->windowHandle()->frameMargins() != QMargins(); }, 5000);
    // Long folders, as the files of a layout usually have.
    const QString ordner = path(QStringLiteral("Eigene Dateien/Modellbahn/KVLWIN-Sicherung/Anlage Keller"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString ini = ordner + QStringLiteral("/KVLWIN.ini");
    const QString sgb = ordner + QStringLiteral("/ANLAGE.SGB");
    const QString neu = ordner + QStringLiteral("/Neue Anlage im Keller.kvl");
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("KVLWIN.ini")), ini));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("anlage.sgb")), sgb));
    port.answerFileOpen(ini);
    port.answerFileOpen(sgb);
    for (int i = 0; i < 3; ++i)
        port.answerMsgBox(vb::vbOK);
    port.answerFileSave(neu);
    auto* start = widget<QPushButton>("sevCom_0");
    ASSERT_NE(start, nullptr);
    start->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !vb::windowBeingPlaced(window.get()); }, 10000));

    // The whole frame stands 500 twips above the screen's bottom edge and
    // 200 left of its right edge (to the pixel the twips round to).
    const QRect aussen = window->windowHandle()->frameGeometry();
    EXPECT_NEAR((bildschirm.bottom() - aussen.bottom()) * 15, 500, 14) << aussen.bottom();
    EXPECT_NEAR((bildschirm.right() - aussen.right()) * 15, 200, 14) << aussen.right();
    EXPECT_TRUE(bildschirm.contains(aussen));
    auto* status = widget<QLabel>("lblerl_2");
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral("umgesetzt"));
    EXPECT_EQ(widget<QLabel>("lblerl_3")->text(), QStringLiteral("unberücksichtigt"));
    EXPECT_EQ(widget<QLabel>("Label2")->text(), QStringLiteral("UMSETZUNG ERFOLGREICH !"));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(widget<QPushButton>("sevCom_2")->isEnabled());
    EXPECT_TRUE(widget<QLabel>("Label5")->isVisible());
    EXPECT_TRUE(QFile::exists(neu));

    // Every label of a path draws one line that ends with the file's name
    // whole; the caption and the tool tip keep the full path.
    const struct {
        const char* name;
        vb::Control& control;
        QString path;
    } pfade[] = {
        {"labDatei_0", frmConv().labDatei[0], ini},
        {"labDatei_2", frmConv().labDatei[2], sgb},
        {"Label5", frmConv().Label5, neu},
    };
    for (const auto& p : pfade) {
        auto* label = widget<QLabel>(p.name);
        ASSERT_NE(label, nullptr);
        const QString zeile = label->text();
        EXPECT_EQ(p.control.caption(), p.path) << p.name;
        EXPECT_EQ(label->toolTip(), p.path) << p.name;
        EXPECT_FALSE(label->wordWrap()) << p.name;
        EXPECT_FALSE(zeile.contains(u'\n')) << p.name;
        EXPECT_NE(zeile, p.path) << p.name << " is too narrow for the whole path";
        EXPECT_TRUE(zeile.endsWith(QStringLiteral("/") + QFileInfo(p.path).fileName()))
            << p.name << ": " << zeile.toStdString();
        EXPECT_TRUE(p.path.startsWith(zeile.left(4))) << p.name << ": " << zeile.toStdString();
        EXPECT_LE(label->fontMetrics().horizontalAdvance(zeile), label->contentsRect().width()) << p.name;
    }

    widget<QPushButton>("sevCom_2")->click();
    EXPECT_EQ(ended, 1);
}

// A path label draws anew when its caption or its width changes.
// START disabled while its file dialog runs keeps the keys: a Return or
// Space after the dialog was cancelled presses "Neustart" and the next one
// START again, never "Abbruch", which ends the program.
TEST_F(ConvWindow, StartKeepsTheFocusThroughItsDialogAndNeustart)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* start = widget<QPushButton>("sevCom_0");
    ASSERT_NE(start, nullptr);
    start->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), start);
    const auto fokus = [this] {
        const QWidget* w = window->focusWidget();
        return w ? w->objectName().toStdString() : std::string("none");
    };
    for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(taste == Qt::Key_Return ? "Return" : "Space");
        port.answerFileOpen(std::nullopt);
        QTest::keyClick(QApplication::focusWidget(), taste);
        EXPECT_EQ(port.pending(), 0) << "START was not pressed";
        EXPECT_EQ(start->text(), QStringLiteral("Neustart"));
        EXPECT_EQ(window->focusWidget(), start) << fokus();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), taste);
        EXPECT_EQ(ended, 0) << "Abbruch was pressed";
        EXPECT_EQ(start->text(), QStringLiteral("START"));
        EXPECT_EQ(window->focusWidget(), start) << fokus();
    }
}

// After a conversion START stays disabled and ENDE takes the keys it held:
// the next Return or Space ends the program, as the user expects.
TEST_F(ConvWindow, AfterAConversionEndeHasTheKeysStartHeld)
{
    const QString ini = path(QStringLiteral("KVLWIN.ini"));
    const QString sgb = path(QStringLiteral("ANLAGE.SGB"));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("KVLWIN.ini")), ini));
    ASSERT_TRUE(QFile::copy(fixture(QStringLiteral("anlage.sgb")), sgb));
    for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(taste == Qt::Key_Return ? "Return" : "Space");
        window.reset();
        fresh();
        window = std::make_unique<ConvView>(frmConv());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* start = widget<QPushButton>("sevCom_0");
        auto* ende = widget<QPushButton>("sevCom_2");
        ASSERT_TRUE(start && ende);
        start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), start);
        port.answerFileOpen(ini);
        port.answerFileOpen(sgb);
        for (int i = 0; i < 3; ++i)
            port.answerMsgBox(vb::vbOK);
        port.answerFileSave(path(QStringLiteral("neu.kvl")));
        QTest::keyClick(start, taste);
        ASSERT_EQ(widget<QLabel>("Label2")->text(), QStringLiteral("UMSETZUNG ERFOLGREICH !"));
        ASSERT_FALSE(start->isEnabled());
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->focusWidget() == ende; }, 5000))
            << "the keys stay with the disabled START";
        ended = 0;
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.get(), taste);
        EXPECT_EQ(ended, 1) << "the key did not press ENDE";
    }
}

TEST_F(ConvWindow, APathLabelFollowsItsCaptionAndWidth)
{
    window->show();
    auto* label = widget<QLabel>("labDatei_3");
    ASSERT_NE(label, nullptr);
    vb::Control& c = frmConv().labDatei[3];
    const QString lang = QStringLiteral("/home/anlage/Modellbahn/Fahrstrassen des Bahnhofs/ANLAGE.SST");
    c.setCaption(lang);
    const QString schmal = label->text();
    EXPECT_TRUE(schmal.endsWith(QStringLiteral("/ANLAGE.SST"))) << schmal.toStdString();
    EXPECT_LT(schmal.size(), lang.size());

    c.setWidth(c.width() * 4); // wide enough for the whole path
    EXPECT_EQ(label->text(), lang);
    c.setWidth(c.width() / 4);
    EXPECT_EQ(label->text(), schmal);

    c.setCaption(QStringLiteral("C:\\KVLWIN\\ANLAGE.SST"));
    EXPECT_EQ(label->text(), QStringLiteral("C:\\KVLWIN\\ANLAGE.SST"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("C:\\KVLWIN\\ANLAGE.SST"));
    c.setCaption(QString());
    EXPECT_EQ(label->text(), QString());
    EXPECT_EQ(label->toolTip(), QString());
}

// The one window asks the window system for the design's default frame: a
// title bar with the window menu, close, minimise and maximise buttons.
TEST_F(ConvWindow, AsksForTheTitleBarOfTheDesignsDefaultFrame)
{
    window->show();
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType hint : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    EXPECT_TRUE(window->isVisible());
}

} // namespace
} // namespace kvlconv::testing
