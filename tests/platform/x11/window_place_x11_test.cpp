// Placement on a real X server, under a window manager the test itself is:
// on a second connection it frames every window it maps, moves the frame
// as a window asks and as the user drags it, and answers each request and
// each move with a configure notify. How it answers is the case's: with the
// client's place, as window managers do, or with the frame's corner, a
// place the X server never has the client at, so that the placer's request
// is never answered. A window placed so must end its placing all the same,
// and the user's moves after that are the user's.
// Run by ctest inside xvfb-run, on a display no other window manager has.

#include "platform/ui/window_place.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QProcess>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << ',' << p.y(); }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }

namespace {

// How long the program may take to answer: generous, for a machine whose
// cores are all busy.
constexpr int Frist = 10000;

class Fenstermanager {
public:
    enum class Antwort { Klient, Rahmen };

    // The frame around a client: a title bar above, borders around.
    static constexpr QMargins Rand{4, 20, 4, 4};

    Fenstermanager()
        : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_))
            return;
        const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        wurzel_ = s->root;
        // Only one client may be the display's window manager.
        const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* fehler =
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, wurzel_, XCB_CW_EVENT_MASK, &maske));
        verwaltet_ = !fehler;
        std::free(fehler);
        leser_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        QObject::connect(leser_.get(), &QSocketNotifier::activated, [this] { verarbeiten(); });
    }

    ~Fenstermanager()
    {
        for (const xcb_atom_t a : ankuendigung_)
            xcb_delete_property(c_, wurzel_, a);
        leser_.reset();
        xcb_disconnect(c_);
    }

    bool verwaltet() const { return verwaltet_; }

    // Answers a client's request for frame extents (EWMH) as every window
    // manager the users run does, in order with what it was sent before: a
    // program learns so when the window manager has handled its requests.
    // Announced on the root as a window manager announces it; the
    // announcement goes with the window manager's connection.
    void rahmenAuskunftGeben()
    {
        anfrage_ = atom("_NET_REQUEST_FRAME_EXTENTS");
        rahmenMasse_ = atom("_NET_FRAME_EXTENTS");
        const xcb_atom_t unterstuetzt = atom("_NET_SUPPORTED");
        const xcb_atom_t pruefung = atom("_NET_SUPPORTING_WM_CHECK");
        const xcb_window_t eigenes = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, eigenes, wurzel_, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        for (const xcb_window_t w : {eigenes, wurzel_})
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, pruefung, XCB_ATOM_WINDOW, 32, 1, &eigenes);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, wurzel_, unterstuetzt, XCB_ATOM_ATOM, 32, 1, &anfrage_);
        xcb_flush(c_);
        ankuendigung_ = {unterstuetzt, pruefung};
    }

    Antwort antwort = Antwort::Klient;
    // Requests of the program's that asked to move a window.
    int verschiebeAuftraege = 0;

    // Everything the X server has for it up to now handled.
    void abgleichen()
    {
        std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        verarbeiten();
    }

    // The user drags the window's frame to the corner; the window manager
    // reports where the window stands now, as on every step of a drag.
    // What it reported the client's place to be.
    QPoint ziehen(const QWidget& w, QPoint rahmenEcke)
    {
        const auto it = rahmen_.find(xcb_window_t(w.winId()));
        if (it == rahmen_.end())
            return Nirgends;
        Rahmen& r = it->second;
        r.ecke = rahmenEcke;
        const uint32_t ort[] = {uint32_t(rahmenEcke.x()), uint32_t(rahmenEcke.y())};
        xcb_configure_window(c_, r.fenster, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, ort);
        const QPoint gemeldet = melden(xcb_window_t(w.winId()), r);
        xcb_flush(c_);
        return gemeldet;
    }

    // The user drags the window's edge: the window manager sizes the
    // client, and reports it as on every step of a drag.
    void groesseZiehen(const QWidget& w, QSize klient)
    {
        const auto it = rahmen_.find(xcb_window_t(w.winId()));
        if (it == rahmen_.end())
            return;
        Rahmen& r = it->second;
        r.klient = klient;
        const uint32_t rahmen[] = {uint32_t(klient.width() + Rand.left() + Rand.right()),
                                   uint32_t(klient.height() + Rand.top() + Rand.bottom())};
        xcb_configure_window(c_, r.fenster, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, rahmen);
        const uint32_t groesse[] = {uint32_t(klient.width()), uint32_t(klient.height())};
        xcb_configure_window(c_, xcb_window_t(w.winId()), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, groesse);
        melden(xcb_window_t(w.winId()), r);
        xcb_flush(c_);
    }

    QSize klientGroesse(const QWidget& w) const
    {
        const auto it = rahmen_.find(xcb_window_t(w.winId()));
        return it == rahmen_.end() ? QSize() : it->second.klient;
    }

    // Where the window manager has the window's frame, and where it last
    // reported the client to be; Nirgends for a window it has not framed.
    static constexpr QPoint Nirgends{-30000, -30000};
    QPoint rahmenEcke(const QWidget& w) const
    {
        const auto it = rahmen_.find(xcb_window_t(w.winId()));
        return it == rahmen_.end() ? Nirgends : it->second.ecke;
    }
    QPoint gemeldet(const QWidget& w) const
    {
        const auto it = rahmen_.find(xcb_window_t(w.winId()));
        return it == rahmen_.end() ? Nirgends : it->second.gemeldet;
    }

private:
    struct Rahmen {
        xcb_window_t fenster = XCB_WINDOW_NONE;
        QPoint ecke;
        QSize klient;
        QPoint gemeldet;
    };

    void verarbeiten()
    {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            switch (e->response_type & 0x7F) {
            case XCB_MAP_REQUEST:
                abbilden(reinterpret_cast<xcb_map_request_event_t*>(e)->window);
                break;
            case XCB_CONFIGURE_REQUEST:
                einrichten(*reinterpret_cast<xcb_configure_request_event_t*>(e));
                break;
            case XCB_DESTROY_NOTIFY:
                if (const auto it = rahmen_.find(reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window);
                    it != rahmen_.end()) {
                    xcb_destroy_window(c_, it->second.fenster);
                    rahmen_.erase(it);
                }
                break;
            case XCB_UNMAP_NOTIFY:
                if (const auto it = rahmen_.find(reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window);
                    it != rahmen_.end())
                    xcb_unmap_window(c_, it->second.fenster);
                break;
            case XCB_CLIENT_MESSAGE:
                if (const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                    anfrage_ != XCB_ATOM_NONE && m->type == anfrage_) {
                    const uint32_t masse[] = {uint32_t(Rand.left()), uint32_t(Rand.right()), uint32_t(Rand.top()),
                                              uint32_t(Rand.bottom())};
                    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, m->window, rahmenMasse_, XCB_ATOM_CARDINAL, 32,
                                        4, masse);
                }
                break;
            default:
                break;
            }
            std::free(e);
        }
        xcb_flush(c_);
    }

    // The window asks for its frame's corner (north-west gravity) or for its
    // client's (static gravity, as WM_NORMAL_HINTS says).
    bool klientEcke(xcb_window_t k)
    {
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, k, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
        bool statisch = false;
        if (r && xcb_get_property_value_length(r) >= int(18 * sizeof(uint32_t))) {
            const auto* h = static_cast<const uint32_t*>(xcb_get_property_value(r));
            constexpr uint32_t pWinGravity = 1u << 9;
            statisch = (h[0] & pWinGravity) && h[17] == XCB_GRAVITY_STATIC;
        }
        std::free(r);
        return statisch;
    }

    QPoint rahmenFuer(xcb_window_t k, QPoint gefragt)
    {
        return klientEcke(k) ? gefragt - QPoint(Rand.left(), Rand.top()) : gefragt;
    }

    void abbilden(xcb_window_t k)
    {
        auto it = rahmen_.find(k);
        if (it == rahmen_.end()) {
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, k), nullptr);
            if (!g)
                return;
            Rahmen r;
            r.klient = QSize(g->width, g->height);
            r.ecke = rahmenFuer(k, QPoint(g->x, g->y));
            std::free(g);
            r.fenster = xcb_generate_id(c_);
            const uint32_t werte[] = {XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
            xcb_create_window(c_, XCB_COPY_FROM_PARENT, r.fenster, wurzel_, int16_t(r.ecke.x()), int16_t(r.ecke.y()),
                              uint16_t(r.klient.width() + Rand.left() + Rand.right()),
                              uint16_t(r.klient.height() + Rand.top() + Rand.bottom()), 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, werte);
            // The client outlives the window manager's connection.
            xcb_change_save_set(c_, XCB_SET_MODE_INSERT, k);
            xcb_reparent_window(c_, k, r.fenster, int16_t(Rand.left()), int16_t(Rand.top()));
            it = rahmen_.emplace(k, r).first;
        }
        xcb_map_window(c_, k);
        xcb_map_window(c_, it->second.fenster);
        melden(k, it->second);
    }

    void einrichten(const xcb_configure_request_event_t& e)
    {
        const auto it = rahmen_.find(e.window);
        if (it == rahmen_.end()) {
            // Not framed (not mapped): the request as it is.
            uint32_t werte[7];
            int n = 0;
            uint16_t maske = 0;
            auto wert = [&](uint16_t bit, uint32_t v) {
                if (e.value_mask & bit) {
                    maske |= bit;
                    werte[n++] = v;
                }
            };
            wert(XCB_CONFIG_WINDOW_X, uint32_t(e.x));
            wert(XCB_CONFIG_WINDOW_Y, uint32_t(e.y));
            wert(XCB_CONFIG_WINDOW_WIDTH, e.width);
            wert(XCB_CONFIG_WINDOW_HEIGHT, e.height);
            xcb_configure_window(c_, e.window, maske, werte);
            return;
        }
        Rahmen& r = it->second;
        const uint16_t ort = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
        if (e.value_mask & ort) {
            ++verschiebeAuftraege;
            const bool statisch = klientEcke(e.window);
            QPoint gefragt = statisch ? r.ecke + QPoint(Rand.left(), Rand.top()) : r.ecke;
            if (e.value_mask & XCB_CONFIG_WINDOW_X)
                gefragt.setX(e.x);
            if (e.value_mask & XCB_CONFIG_WINDOW_Y)
                gefragt.setY(e.y);
            r.ecke = statisch ? gefragt - QPoint(Rand.left(), Rand.top()) : gefragt;
        }
        if (e.value_mask & XCB_CONFIG_WINDOW_WIDTH)
            r.klient.setWidth(e.width);
        if (e.value_mask & XCB_CONFIG_WINDOW_HEIGHT)
            r.klient.setHeight(e.height);
        const uint32_t rahmen[] = {uint32_t(r.ecke.x()), uint32_t(r.ecke.y()),
                                   uint32_t(r.klient.width() + Rand.left() + Rand.right()),
                                   uint32_t(r.klient.height() + Rand.top() + Rand.bottom())};
        xcb_configure_window(c_, r.fenster,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                                 | XCB_CONFIG_WINDOW_HEIGHT,
                             rahmen);
        const uint32_t klient[] = {uint32_t(r.klient.width()), uint32_t(r.klient.height())};
        xcb_configure_window(c_, e.window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, klient);
        melden(e.window, r);
    }

    // The synthetic configure notify a window manager sends when it moved a
    // window's frame: the client's place on the screen, or, answering
    // falsely, the frame's corner.
    QPoint melden(xcb_window_t k, Rahmen& r)
    {
        const QPoint ort = antwort == Antwort::Klient ? r.ecke + QPoint(Rand.left(), Rand.top()) : r.ecke;
        xcb_configure_notify_event_t n{};
        n.response_type = XCB_CONFIGURE_NOTIFY;
        n.event = k;
        n.window = k;
        n.above_sibling = XCB_WINDOW_NONE;
        n.x = int16_t(ort.x());
        n.y = int16_t(ort.y());
        n.width = uint16_t(r.klient.width());
        n.height = uint16_t(r.klient.height());
        xcb_send_event(c_, 0, k, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&n));
        r.gemeldet = ort;
        return ort;
    }

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    xcb_connection_t* c_;
    xcb_window_t wurzel_ = XCB_WINDOW_NONE;
    bool verwaltet_ = false;
    xcb_atom_t anfrage_ = XCB_ATOM_NONE;
    xcb_atom_t rahmenMasse_ = XCB_ATOM_NONE;
    std::vector<xcb_atom_t> ankuendigung_;
    std::unique_ptr<QSocketNotifier> leser_;
    std::map<xcb_window_t, Rahmen> rahmen_;
};

// Everything the program asked of the X server up to now has reached the
// window manager, and its answers the program.
void abgleichen(Fenstermanager& wm)
{
    for (int i = 0; i < 2; ++i) {
        QApplication::processEvents();
        QGuiApplication::sync();
        wm.abgleichen();
        QApplication::processEvents();
    }
}

TEST(WindowPlaceX11, AWindowWhoseRequestsAreNeverAnsweredEndsItsPlacingAndTheUsersNextMoveIsRecorded)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server (QT_QPA_PLATFORM=xcb)";
    Fenstermanager wm;
    ASSERT_TRUE(wm.verwaltet()) << "the display has a window manager already: the test runs on a display of its "
                                   "own (ctest starts it in xvfb-run)";
    struct Fall {
        const char* was;
        Fenstermanager::Antwort antwort;
    };
    const Fall faelle[] = {
        {"answered with the client's place", Fenstermanager::Antwort::Klient},
        {"answered with the frame's corner, never where the X server has the client",
         Fenstermanager::Antwort::Rahmen},
    };
    const QPoint entworfen(40, 30);
    for (const Fall& f : faelle) {
        wm.antwort = f.antwort;
        QWidget w;
        w.resize(200, 100);
        vb::placeWindow(&w, entworfen);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, Frist)) << f.was;
        // The window manager's answer to the window's mapping taken in.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.windowHandle()->geometry().topLeft() == wm.gemeldet(w); }, Frist))
            << f.was;
        abgleichen(wm);
        EXPECT_EQ(wm.rahmenEcke(w), entworfen) << f.was;
        // The user drags the window on, a step at a time, each answered by
        // the window manager and taken in by the program before the next:
        // while the window is being placed, a move is the window system's;
        // once its answers are spent, the placing ends.
        const int auftraege = wm.verschiebeAuftraege;
        QPoint ecke = entworfen;
        int schritte = 0;
        while (vb::windowBeingPlaced(&w) && schritte < 100) {
            ecke += QPoint(2, 1);
            ++schritte;
            const QPoint gemeldet = wm.ziehen(w, ecke);
            ASSERT_TRUE(QTest::qWaitFor([&] { return w.windowHandle()->geometry().topLeft() == gemeldet; }, Frist))
                << f.was << ": the move to " << ::testing::PrintToString(gemeldet) << " never reached the program";
            abgleichen(wm);
        }
        EXPECT_FALSE(vb::windowBeingPlaced(&w)) << f.was << ": still being placed after " << schritte << " moves";
        // The user's next move is the user's: recorded, and the window left
        // where the user put it.
        const QPoint nutzer = ecke + QPoint(100, 80);
        const QPoint gemeldet = wm.ziehen(w, nutzer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.windowHandle()->geometry().topLeft() == gemeldet; }, Frist))
            << f.was;
        abgleichen(wm);
        EXPECT_TRUE(vb::windowMovedByUser(&w)) << f.was;
        EXPECT_EQ(wm.verschiebeAuftraege, auftraege) << f.was << ": the program moved the window the user dragged";
        EXPECT_EQ(wm.rahmenEcke(w), nutzer) << f.was;
    }
}

bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(Frist) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The program places a window while the user holds a mouse button down, the
// window's edge being dragged: a request sent then carries the size Qt has
// last taken in, which the drag has left behind, and a window manager that
// takes it puts the window back to that size. The request waits until the
// button is let go, and carries the drag's last size then. The window
// manager tells when it has handled the request, as the ones the users run
// do: the program reads the window's place once it has, not from whatever
// the X server holds when the program gets round to it (on a busy machine
// still the place before the request, which a program taking the server's
// place for the window manager's answer would ask for again).
TEST(WindowPlaceX11, APlaceAskedForWhileTheUserDragsIsMadeWhenTheButtonIsLetGoWithTheDragsLastSize)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server (QT_QPA_PLATFORM=xcb)";
    Fenstermanager wm;
    ASSERT_TRUE(wm.verwaltet()) << "the display has a window manager already";
    wm.rahmenAuskunftGeben();
    QWidget w;
    w.resize(200, 100);
    vb::placeWindow(&w, QPoint(40, 30));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, Frist));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vb::windowBeingPlaced(&w); }, Frist));
    abgleichen(wm);
    ASSERT_EQ(wm.rahmenEcke(w), QPoint(40, 30));

    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("500"),
                         QStringLiteral("mousedown"), QStringLiteral("1")}));
    ASSERT_TRUE(QTest::qWaitFor([] { return vb::x11ButtonHeld(); }, Frist)) << "the press never reached the program";
    // One step of the drag taken in by the program, the next not yet.
    wm.groesseZiehen(w, QSize(260, 140));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(260, 140); }, Frist));
    wm.groesseZiehen(w, QSize(300, 170));
    wm.abgleichen();
    const int auftraege = wm.verschiebeAuftraege;
    vb::placeWindow(&w, QPoint(120, 90));
    abgleichen(wm);
    EXPECT_EQ(wm.verschiebeAuftraege, auftraege) << "a request went out while the button was held";
    EXPECT_EQ(wm.rahmenEcke(w), QPoint(40, 30));
    EXPECT_FALSE(vb::windowBeingPlaced(&w));

    ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            abgleichen(wm);
            return wm.rahmenEcke(w) == QPoint(120, 90) && !vb::windowBeingPlaced(&w);
        },
        Frist))
        << "the frame at " << ::testing::PrintToString(wm.rahmenEcke(w));
    EXPECT_EQ(wm.klientGroesse(w), QSize(300, 170));
    EXPECT_EQ(w.size(), QSize(300, 170));
}

} // namespace
