// The user's way back into the program and a dialog opened at once: back
// from another program by Alt+Tab, Ctrl+N typed in the same request as the
// Alt release. Some window managers (xfwm4) move the X focus at the release
// and name the window active only later; the key typed then is the user's in
// the program, and the box it opens takes the keys: Escape answers it.

#include "fensteraktionen.h"
#include "tasten_zaehler.h"

#include "kvl2001/core/globals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWindow>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace kvl::forms_test {

namespace {

constexpr int Runden = 20;

// The rounds in which Ctrl+N reaches the program, at least, of the 20 played
// under each window manager, also on a machine whose cores are all busy. On
// a quiet one it reaches the program in every round; beside 16 and 32 busy
// loops in 16 to 20 (openbox leaves it to the other program in some, as it
// moves the X focus only after it has handled the Alt release; metacity and
// xfwm4 still hold the keyboard in some). Fewer than half tests too little
// of the way back.
struct Boden {
    const char* fenstermanager;
    int gespielt;
};
constexpr Boden Boeden[] = {{"openbox", 10}, {"metacity", 10}, {"xfwm4", 10}};

// A client holds the keyboard (a window manager's switch between windows):
// a grab of our own, on a connection of its own, is refused. One granted is
// given back at once.
bool tastaturGehalten()
{
    static xcb_connection_t* eigene = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(eigene))
        return false;
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(eigene)).data->root;
    xcb_grab_keyboard_reply_t* r = xcb_grab_keyboard_reply(
        eigene, xcb_grab_keyboard(eigene, 0, wurzel, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool gehalten = r && r->status == XCB_GRAB_STATUS_ALREADY_GRABBED;
    if (r && r->status == XCB_GRAB_STATUS_SUCCESS) {
        xcb_ungrab_keyboard(eigene, XCB_CURRENT_TIME);
        xcb_flush(eigene);
    }
    std::free(r);
    return gehalten;
}

} // namespace

TEST_F(FensterAktionen, AltTabBackAndCtrlNAtOnceTheBoxTakesTheKeys)
{
    QWidget* haupt = kvl2001MitSeinenDialogen();
    ASSERT_NE(haupt, nullptr);
    FremdesFenster anderes;
    anderes.bisGezeigt();
    if (HasFatalFailure())
        return;
    G().AnlageVorhanden = -1;
    TastenZaehler nZaehler(XK_n);
    const QByteArray fm = qgetenv("KVL_FENSTERMANAGER");
    const auto boden = std::find_if(std::begin(Boeden), std::end(Boeden),
                                    [&](const Boden& b) { return fm == b.fenstermanager; });
    ASSERT_NE(boden, std::end(Boeden)) << "no floor of played rounds for the window manager \"" << fm.toStdString()
                                       << "\"";
    int gespielt = 0;
    int zumAnderen = 0;
    int zumFenstermanager = 0;
    for (int runde = 1; runde <= Runden; ++runde) {
        const std::string wo = "round " + std::to_string(runde);
        wmctrlAktivieren(haupt);
        ASSERT_TRUE(bis([&] { return hauptAktiv(haupt); })) << wo << ": the main window was not made active";
        anderes.klicken();
        if (HasFatalFailure())
            return;
        bool offen = false;
        bool fertig = false;
        bool beantwortet = false;
        // The box, once it is up: a round Ctrl+N did not reach the program
        // sees none, which is no failure of its own.
        QTimer wache;
        wache.setInterval(10);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            QPointer<QWidget> dialog = QApplication::activeModalWidget();
            if (offen || !dialog || !dialog->isVisible())
                return;
            wache.stop();
            offen = true;
            const auto ende = qScopeGuard([&] {
                if (auto* b = qobject_cast<QMessageBox*>(dialog.data()); b && b->isVisible() && b->button(QMessageBox::Cancel))
                    b->button(QMessageBox::Cancel)->click();
                fertig = true;
            });
            ASSERT_TRUE(bis([&] { return dialog && dialog->windowHandle() && dialog->windowHandle()->isExposed(); }))
                << wo << ": the box was not shown";
            ASSERT_TRUE(fenstermanagerFertig()) << wo;
            abgleichen();
            xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            beantwortet = bis([&] { return !dialog || !dialog->isVisible(); });
        });
        wache.start();
        // Alt held and Tab typed; once the window manager has handled them,
        // the release and Ctrl+N in one request.
        xdotool({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("key"), QStringLiteral("Tab")});
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        const bool gehalten = tastaturGehalten();
        const size_t dort = anderes.tasten().size();
        const int hier = nZaehler.zahl;
        xdotool({QStringLiteral("keyup"), QStringLiteral("alt"), QStringLiteral("key"), QStringLiteral("ctrl+n")});
        // Once the window manager has handled the release and the program
        // what the X server sent it, Ctrl+N has reached whom it ever
        // reaches. A window manager that moves the focus only after the
        // release (openbox) may leave it to the other program, and one
        // still holding the keyboard as it handles the release takes it
        // itself: such a round tests nothing. Ctrl+N the program got opens
        // the box.
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        if (nZaehler.zahl == hier) {
            const std::vector<xcb_keycode_t> tasten = anderes.tasten();
            if (std::find(tasten.begin() + std::ptrdiff_t(dort), tasten.end(), nZaehler.code()) != tasten.end()) {
                ++zumAnderen;
                continue;
            }
            ASSERT_TRUE(gehalten) << wo << ": Ctrl+N reached no program, and no window manager held the keyboard "
                                  << "as Alt was let go: " << tastenText();
            ++zumFenstermanager;
            continue;
        }
        ASSERT_TRUE(bis([&] { return fertig; }))
            << wo << ": Ctrl+N reached the program and opened no box: " << aktivText(haupt, nullptr)
            << (anderes.tasten().size() > dort ? "; the other program got keys too" : "");
        ++gespielt;
        EXPECT_TRUE(beantwortet) << wo << ": Escape did not answer the box: it had not the keys ("
                                 << aktivText(haupt, nullptr) << ")";
    }
    std::printf("%s: Ctrl+N reached the program in %d of %d rounds, the other program in %d, the window manager "
                "in %d\n",
                boden->fenstermanager, gespielt, Runden, zumAnderen, zumFenstermanager);
    std::fflush(stdout);
    EXPECT_GE(gespielt, boden->gespielt) << "Ctrl+N reached the program too seldom to tell";
}

} // namespace kvl::forms_test
