// The user's way back into the program and a dialog opened at once: back
// from another program by Alt+Tab, Ctrl+N typed in the same request as the
// Alt release. Some window managers (xfwm4) move the X focus at the release
// and name the window active only later; the key typed then is the user's in
// the program, and the box it opens takes the keys: Escape answers it.

#include "fensteraktionen.h"

#include "kvl2001/core/globals.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <string>

namespace kvl::forms_test {

namespace {

// The presses of one key the program got from the X server, whichever of
// its windows had the focus.
class TastenZaehler : public QAbstractNativeEventFilter {
public:
    explicit TastenZaehler(KeySym taste)
    {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        code_ = x11 && x11->display() ? XKeysymToKeycode(x11->display(), taste) : 0;
        qApp->installNativeEventFilter(this);
    }
    ~TastenZaehler() override { qApp->removeNativeEventFilter(this); }
    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        const auto* e = static_cast<const xcb_key_press_event_t*>(nachricht);
        if (art == "xcb_generic_event_t" && (e->response_type & 0x7F) == XCB_KEY_PRESS && e->detail == code_)
            ++zahl;
        return false;
    }
    int zahl = 0;

private:
    xcb_keycode_t code_ = 0;
};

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
    int gespielt = 0;
    for (int runde = 1; runde <= 20; ++runde) {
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
        const size_t dort = anderes.tasten().size();
        const int hier = nZaehler.zahl;
        xdotool({QStringLiteral("keyup"), QStringLiteral("alt"), QStringLiteral("key"), QStringLiteral("ctrl+n")});
        // A window manager that moves the focus only after the release
        // (openbox) may leave Ctrl+N to the other program, and one still
        // holding the keyboard as it handles the release takes it itself:
        // such a round tests nothing. Ctrl+N the program got opens the box.
        ASSERT_TRUE(fenstermanagerFertig()) << wo;
        abgleichen();
        if (!offen && nZaehler.zahl == hier) {
            laufen(200);
            if (!offen && nZaehler.zahl == hier)
                continue;
        }
        ASSERT_TRUE(bis([&] { return fertig; }))
            << wo << ": Ctrl+N reached the program and opened no box: " << aktivText(haupt, nullptr)
            << (anderes.tasten().size() > dort ? "; the other program got keys too" : "");
        ++gespielt;
        EXPECT_TRUE(beantwortet) << wo << ": Escape did not answer the box: it had not the keys ("
                                 << aktivText(haupt, nullptr) << ")";
    }
    EXPECT_GT(gespielt, 0) << "Ctrl+N never reached the program";
}

} // namespace kvl::forms_test
