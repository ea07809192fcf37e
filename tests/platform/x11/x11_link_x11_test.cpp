// The X link on an X server of two screens, the program connected to the
// second (DISPLAY=:N.1): the root it reads from is that screen's, where Qt
// makes the program's windows, not the first screen's. Run by ctest inside
// xvfb-run with two screens; main() names the second.

#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int Frist = 30000;

std::vector<xcb_window_t> wurzeln(xcb_connection_t* c)
{
    std::vector<xcb_window_t> w;
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it))
        w.push_back(it.data->root);
    return w;
}

TEST(X11Link, TheRootIsThatOfTheScreenQtConnectedToWhereItsWindowsAre)
{
    xcb_connection_t* c = vb::x11Connection();
    ASSERT_NE(c, nullptr) << "runs on a virtual X server (ctest -R X11Link)";
    const std::vector<xcb_window_t> alle = wurzeln(c);
    ASSERT_EQ(alle.size(), 2u) << "the X server has two screens (xvfb-run -s \"-screen 0 ... -screen 1 ...\")";
    EXPECT_EQ(vb::x11Root(c), alle[1]);

    QWidget w;
    w.setGeometry(40, 60, 200, 100);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, Frist));
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_window_t(w.winId())), nullptr);
    ASSERT_NE(g, nullptr);
    const xcb_window_t wurzel = g->root;
    std::free(g);
    EXPECT_EQ(vb::x11Root(c), wurzel) << "the window is on another screen than the root read";

    // The client's corner is read against that root; against another
    // screen's there is none.
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(w.winId()), wurzel, 0, 0), nullptr);
    ASSERT_NE(t, nullptr);
    const QPoint ecke(t->dst_x, t->dst_y);
    std::free(t);
    EXPECT_EQ(vb::x11ClientCorner(w.windowHandle()), ecke);
}

} // namespace

// Qt connects to the second screen of the display xvfb-run made.
int main(int argc, char** argv)
{
    const QByteArray display = qgetenv("DISPLAY");
    if (!display.isEmpty() && !display.contains('.'))
        qputenv("DISPLAY", display + ".1");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
