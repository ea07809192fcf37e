// The converter's window offscreen: widgets found by their names, clicks
// that reach the handlers, the place that follows the run, scripted dialogs.

#include "conv_fixture.h"

#include "kvlconv/conv_view.h"
#include "platform/ui/window_place.h"

#include <QAction>
#include <QCheckBox>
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
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    port.answerFileOpen(fixture(QStringLiteral("KVLWIN.ini")));
    port.answerFileOpen(fixture(QStringLiteral("anlage.sgb")));
    for (int i = 0; i < 3; ++i)
        port.answerMsgBox(vb::vbOK);
    port.answerFileSave(path(QStringLiteral("neu.kvl")));
    auto* start = widget<QPushButton>("sevCom_0");
    ASSERT_NE(start, nullptr);
    start->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !vb::windowBeingPlaced(window.get()); }, 10000));

    // The lower right corner of the screen the state knows, with the whole
    // frame kept on the screen the window stands on.
    const QPoint ecke((1024 * 15 - 9165 - 200) / 15, (768 * 15 - 5340 - 500) / 15);
    const QRect bildschirm = window->screen()->availableGeometry();
    const QRect aussen = window->windowHandle()->frameGeometry();
    const QSize rahmen = aussen.size();
    EXPECT_EQ(aussen.topLeft(), QPoint(std::min(ecke.x(), bildschirm.right() + 1 - rahmen.width()),
                                       std::min(ecke.y(), bildschirm.bottom() + 1 - rahmen.height())));
    EXPECT_TRUE(bildschirm.contains(aussen));
    auto* status = widget<QLabel>("lblerl_2");
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), QStringLiteral("umgesetzt"));
    EXPECT_EQ(widget<QLabel>("lblerl_3")->text(), QStringLiteral("unberücksichtigt"));
    EXPECT_EQ(widget<QLabel>("labDatei_2")->text(), fixture(QStringLiteral("anlage.sgb")));
    EXPECT_EQ(widget<QLabel>("Label2")->text(), QStringLiteral("UMSETZUNG ERFOLGREICH !"));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(widget<QPushButton>("sevCom_2")->isEnabled());
    EXPECT_TRUE(widget<QLabel>("Label5")->isVisible());
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("neu.kvl"))));

    widget<QPushButton>("sevCom_2")->click();
    EXPECT_EQ(ended, 1);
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
