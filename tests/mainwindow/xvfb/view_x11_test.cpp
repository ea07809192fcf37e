// The main window on an X server no window manager manages (ctest runs it
// in a virtual X server of its own): maximised as designed, it takes the
// screen itself once it is on the screen, and after that an exposure (each
// repaint the X server asks for) asks the X server nothing more.

#include "../mainwindow_fixture.h"

#include "kvl2001/mainwindow/frm_kvl_view.h"
#include "platform/ui/x11_link.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

namespace kvl::test {

namespace {

// How long the X server may take: generous, for a machine whose cores are
// all busy.
constexpr int Frist = 30000;

// The number of the connection's next request: the requests made between
// two readings are their difference less one (the reading's own).
unsigned int naechsteAnfrage(xcb_connection_t* c) { return xcb_no_operation(c).sequence; }

} // namespace

class MainWindowX11 : public MainWindowTest {};

TEST_F(MainWindowX11, AMaximisedWindowTakesTheScreenOnceAndLaterExposuresAskTheXServerNothing)
{
    xcb_connection_t* c = vb::x11Connection();
    ASSERT_NE(c, nullptr) << "runs on a virtual X server (ctest -R MainWindowX11)";
    FrmKVLView view(frmKVL(), frmAbl());
    starten();
    ASSERT_EQ(frmKVL().windowState(), vbMaximized);
    const QScreen* s = QGuiApplication::primaryScreen();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return view.windowHandle() && view.windowHandle()->isExposed()
                   && view.frameGeometry() == s->availableGeometry();
        },
        Frist))
        << "the window did not take the screen";
    // Its size is then taken for a normal one; maximised again, it is
    // already as large as the screen.
    frmKVL().setWindowState(vbMaximized);
    QCoreApplication::processEvents();
    ASSERT_EQ(frmKVL().windowState(), vbMaximized);

    // An exposure as the X server sends one for a repaint, with what it
    // starts run to its end; nothing is painted for an empty region.
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        const unsigned int vorher = naechsteAnfrage(c);
        QExposeEvent e{QRegion()};
        QCoreApplication::sendEvent(view.windowHandle(), &e);
        QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
        EXPECT_EQ(naechsteAnfrage(c) - vorher - 1, 0u) << "requests to the X server for an exposure";
    }
    EXPECT_EQ(view.frameGeometry(), s->availableGeometry());
}

} // namespace kvl::test
