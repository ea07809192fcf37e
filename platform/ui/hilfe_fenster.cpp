#include "platform/ui/hilfe_fenster.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/input_router.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_leave.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

namespace kvl {

namespace {

// The help's window. Its close hands the keys on, with the X server's time
// of the user's step that closes it (the last key or click in it, or the
// window manager's close); where the window manager was asked to, the
// window leaves the screen once it has handled that.
class Rahmen final : public QWidget {
public:
    explicit Rahmen(std::function<QWidget*()> zurueck)
        : QWidget(nullptr, Qt::Window)
        , zurueck_(std::move(zurueck))
    {
        // The user's steps are heard from now on.
        vb::followUserSteps();
    }
    void vergessen() { zurueck_ = nullptr; }
    // Shown again: a close still waiting for the window manager is void.
    void bleiben() { vb::stayOnScreen(this); }

protected:
    void closeEvent(QCloseEvent* e) override
    {
        if (std::exchange(geht_, false) || !zurueck_
            || !vb::leaveHandingOn(this, zurueck_(), [this] {
                   geht_ = true;
                   close();
               })) {
            e->accept();
            return;
        }
        e->ignore();
    }

private:
    std::function<QWidget*()> zurueck_;
    // The close the wait for the window manager ends in.
    bool geht_ = false;
};

// The window a window manager keeps the help above, as ICCCM has the owner
// of a dialog's window: Qt writes it for a dialog only. With an owner it is
// a dialog's window for the window manager too: metacity keeps a dialog of
// the whole program (the modal dialog) above every other window of the
// program that is none.
void besitzerSchreiben(const QWidget* hilfe, const QWindow* besitzer)
{
    xcb_connection_t* c = vb::x11Connection();
    if (!c)
        return;
    const xcb_window_t id = xcb_window_t(hilfe->winId());
    const xcb_atom_t art = vb::x11Atom(besitzer ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, vb::x11Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &art);
    if (besitzer) {
        const xcb_window_t b = xcb_window_t(besitzer->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &b);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(c);
}

// The help transient for a dialog no longer is once the dialog has gone.
class DialogWache final : public QObject {
public:
    DialogWache(QWidget* dialog, QWidget* hilfe)
        : QObject(hilfe)
        , dialog_(dialog)
        , hilfe_(hilfe)
    {
        dialog->installEventFilter(this);
    }
    ~DialogWache() override
    {
        if (dialog_)
            dialog_->removeEventFilter(this);
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The window manager activates the dialog by its own switch (the
        // way back from another program), not at a press on it, while the
        // help opened from it stands over it: the keys belong to the help.
        if (o == dialog_ && e->type() == QEvent::WindowActivate && hilfe_->isVisible()
            && !(hilfe_->windowState() & Qt::WindowMinimized) && !vb::leavingScreen(hilfe_)
            && !vb::x11PressedOn(dialog_, vb::lastPressWindow()) && !vb::pressedOutside())
            hilfe_->activateWindow();
        if (o == dialog_ && e->type() == QEvent::Hide && !e->spontaneous()) {
            if (QWindow* h = hilfe_->windowHandle(); h && h->transientParent() == dialog_->windowHandle()) {
                h->setTransientParent(nullptr);
                besitzerSchreiben(hilfe_, nullptr);
            }
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> dialog_;
    QWidget* hilfe_;
};

} // namespace

HilfeFenster::HilfeFenster() = default;

HilfeFenster::~HilfeFenster()
{
    // The help must not keep a viewer that is gone.
    HilfeAnzeige* installiert = installHilfeAnzeige(nullptr);
    if (installiert != this)
        installHilfeAnzeige(installiert);
    if (fenster_)
        static_cast<Rahmen*>(fenster_.data())->vergessen();
    // A widget may only be deleted while the application exists; after it
    // has gone (the process is ending) the window is left to the system.
    if (QCoreApplication::instance())
        delete fenster_.data();
}

void HilfeFenster::bauen()
{
    fenster_ = new Rahmen([this] { return zurueck(); });
    fenster_->setObjectName(QStringLiteral("HilfeFenster"));
    fenster_->setAttribute(Qt::WA_DeleteOnClose);
    browser_ = new QTextBrowser(fenster_);
    browser_->setObjectName(QStringLiteral("HilfeText"));
    browser_->setOpenExternalLinks(false);
    // Without a window manager there is no title bar to close it with.
    auto* ok = new QPushButton(QStringLiteral("OK"), fenster_);
    ok->setObjectName(QStringLiteral("HilfeOK"));
    QObject::connect(ok, &QPushButton::clicked, fenster_, &QWidget::close);
    // Esc closes it too, whichever of its parts has the focus; Return on the
    // focused OK presses it, as on every button of the programs.
    struct Tasten : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() != QEvent::KeyPress)
                return false;
            auto* fenster = static_cast<QWidget*>(o);
            auto* taste = static_cast<QKeyEvent*>(e);
            if (taste->key() == Qt::Key_Escape) {
                fenster->close();
                return true;
            }
            return vb::pressByKey(fenster->focusWidget(), *taste);
        }
    };
    fenster_->installEventFilter(new Tasten(fenster_));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    auto* spalte = new QVBoxLayout(fenster_);
    spalte->addWidget(browser_);
    spalte->addLayout(knoepfe);

    // Centred on the screen and smaller than it, so it covers neither the
    // program's side windows more than it must nor reaches past the screen.
    QRect flaeche(0, 0, 800, 600);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        flaeche = s->availableGeometry();
    const QSize groesse(std::min(800, flaeche.width() * 4 / 5), std::min(600, flaeche.height() * 4 / 5));
    fenster_->resize(groesse);
    fenster_->move(flaeche.x() + (flaeche.width() - groesse.width()) / 2,
                   flaeche.y() + (flaeche.height() - groesse.height()) / 2);
}

void HilfeFenster::anDenDialog(QWidget* dialog)
{
    // Its window made, unmapped, for the owner to be named.
    fenster_->winId();
    QWindow* h = fenster_->windowHandle();
    QWindow* besitzer = dialog ? dialog->windowHandle() : nullptr;
    if (!h || h->transientParent() == besitzer)
        return;
    // A window manager takes the owner as it maps the window.
    if (fenster_->isVisible())
        fenster_->hide();
    // Qt's modality lets the user use a window transient for the dialog.
    h->setTransientParent(besitzer);
    if (besitzer)
        new DialogWache(dialog, fenster_);
}

QWidget* HilfeFenster::zurueck() const { return vb::takerOfTheKeys(fenster_, herkunft_); }

void HilfeFenster::zeigen(const QString& seitenPfad, const QString& meldung, const QString& titel)
{
    if (!fenster_)
        bauen();
    static_cast<Rahmen*>(fenster_.data())->bleiben();
    // Who the user is in as it closes is what the window manager reports.
    vb::followActivation();
    if (QWidget* aktiv = QApplication::activeWindow(); aktiv && aktiv != fenster_)
        herkunft_ = aktiv;
    QWidget* modal = QApplication::activeModalWidget();
    anDenDialog(modal && modal->isVisible() ? modal : nullptr);
    fenster_->setWindowTitle(titel);
    if (seitenPfad.isEmpty()) {
        browser_->setSource(QUrl());
        browser_->setPlainText(meldung);
    } else {
        browser_->setSource(QUrl::fromLocalFile(seitenPfad));
    }
    if (!fenster_->isVisible()) {
        // The owner is written once Qt has removed it as it maps the
        // window, with the X server held meanwhile, so that the window
        // manager sees it as it takes the window.
        const QWindow* besitzer = fenster_->windowHandle()->transientParent();
        xcb_connection_t* c = besitzer ? vb::x11Connection() : nullptr;
        if (c)
            xcb_grab_server(c);
        fenster_->show();
        if (c) {
            besitzerSchreiben(fenster_, besitzer);
            xcb_ungrab_server(c);
            xcb_flush(c);
        }
    }
    fenster_->raise();
    if (!vb::pressedOutside())
        fenster_->activateWindow();
}

void HilfeFenster::schliessen()
{
    if (fenster_)
        fenster_->close();
}

void installHilfeFenster()
{
    static HilfeFenster fenster;
    installHilfeAnzeige(&fenster);
}

} // namespace kvl
