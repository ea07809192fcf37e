// The window manager's requests and looks, and the fixture, that every test
// of test_fensteraktionen drives openbox with; and the guard that keeps the
// binary off any display but its wrapper's.

#include "fensteraktionen.h"
#include "fensteraktionen_lauf.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_ende.h"
#include "kvl2001/reports/anz_fenster.h"
#include "platform/scripted_ui_port.h"
#include "platform/ui/qt_ui_port.h"
#include "platform/ui/window_place.h"
#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QDialog>
#include <QDeadlineTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace kvl::forms_test {
namespace {

// xdotool releases a key it pressed a few milliseconds later; on a machine
// whose cores are all busy it may wait longer than the server's autorepeat
// delay between the two, and the server repeats the key ("2" typed as
// "22"). The test's display types each key once.
void ohneTastenwiederholung()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(c)) {
        const uint32_t aus = XCB_AUTO_REPEAT_MODE_OFF;
        std::free(xcb_request_check(c, xcb_change_keyboard_control_checked(c, XCB_KB_AUTO_REPEAT_MODE, &aus)));
    }
    xcb_disconnect(c);
}

// The tests move and click the mouse: they run only on the display that
// their wrapper (mit_fenstermanager.sh) set up under openbox, never on the
// desktop of whoever started them.
class NurAufDemTestbildschirm : public ::testing::Environment {
    void SetUp() override
    {
        const QByteArray fuer = qgetenv("KVL_TESTFENSTERMANAGER");
        const QByteArray anzeige = qgetenv("DISPLAY");
        if (fuer.isEmpty() || fuer != anzeige)
            GTEST_FAIL() << "test_fensteraktionen moves and clicks the mouse on the display it runs on; it runs "
                            "only on the virtual display that tests/windows/mit_fenstermanager.sh starts openbox "
                            "on (run it through ctest -R FensterAktionen). KVL_TESTFENSTERMANAGER is \""
                         << fuer.toStdString() << "\", DISPLAY is \"" << anzeige.toStdString() << "\".";
        ohneTastenwiederholung();
    }
};
// Registered here, once for the whole binary, whichever tests it runs.
[[maybe_unused]] ::testing::Environment* const nurAufDemTestbildschirm =
    ::testing::AddGlobalTestEnvironment(new NurAufDemTestbildschirm);

// A session writes no warning of Qt's window system layer (qt.qpa.*): each
// fails the test it comes in, and still reaches the log as before.
QtMessageHandler qtsAusgabe = nullptr;

void qpaMeldung(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
{
    if (kontext.category && QByteArray(kontext.category).startsWith("qt.qpa") && typ != QtDebugMsg
        && typ != QtInfoMsg)
        ADD_FAILURE() << "Qt's window system layer warned: " << kontext.category << ": " << text.toStdString();
    if (qtsAusgabe)
        qtsAusgabe(typ, kontext, text);
}

class KeineQpaWarnung : public ::testing::Environment {
    void SetUp() override { qtsAusgabe = qInstallMessageHandler(qpaMeldung); }
    void TearDown() override { qInstallMessageHandler(qtsAusgabe); }
};
[[maybe_unused]] ::testing::Environment* const keineQpaWarnung =
    ::testing::AddGlobalTestEnvironment(new KeineQpaWarnung);

// A window in a failure's message: its name, or, for a message box (which
// has none), its class and title.
std::string fensterName(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName().toStdString();
    return std::string(w->metaObject()->className()) + " \"" + w->windowTitle().toStdString() + '"';
}

} // namespace

Ausgabe ausfuehren(const QString& programm, const QStringList& argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForStarted(10000))
        return {false, programm + QStringLiteral(" did not start: ") + p.errorString()};
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {false, programm + QStringLiteral(" did not finish")};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {false, QStringLiteral("%1 %2 failed (exit code %3): %4")
                           .arg(programm, argumente.join(QLatin1Char(' ')))
                           .arg(p.exitCode())
                           .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed())};
    return {true, QString::fromLocal8Bit(p.readAllStandardOutput())};
}

void auftrag(const QString& programm, const QStringList& argumente)
{
    const Ausgabe a = ausfuehren(programm, argumente);
    EXPECT_TRUE(a.ok) << a.text.toStdString();
}

QString id(const QWidget* w) { return QString::number(w->winId()); }

void xdotool(const QStringList& argumente) { auftrag(QStringLiteral("xdotool"), argumente); }

void minimieren(const QWidget* w) { xdotool({QStringLiteral("windowminimize"), id(w)}); }
void aktivieren(const QWidget* w) { xdotool({QStringLiteral("windowactivate"), id(w)}); }

QString zustand(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(no window)");
    return zustand(w->winId());
}

QString zustand(WId fenster)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"),
                                 {QStringLiteral("-id"), QString::number(fenster), QStringLiteral("WM_STATE")});
    if (!a.ok)
        return QStringLiteral("(no state: ") + a.text + QLatin1Char(')');
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window state: (\\w+)")).match(a.text);
    if (m.hasMatch())
        return m.captured(1);
    if (a.text.contains(QLatin1String("WM_STATE:  not found")))
        return QStringLiteral("Withdrawn");
    return QStringLiteral("(no state in: ") + a.text.trimmed() + QLatin1Char(')');
}

QList<WId> wurzelFenster(const char* eigenschaft)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(eigenschaft)});
    QList<WId> ids;
    auto it = QRegularExpression(QStringLiteral("0x[0-9a-fA-F]+")).globalMatch(a.text);
    while (it.hasNext())
        ids << it.next().captured(0).toULongLong(nullptr, 16);
    return ids;
}

bool fenstermanagerDa() { return vb::x11WindowManagerRuns(); }

WId oben()
{
    const QList<WId> stapel = wurzelFenster("_NET_CLIENT_LIST_STACKING");
    return stapel.isEmpty() ? 0 : stapel.last();
}
WId aktiv()
{
    if (!fenstermanagerDa())
        return xFokus();
    const QList<WId> a = wurzelFenster("_NET_ACTIVE_WINDOW");
    return a.isEmpty() ? 0 : a.first();
}
int stapelPlatz(const QWidget* w) { return int(wurzelFenster("_NET_CLIENT_LIST_STACKING").indexOf(w->winId())); }

bool maximiertFuerOpenbox(const QWidget* w)
{
    const Ausgabe a = ausfuehren(QStringLiteral("xprop"), {QStringLiteral("-id"), id(w), QStringLiteral("_NET_WM_STATE")});
    return a.text.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED"));
}

// Asked of the window manager with the gravity NorthWest, which names the
// frame's corner whatever gravity the window asks for itself (a plain move
// of the client window would be read by it).
void verschieben(const QWidget* w, QPoint ort)
{
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-r"), id(w), QStringLiteral("-e"),
                                      QStringLiteral("1,%1,%2,-1,-1").arg(ort.x()).arg(ort.y())});
}

void zeigerZiehen(QPoint von, QPoint nach)
{
    auto zeiger = [](const QString& was, QPoint p) {
        xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), was,
                 QStringLiteral("1")});
        EXPECT_TRUE(fenstermanagerFertig()) << was.toStdString();
    };
    zeiger(QStringLiteral("mousedown"), von);
    xdotool({QStringLiteral("mousemove"), QString::number((von.x() + nach.x()) / 2),
             QString::number((von.y() + nach.y()) / 2)});
    EXPECT_TRUE(fenstermanagerFertig());
    zeiger(QStringLiteral("mouseup"), nach);
}

void titelZiehen(const QWidget* w, QPoint ort)
{
    // The grip and the way from the frame the window manager has given the
    // window last: a wait that ended on the X server's state (a property
    // read by xprop) comes before the program has read the window's new
    // geometry, and Qt's copy may still be the maximised frame.
    abgleichen();
    const QRect r = frameOf(w);
    // Left of the title bar's buttons, below its top edge.
    const QPoint griff(r.x() + r.width() / 3, r.y() + 5);
    zeigerZiehen(griff, griff + (ort - r.topLeft()));
}

void handZiehen(QPoint von, QPoint nach)
{
    QStringList zug{QStringLiteral("mousemove"), QString::number(von.x()), QString::number(von.y()),
                    QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.2")};
    constexpr int schritte = 12;
    for (int i = 1; i <= schritte; ++i) {
        const QPoint p = von + (nach - von) * i / schritte;
        zug << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y())
            << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    zug << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess hand;
    hand.start(QStringLiteral("xdotool"), zug);
    ASSERT_TRUE(hand.waitForStarted(Frist)) << "xdotool did not start";
    EXPECT_TRUE(bis([&] { return hand.state() == QProcess::NotRunning; })) << "the drag did not end";
    EXPECT_EQ(hand.exitCode(), 0) << hand.readAllStandardError().toStdString();
}

QRect klient(const QWidget* w) { return w->windowHandle() ? w->windowHandle()->geometry() : w->geometry(); }

namespace {

// No client holds the pointer: a grab of our own, on a connection of its
// own, is granted (and given back at once).
bool zeigerFrei()
{
    static xcb_connection_t* eigene = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(eigene))
        return true;
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(eigene)).data->root;
    xcb_grab_pointer_reply_t* r = xcb_grab_pointer_reply(
        eigene,
        xcb_grab_pointer(eigene, 0, wurzel, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    const bool frei = r && r->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(r);
    if (frei) {
        xcb_ungrab_pointer(eigene, XCB_CURRENT_TIME);
        xcb_flush(eigene);
    }
    return frei;
}

} // namespace

void titelKlick(const QWidget* w)
{
    const QRect r = frameOf(w);
    xdotool({QStringLiteral("mousemove"), QString::number(r.x() + r.width() / 2), QString::number(r.y() + 5),
             QStringLiteral("click"), QStringLiteral("1")});
    // A window manager may hold the pointer a while after a click on a
    // title bar, waiting for a second one (xfwm4's double click): a click
    // the user makes after that is a click of its own.
    EXPECT_TRUE(bis(zeigerFrei)) << "the window manager holds the pointer after a click on a title bar";
}

void klick(const QWidget* w)
{
    const QRect r = klient(w);
    xdotool({QStringLiteral("mousemove"), QString::number(r.x() + r.width() / 2),
             QString::number(r.y() + r.height() / 2), QStringLiteral("click"), QStringLiteral("1")});
}

void klickBei(QPoint p)
{
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

void klickAuf(const QWidget* w) { klickBei(bildschirmFlaeche(w).center()); }

void tasten(const QStringList& tasten) { xdotool(QStringList{QStringLiteral("key")} + tasten); }

WId xFokus()
{
    xcb_connection_t* c = vb::x11Connection();
    if (!c)
        return 0;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const WId f = r ? r->focus : 0;
    std::free(r);
    return f;
}

namespace {

std::string fensterText(WId x)
{
    const QWidget* w = vb::x11TopLevelWidget(uint32_t(x));
    return std::to_string(x) + (w ? " (" + w->objectName().toStdString() + ")" : std::string(" (not the program's)"));
}

} // namespace

std::string tastenText()
{
    const QWidget* qt = QApplication::activeWindow();
    const QWidget* feld = QApplication::focusWidget();
    return "the X focus in " + fensterText(xFokus()) + ", active " + fensterText(aktiv()) + ", for Qt "
           + (qt ? qt->objectName().toStdString() : "none") + " with the focus in "
           + (feld ? feld->objectName().toStdString() : "none");
}

void wmctrlAktivieren(const QWidget* w)
{
    if (!fenstermanagerDa()) {
        xdotool({QStringLiteral("windowraise"), id(w), QStringLiteral("windowfocus"), id(w)});
        return;
    }
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), id(w)});
}

std::optional<QPoint> freieStelle(const QRect& bereich, const std::vector<QRect>& verdeckt)
{
    constexpr int teile = 32;
    for (int y = 1; y < teile; ++y)
        for (int x = 1; x < teile; ++x) {
            const QPoint p(bereich.x() + bereich.width() * x / teile, bereich.y() + bereich.height() * y / teile);
            if (std::none_of(verdeckt.begin(), verdeckt.end(), [p](const QRect& r) { return r.contains(p); }))
                return p;
        }
    return std::nullopt;
}

QRect bildschirmFlaeche(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

namespace {

// Asks again after each pause until the answer comes or the time is up.
bool fragenBis(const std::function<bool()>& erreicht, const std::function<void()>& pause)
{
    const QDeadlineTimer frist(Frist);
    while (!erreicht()) {
        if (frist.hasExpired())
            return false;
        pause();
    }
    return true;
}

} // namespace

bool bis(const std::function<bool()>& erreicht)
{
    return fragenBis(erreicht, [] { QTest::qWait(20); });
}

bool ohneLaufBis(const std::function<bool()>& erreicht)
{
    return fragenBis(erreicht, [] { QThread::msleep(10); });
}

void abgleichen()
{
    QGuiApplication::sync();
    QApplication::processEvents();
}

namespace {

// A request for the frame extents of a window of the connection's own,
// never shown: true once the window manager has answered, as `warten`
// waits for it.
bool rahmenBeantwortet(xcb_connection_t* c, xcb_atom_t anfrage, xcb_atom_t rahmen,
                       const std::function<bool(const std::function<bool()>&)>& warten)
{
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t fenster = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, fenster, wurzel, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = fenster;
    m.type = anfrage;
    xcb_send_event(c, 0, wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(c);
    const bool beantwortet = warten([&] {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, fenster, rahmen, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        const bool da = r && r->type == XCB_ATOM_CARDINAL;
        std::free(r);
        return da;
    });
    xcb_destroy_window(c, fenster);
    xcb_flush(c);
    return beantwortet;
}

} // namespace

// Everything the window manager was asked before now is done, as
// fenstermanagerFertig tells it, without the program's event loop: while a
// hold stands. Asked through the test's own connection.
bool fenstermanagerFertigOhneLauf()
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const bool beantwortet = rahmenBeantwortet(c, atomAuf(c, "_NET_REQUEST_FRAME_EXTENTS"),
                                               atomAuf(c, "_NET_FRAME_EXTENTS"), ohneLaufBis);
    xcb_disconnect(c);
    return beantwortet;
}

xcb_atom_t atomAuf(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

uint32_t serverZeit(xcb_connection_t* c)
{
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t w = xcb_generate_id(c);
    const uint32_t maske = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, 0, w, s->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, s->root_visual, XCB_CW_EVENT_MASK,
                      &maske);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
    uint32_t zeit = 0;
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        const bool da = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY;
        if (da)
            zeit = reinterpret_cast<const xcb_property_notify_event_t*>(e)->time;
        std::free(e);
        if (da)
            break;
    }
    xcb_destroy_window(c, w);
    return zeit;
}

::testing::AssertionResult bisZustand(const QWidget* w, const QString& erwartet)
{
    QString zuletzt;
    if (bis([&] { return (zuletzt = zustand(w)) == erwartet; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fensterName(w) << " is " << zuletzt.toStdString()
                                         << ", not " << erwartet.toStdString() << ", " << Frist
                                         << " ms after the request";
}

::testing::AssertionResult bisMinimiert(const QWidget* w)
{
    ::testing::AssertionResult ikon = bisZustand(w, QStringLiteral("Iconic"));
    if (!ikon)
        return ikon;
    if (bis([w] { return bool(w->windowState() & Qt::WindowMinimized); }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fensterName(w)
                                         << " is Iconic, but the program never saw its window minimised";
}

std::string text(const QRect& r) { return ::testing::PrintToString(r); }

std::string lage(const QWidget* w)
{
    if (!w)
        return "(no window)";
    return "frame " + text(frameOf(w)) + " around " + text(klient(w));
}

// Everything the window manager was asked before now is done: it handles
// what it is sent in order, so once it has answered a later request (the
// frame extents for a window of our own, never shown), it has also raised
// the window a click or an activation asked it to. A window that stands on
// top at once then stands there after the window manager's own raise, not
// before it.
::testing::AssertionResult fenstermanagerFertig()
{
    xcb_connection_t* c = vb::x11Connection();
    if (!c)
        return ::testing::AssertionFailure() << "no X connection";
    // Without a window manager the X server has done what it was asked
    // once it answers.
    if (!fenstermanagerDa()) {
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        return ::testing::AssertionSuccess();
    }
    const bool beantwortet =
        rahmenBeantwortet(c, vb::x11Atom("_NET_REQUEST_FRAME_EXTENTS"), vb::x11Atom("_NET_FRAME_EXTENTS"), bis);
    if (beantwortet)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the window manager never answered a request for frame extents";
}

::testing::AssertionResult nochMinimiert(const QWidget* w)
{
    if (::testing::AssertionResult fertig = fenstermanagerFertig(); !fertig)
        return fertig;
    abgleichen();
    const QString z = zustand(w);
    if (z != QLatin1String("Iconic"))
        return ::testing::AssertionFailure() << fensterName(w) << " is " << z.toStdString()
                                             << " again, though nobody asked for it";
    if (!(w->windowState() & Qt::WindowMinimized))
        return ::testing::AssertionFailure() << fensterName(w)
                                             << " is Iconic, but restored for the program";
    return ::testing::AssertionSuccess();
}

void bisPlatziert(QWidget* w)
{
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, Frist)) << w->objectName().toStdString() << " was never shown";
    // Framed by the window manager (a busy one frames late), placed, and the
    // frame on the screen.
    const QRect bildschirm(QPoint(0, 0), Bildschirm);
    if (fenstermanagerDa()) {
        ASSERT_TRUE(bis([w] { return frameOf(w) != klient(w); }))
            << w->objectName().toStdString() << " got no frame from the window manager";
    }
    // A window that ends off its place is a fault of its own; the test goes
    // on with the window where it stands.
    EXPECT_TRUE(bis([w, bildschirm] { return !vb::windowBeingPlaced(w) && bildschirm.contains(frameOf(w)); }))
        << w->objectName().toStdString() << (vb::windowBeingPlaced(w) ? " is still being placed" : " was placed")
        << " at " << lage(w) << ", the screen is " << text(bildschirm);
    abgleichen();
}

QWidget* gezeigt(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

bool istNormal(const QWidget* w)
{
    return w && w->isVisible() && !(w->windowState() & Qt::WindowMinimized) && zustand(w) == QLatin1String("Normal");
}

void zurueckNormal(const QWidget* w, const char* was)
{
    ASSERT_NE(w, nullptr) << was;
    EXPECT_EQ(zustand(w), QStringLiteral("Normal")) << was << " " << w->objectName().toStdString();
    EXPECT_TRUE(w->isVisible()) << was << " " << w->objectName().toStdString();
    EXPECT_FALSE(w->windowState() & Qt::WindowMinimized) << was << " " << w->objectName().toStdString();
}

std::unique_ptr<kvl::testing::WhenModal> wennModal(std::function<void(QPointer<QWidget>)> tun, std::source_location wo)
{
    return wennModal(std::move(tun), std::chrono::minutes(2), wo);
}

std::unique_ptr<kvl::testing::WhenModal> wennModal(std::function<void(QPointer<QWidget>)> tun,
                                                   std::chrono::milliseconds frist, std::source_location wo)
{
    return std::make_unique<kvl::testing::WhenModal>(
        [tun](QWidget* modal) {
            QPointer<QWidget> dialog = modal;
            bisPlatziert(dialog);
            if (::testing::Test::HasFatalFailure()) {
                if (dialog)
                    dialog->hide();
                return;
            }
            tun(dialog);
        },
        frist, wo);
}

bool Zustaende::eventFilter(QObject* o, QEvent* e)
{
    if (o == w_ && e->type() == QEvent::WindowStateChange)
        gesehen |= w_->windowState();
    return false;
}

QPointer<QWidget> hilfeMitDenTasten()
{
    // A case before that failed fails no later one.
    if (!bis([] { return gezeigt(QStringLiteral("HilfeFenster")) != nullptr; })) {
        ADD_FAILURE() << "no help window: " << tastenText();
        return nullptr;
    }
    QPointer<QWidget> hilfe = gezeigt(QStringLiteral("HilfeFenster"));
    bisPlatziert(hilfe);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    if (!bis([&] { return hilfe && xFokus() == hilfe->winId() && aktiv() == hilfe->winId(); })) {
        ADD_FAILURE() << "the help window has not the keys: " << tastenText();
        return nullptr;
    }
    return hilfe;
}

bool hatDieTasten(const QWidget* w)
{
    return w && xFokus() == w->winId() && aktiv() == w->winId() && QApplication::activeWindow() == w;
}

::testing::AssertionResult mitDenTastenBereit(const QWidget* w, const std::string& wo)
{
    const std::string vor = wo.empty() ? std::string() : wo + ": ";
    if (!bis([&] { return hatDieTasten(w); }))
        return ::testing::AssertionFailure() << vor << "no keys: " << tastenText();
    if (const ::testing::AssertionResult fertig = fenstermanagerFertig(); !fertig)
        return ::testing::AssertionFailure() << vor << fertig.message();
    abgleichen();
    if (!hatDieTasten(w))
        return ::testing::AssertionFailure() << vor << "once the window manager is done: " << tastenText();
    return ::testing::AssertionSuccess();
}

bool hatDieTastenWieder(const QWidget* w)
{
    EXPECT_TRUE(bis([&] { return hatDieTasten(w); })) << "after the window closed: " << tastenText();
    const ::testing::AssertionResult fertig = fenstermanagerFertig();
    EXPECT_TRUE(fertig);
    if (!fertig)
        return false;
    abgleichen();
    const bool ja = hatDieTasten(w);
    EXPECT_TRUE(ja) << "once the window manager is done: " << tastenText();
    return ja;
}

ModalWache::ModalWache(std::function<bool(QWidget*)> passt, std::function<void(QPointer<QWidget>)> tun)
    : passt_(std::move(passt))
    , tun_(std::move(tun))
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        QPointer<QWidget> d = QApplication::activeModalWidget();
        if (gesehen_ || !d || !d->isVisible() || !passt_(d))
            return;
        gesehen_ = true;
        timer_.stop();
        tun_(d);
        fertig_ = true;
    });
    timer_.start();
}

SicherungUndEnde::SicherungUndEnde()
    : speichern([](QWidget* d) { return qobject_cast<const QFileDialog*>(d) != nullptr; },
                [this](QPointer<QWidget> d) {
                    gespeichert = true;
                    if (auto* q = qobject_cast<QDialog*>(d.data()); q && q->isVisible())
                        q->reject();
                })
    , ende([](QWidget* d) { return d->objectName() == QStringLiteral("frmEnde"); },
           [this](QPointer<QWidget> e) {
               if (!bis([&] { return !e || !e->isVisible(); })) {
                   beimEnde = tastenText();
                   frmEnde().sevEnde[3].click();
               }
           })
{
}

std::string SicherungUndEnde::warumNicht() const
{
    return "\"Datei-Sicherung und Ende\" was not pressed (the end dialog "
        + (beimEnde.empty() ? std::string("was answered otherwise") : "stood: " + beimEnde) + ")";
}

FremdesFenster::FremdesFenster()
{
    verbindung_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(verbindung_)) {
        ADD_FAILURE() << "no second connection to the X server";
        return;
    }
    xcb_screen_t* bildschirm = xcb_setup_roots_iterator(xcb_get_setup(verbindung_)).data;
    const QRect platz(20, Bildschirm.height() - 180, 240, 120);
    fenster_ = xcb_generate_id(verbindung_);
    // It hears the keys typed while it has the focus.
    const uint32_t werte[] = {bildschirm->white_pixel, XCB_EVENT_MASK_KEY_PRESS};
    xcb_create_window(verbindung_, XCB_COPY_FROM_PARENT, fenster_, bildschirm->root, int16_t(platz.x()),
                      int16_t(platz.y()), uint16_t(platz.width()), uint16_t(platz.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      werte);
    const QByteArray titel("Anderes Programm");
    xcb_change_property(verbindung_, XCB_PROP_MODE_REPLACE, fenster_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(titel.size()), titel.constData());
    // WM_NORMAL_HINTS: the place and size the user asked for (USPosition,
    // USSize), so that the window manager keeps the window where it is made.
    uint32_t hinweise[18] = {};
    hinweise[0] = 1 | 2;
    hinweise[1] = uint32_t(platz.x());
    hinweise[2] = uint32_t(platz.y());
    hinweise[3] = uint32_t(platz.width());
    hinweise[4] = uint32_t(platz.height());
    xcb_change_property(verbindung_, XCB_PROP_MODE_REPLACE, fenster_, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hinweise);
    xcb_map_window(verbindung_, fenster_);
    xcb_flush(verbindung_);
}

FremdesFenster::~FremdesFenster()
{
    if (fenster_)
        xcb_destroy_window(verbindung_, fenster_);
    if (verbindung_) {
        xcb_flush(verbindung_);
        xcb_disconnect(verbindung_);
    }
}

void FremdesFenster::bisGezeigt()
{
    ASSERT_NE(fenster_, 0u) << "the other program's window was not made";
    // Without a window manager it is shown once the X server has mapped it.
    if (!fenstermanagerDa()) {
        const auto gemappt = [this] {
            xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
                verbindung_, xcb_get_window_attributes(verbindung_, fenster_), nullptr);
            const bool da = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            return da;
        };
        ASSERT_TRUE(bis(gemappt)) << "the other program's window was never mapped";
        return;
    }
    const auto ausgabe = [this] {
        return ausfuehren(QStringLiteral("xprop"),
                          {QStringLiteral("-id"), QString::number(fenster_), QStringLiteral("WM_STATE")});
    };
    ASSERT_TRUE(bis([&] { return ausgabe().text.contains(QLatin1String("window state: Normal")); }))
        << "the other program's window was never managed: " << ausgabe().text.toStdString();
}

void FremdesFenster::klicken()
{
    ASSERT_NE(fenster_, 0u);
    auftrag(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-a"), QString::number(fenster_)});
    ASSERT_TRUE(fenstermanagerFertig()) << "the other program's window brought to the front";
    xcb_translate_coordinates_reply_t* ort = xcb_translate_coordinates_reply(
        verbindung_,
        xcb_translate_coordinates(verbindung_, fenster_,
                                  xcb_setup_roots_iterator(xcb_get_setup(verbindung_)).data->root, 60, 60),
        nullptr);
    ASSERT_NE(ort, nullptr) << "the other program's window has no place";
    const QPoint p(ort->dst_x, ort->dst_y);
    std::free(ort);
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("click"),
             QStringLiteral("1")});
    ASSERT_TRUE(bis([&] { return hatDenFokus(); }))
        << "the other program's window did not get the focus: " << fokusText();
    // The user's next step comes after the program has handled the click:
    // the frame a press was on is read as the program handles it.
    ASSERT_TRUE(fenstermanagerFertig()) << "the other program's window clicked";
    abgleichen();
}

xcb_window_t FremdesFenster::fokus()
{
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(verbindung_, xcb_get_input_focus(verbindung_), nullptr);
    const xcb_window_t f = r ? r->focus : 0;
    std::free(r);
    return f;
}

bool FremdesFenster::hatDenFokus() { return fenster_ && fokus() == fenster_ && aktiv() == fenster_; }

std::vector<xcb_keycode_t> FremdesFenster::tasten()
{
    if (!verbindung_)
        return tasten_;
    // A round trip first: every key the X server delivered is read then.
    std::free(xcb_get_input_focus_reply(verbindung_, xcb_get_input_focus(verbindung_), nullptr));
    while (xcb_generic_event_t* e = xcb_poll_for_event(verbindung_)) {
        if ((e->response_type & 0x7f) == XCB_KEY_PRESS)
            tasten_.push_back(reinterpret_cast<xcb_key_press_event_t*>(e)->detail);
        std::free(e);
    }
    return tasten_;
}

std::string FremdesFenster::fokusText()
{
    // Which of the program's windows an X window is.
    auto name = [](WId x) {
        const QWidget* w = vb::x11TopLevelWidget(uint32_t(x));
        return w ? " (" + w->objectName().toStdString() + ")" : std::string();
    };
    return "the X server has the focus in " + std::to_string(fokus()) + name(fokus()) + ", the window manager calls "
           + std::to_string(aktiv()) + name(aktiv()) + " active, the other program's window is "
           + std::to_string(fenster_);
}

void FremdesFenster::schliessen()
{
    if (!fenster_)
        return;
    xcb_destroy_window(verbindung_, fenster_);
    xcb_flush(verbindung_);
    fenster_ = 0;
}

::testing::AssertionResult FremdesFenster::popupZeigenUndZurueckziehen()
{
    if (!fenster_)
        return ::testing::AssertionFailure() << "the other program has no window";
    xcb_screen_t* bildschirm = xcb_setup_roots_iterator(xcb_get_setup(verbindung_)).data;
    const xcb_window_t popup = xcb_generate_id(verbindung_);
    popup_ = popup;
    const uint32_t werte[] = {bildschirm->white_pixel, 1};
    xcb_create_window(verbindung_, XCB_COPY_FROM_PARENT, popup, bildschirm->root, 40,
                      int16_t(Bildschirm.height() - 150), 120, 60, 1, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, werte);
    xcb_map_window(verbindung_, popup);
    const auto sichtbar = [&] {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(verbindung_, xcb_get_window_attributes(verbindung_, popup), nullptr);
        const bool ja = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return ja;
    };
    if (!bis(sichtbar)) {
        xcb_destroy_window(verbindung_, popup);
        xcb_flush(verbindung_);
        return ::testing::AssertionFailure() << "the popup was not shown";
    }
    // As XWithdrawWindow does it.
    xcb_unmap_window(verbindung_, popup);
    xcb_unmap_notify_event_t hinweis{};
    hinweis.response_type = XCB_UNMAP_NOTIFY;
    hinweis.event = bildschirm->root;
    hinweis.window = popup;
    hinweis.from_configure = 0;
    xcb_send_event(verbindung_, 0, bildschirm->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&hinweis));
    xcb_destroy_window(verbindung_, popup);
    // Done by the X server once it answers; the program then has both
    // notices before the answer to a round trip of its own.
    std::free(xcb_get_input_focus_reply(verbindung_, xcb_get_input_focus(verbindung_), nullptr));
    abgleichen();
    return ::testing::AssertionSuccess();
}

namespace {

::testing::AssertionResult altGehaltenTab(int mal, bool imTakt)
{
    // Alt is let go only once the window manager has handled the first Tab
    // (xdotool has ended: the X server has both keys). Its grab of the keys
    // lasts only while Tab is held, until it takes the whole keyboard as it
    // handles the press; taken after Alt was let go on a busy machine, the
    // release went to the focused window, and the switch waits for it still.
    xdotool({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("key"), QStringLiteral("Tab")});
    const ::testing::AssertionResult gehalten = fenstermanagerFertig();
    QStringList tasten;
    for (int i = 1; gehalten && i < mal; ++i) {
        if (imTakt)
            tasten << QStringLiteral("sleep") << QStringLiteral("0.3");
        tasten << QStringLiteral("key") << QStringLiteral("Tab");
    }
    tasten << QStringLiteral("keyup") << QStringLiteral("alt");
    xdotool(tasten);
    if (!gehalten)
        return gehalten;
    if (::testing::AssertionResult r = fenstermanagerFertig(); !r)
        return r;
    abgleichen();
    return ::testing::AssertionSuccess();
}

} // namespace

::testing::AssertionResult altTabImTakt(int mal) { return altGehaltenTab(mal, true); }

::testing::AssertionResult altTab(int mal) { return altGehaltenTab(mal, false); }

void FensterAktionen::TearDown()
{
    programmDialoge.reset();
    vb::ScriptedUiPort port;
    vb::ScopedUi use{port};
    if (beenden)
        beenden();
}

void FensterAktionen::starten(const QString& name, Sprache sprache)
{
    for (const Programm& p : programme())
        if (p.name == name) {
            p.starten(sprache);
            beenden = p.beenden;
        }
}

QWidget* datenansicht()
{
    Anz_Zeigen();
    QWidget* daten = gezeigt(QStringLiteral("frmAnz"));
    bisPlatziert(daten);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    if (fenstermanagerDa()) {
        EXPECT_TRUE(bis([&] { return stapelPlatz(daten) >= 0; })) << "the data view is not managed";
    }
    return daten;
}

bool hauptAktiv(const QWidget* haupt)
{
    return aktiv() == haupt->winId() && QApplication::activeWindow() == haupt;
}

std::string aktivText(const QWidget* haupt, const QWidget* daten)
{
    const QWidget* qt = QApplication::activeWindow();
    const QWindow* fokus = QGuiApplication::focusWindow();
    return "active " + std::to_string(aktiv()) + " (for Qt " + (qt ? qt->objectName().toStdString() : "none")
           + ", focus window " + (fokus ? fokus->objectName().toStdString() : "none") + "), main window "
           + std::to_string(haupt->winId())
           + (daten ? ", data view " + std::to_string(daten->winId()) : std::string());
}

void hauptfensterNimmtDieTasten(const QWidget* haupt, const QWidget* daten, const char* wann)
{
    EXPECT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wann << ": " << aktivText(haupt, daten);
    ASSERT_TRUE(fenstermanagerFertig()) << wann;
    abgleichen();
    EXPECT_TRUE(hauptAktiv(haupt)) << wann << ", the window manager done: " << aktivText(haupt, daten);

    G().AnlageVorhanden = -1;
    bool gefragt = false;
    const auto frage = wennModal([&](QPointer<QWidget> box) {
        gefragt = true;
        if (auto* d = qobject_cast<QDialog*>(box.data()))
            d->reject();
    });
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+n")});
    EXPECT_TRUE(bis([&] { return gefragt; })) << wann << ", Ctrl+N opened nothing: " << aktivText(haupt, daten);
    EXPECT_TRUE(bis([] { return !QApplication::activeModalWidget(); })) << wann << ", the question is still open";
}

QWidget* FensterAktionen::kvl2001MitSeinenDialogen()
{
    starten(QStringLiteral("KVL2001"));
    QWidget* haupt = gezeigt(QStringLiteral("frmKVL"));
    bisPlatziert(haupt);
    if (!haupt || !programmPort())
        return nullptr;
    programmDialoge = std::make_unique<vb::ScopedUi>(*programmPort());
    return haupt;
}

QWidget* FensterAktionen::kvl2001ImLauf(DimaxLauf& lauf)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    if (!haupt) {
        ADD_FAILURE() << "KVL2001 did not start";
        return nullptr;
    }
    lauf.starten(haupt);
    return HasFatalFailure() ? nullptr : haupt;
}

FensterAktionen::KVLEditFenster FensterAktionen::kvleditGestartet()
{
    starten(QStringLiteral("KVLEdit"));
    const KVLEditFenster f{gezeigt(QStringLiteral("KVLEdit")), gezeigt(QStringLiteral("KVLEdit_FPL"))};
    bisPlatziert(f.editor);
    bisPlatziert(f.liste);
    return HasFatalFailure() ? KVLEditFenster{} : f;
}

void laufen(int ms)
{
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

void minimierenImLauf(const QWidget* w)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), id(w)});
    ASSERT_TRUE(p.waitForStarted(Frist)) << "xdotool did not start";
    const QDeadlineTimer frist(Frist);
    while (p.state() != QProcess::NotRunning && !frist.hasExpired())
        laufen(5);
    ASSERT_EQ(p.state(), QProcess::NotRunning) << "xdotool did not finish";
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

} // namespace kvl::forms_test
