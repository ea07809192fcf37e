// How the programs show their windows: a window the window manager left
// minimised while the program had it hidden comes up normal, and a window
// asked for again comes to the front, restored.

#include "platform/control_state.h"
#include "platform/ui/control_binder.h"
#include "platform/ui/window_show.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(WindowShow, AWindowLeftMinimisedWhileHiddenIsShownNormal)
{
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QWidget tool(&owner, Qt::Tool);
    tool.resize(100, 200);
    tool.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool));
    // The window manager iconified the group; then the program hid the tool.
    tool.setWindowState(Qt::WindowMinimized);
    owner.showMinimized();
    tool.hide();
    QApplication::processEvents();
    owner.showNormal();
    QApplication::processEvents();

    vb::showWindow(&tool);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_FALSE(tool.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&tool));
}

TEST(WindowShow, StateShownAgainBringsItsWindowToTheFrontRestored)
{
    vb::Control form(QStringLiteral("frmTest"));
    form.setVisible(false);
    QWidget w;
    vb::ControlBinder binder;
    binder.bind(form, &w, 15.0);
    form.setVisible(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    struct Fall {
        const char* was;
        bool minimised;
    };
    for (const Fall& f : {Fall{"covered", false}, Fall{"minimised by the user", true}}) {
        if (f.minimised)
            w.showMinimized();
        other.raise();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other)) << f.was;
        form.toFront();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w)) << f.was;
        EXPECT_FALSE(w.windowState() & Qt::WindowMinimized) << f.was;
        EXPECT_TRUE(w.isVisible()) << f.was;
    }
    // A window the state hides is not brought back by the request.
    form.setVisible(false);
    form.toFront();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
