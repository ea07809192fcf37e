// A modal dialog of the UI port stands above the program's windows that are
// kept on top of the others: it is kept on top itself when it opens while
// one is on the screen, and when one appears while it is open. Without such
// a window it is an ordinary dialog. (The stacking a window manager gives
// it is checked under openbox in tests/windows.)

#include "platform/ui/qt_ui_port.h"
#include "support/when_modal.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <source_location>

using kvl::testing::WhenModal;

namespace {

bool keptOnTop(const QWidget* w)
{
    return (w->windowFlags() & Qt::WindowStaysOnTopHint)
           || (w->windowHandle() && (w->windowHandle()->flags() & Qt::WindowStaysOnTopHint));
}

// Opens a modal window through the port; once it is up, acts on it, and
// then hides it (the window's own Hide ends the wait). One that does not
// come up, or is still up at the deadline, fails the test at the caller's
// line and is hidden, so the wait ends.
void modalOeffnen(vb::QtUiPort& port, std::function<void(QWidget*)> tun,
                  std::source_location an = std::source_location::current())
{
    WhenModal dann(
        [&tun](QWidget* modal) {
            QPointer<QWidget> dialog = modal;
            tun(dialog);
            if (dialog)
                dialog->hide();
        },
        std::chrono::seconds(20), an);
    port.showModal(QStringLiteral("frmModal"));
    EXPECT_TRUE(dann.seen());
}

TEST(ModalAbove, AModalStandsAboveTheProgramsWindowsKeptOnTop)
{
    vb::QtUiPort port;
    port.registerModal(QStringLiteral("frmModal"), [] {
        auto w = std::make_unique<QWidget>();
        w->resize(200, 100);
        return w;
    });
    QWidget haupt;
    haupt.resize(400, 300);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));

    // Nothing kept on top: an ordinary dialog.
    modalOeffnen(port, [](QWidget* dialog) { EXPECT_FALSE(keptOnTop(dialog)); });

    // Opened while a window kept on top is on the screen.
    {
        QWidget oben(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        oben.resize(300, 200);
        oben.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&oben));
        modalOeffnen(port, [](QWidget* dialog) { EXPECT_TRUE(keptOnTop(dialog)); });
        // A hidden one keeps nothing on top.
        oben.hide();
        modalOeffnen(port, [](QWidget* dialog) { EXPECT_FALSE(keptOnTop(dialog)); });
    }

    // A window kept on top that appears while the dialog is open.
    modalOeffnen(port, [](QWidget* dialog) {
        EXPECT_FALSE(keptOnTop(dialog));
        QWidget oben(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
        oben.resize(300, 200);
        oben.show();
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return keptOnTop(dialog); }, 5000));
        EXPECT_TRUE(dialog->isVisible());
    });

    // A message box of the port likewise.
    QWidget oben(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    oben.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&oben));
    WhenModal box([](QWidget* modal) {
        EXPECT_TRUE(keptOnTop(modal));
        modal->close();
    });
    port.msgBox(QStringLiteral("Text"), 0, QStringLiteral("Titel"));
    EXPECT_TRUE(box.seen());
}

} // namespace

// Off X (on Wayland; here Qt's offscreen screen) the window a modal dialog is
// transient for is all that keeps it above that window: the modal watch
// leaves it. (On X the dialog is made transient for the whole program
// instead, so that a window manager stacks it above the windows kept on
// top: checked under openbox in tests/windows.)
TEST(ModalAbove, OffXAModalKeepsTheWindowItIsTransientFor)
{
    QWidget haupt;
    haupt.resize(400, 300);
    haupt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&haupt));
    vb::QtUiPort port;
    port.registerModal(QStringLiteral("frmModal"), [&haupt] {
        auto w = std::make_unique<QWidget>(&haupt, Qt::Dialog);
        w->resize(200, 100);
        return w;
    });
    modalOeffnen(port, [&haupt](QWidget* dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog->windowHandle()->transientParent(), haupt.windowHandle());
    });
}
