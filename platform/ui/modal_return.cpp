#include "platform/ui/modal_return.h"
#include "platform/ui/window_show.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <cstring>

namespace vb {

namespace {

QWidget* openModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

QWidget* minimisedModal()
{
    QWidget* modal = openModal();
    return modal && (modal->windowState() & Qt::WindowMinimized) ? modal : nullptr;
}

bool keptOnTop(const QWidget* w)
{
    if (w->windowFlags() & Qt::WindowStaysOnTopHint)
        return true;
    const QWindow* h = w->windowHandle();
    return h && (h->flags() & Qt::WindowStaysOnTopHint);
}

// A window that stands beside the modal dialog and can cover it: not the
// dialog, nor a window of its own (its menus, its own dialogs).
bool besideModal(const QWidget* w, const QWidget* modal)
{
    return w && w->isWindow() && w != modal && !modal->isAncestorOf(w) && w->windowType() != Qt::Popup
           && w->windowType() != Qt::ToolTip;
}

bool programKeepsAWindowOnTop(const QWidget* modal)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (const QWidget* w : windows)
        if (besideModal(w, modal) && w->isVisible() && keptOnTop(w))
            return true;
    return false;
}

// Kept on top like the program's windows that are: a window manager stacks
// a window kept on top above every other, whenever that was raised. A
// dialog about to open gets the flag on the widget (its window is made with
// it); a dialog on the screen gets it from the window system only, so that
// it is neither made anew nor hidden (a hidden modal dialog would end).
void keepOnTopWithTheProgram(QWidget* modal)
{
    if (keptOnTop(modal) || !programKeepsAWindowOnTop(modal))
        return;
    if (!modal->isVisible()) {
        modal->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        return;
    }
    if (QWindow* h = modal->windowHandle())
        h->setFlags(h->flags() | Qt::WindowStaysOnTopHint);
}

// The open modal dialog on top of the program's windows, restored when
// minimised.
void modalToFront()
{
    QWidget* modal = openModal();
    if (!modal)
        return;
    keepOnTopWithTheProgram(modal);
    if (modal->windowState() & Qt::WindowMinimized)
        bringToFront(modal);
    else
        modal->raise();
}

// Later, once the window system's event that asked for it is handled: the
// window manager may still be raising or restoring the window that was
// clicked.
void modalToFrontLater()
{
    if (!openModal())
        return;
    QTimer::singleShot(0, qApp, [] { modalToFront(); });
}

QWidget* topLevelOf(uint32_t xWindow)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow* w : windows) {
        if (w->winId() != xWindow)
            continue;
        while (w->parent())
            w = w->parent();
        const QList<QWidget*> tops = QApplication::topLevelWidgets();
        for (QWidget* t : tops)
            if (t->windowHandle() == w)
                return t;
    }
    return nullptr;
}

class ModalWatch : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalWatch(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~ModalWatch() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Qt never delivers a press on a window a modal dialog blocks, so
        // the press is taken where it arrives from the X server: a core
        // button press (event code 4; the high bit marks sent events; the
        // window at byte 12), or, as Qt reads the mouse, an input extension
        // event (a generic event, code 35, whose type at byte 8 is 4 for a
        // button press and 18 for a touch begin, the window at byte 24; the
        // input extension's are the only generic events Qt's connection
        // asks for).
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        QWidget* modal = openModal();
        if (!modal)
            return false;
        const auto* bytes = static_cast<const uint8_t*>(message);
        constexpr uint8_t xButtonPress = 4;
        constexpr uint8_t xGenericEvent = 35;
        constexpr uint16_t xiButtonPress = 4;
        constexpr uint16_t xiTouchBegin = 18;
        const uint8_t code = bytes[0] & 0x7F;
        uint32_t window = 0;
        if (code == xButtonPress) {
            std::memcpy(&window, bytes + 12, sizeof window);
        } else if (code == xGenericEvent) {
            uint16_t type = 0;
            std::memcpy(&type, bytes + 8, sizeof type);
            if (type != xiButtonPress && type != xiTouchBegin)
                return false;
            std::memcpy(&window, bytes + 24, sizeof window);
        } else {
            return false;
        }
        if (besideModal(topLevelOf(window), modal))
            modalToFrontLater();
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow())
            return false;
        switch (e->type()) {
        case QEvent::Show:
            // A window kept on top that appears while a dialog is open goes
            // under it.
            if (QWidget* modal = openModal(); modal && besideModal(w, modal) && keptOnTop(w))
                modalToFrontLater();
            [[fallthrough]];
        case QEvent::WindowStateChange:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::WindowActivate: {
            // Another of the program's windows was restored, shown by the
            // window system, clicked or raised and activated by the window
            // manager.
            QWidget* modal = openModal();
            if (modal && e->spontaneous() && besideModal(w, modal) && !(w->windowState() & Qt::WindowMinimized))
                modalToFrontLater();
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

void keepModalAboveTheProgram(QWidget* dialog)
{
    if (dialog)
        keepOnTopWithTheProgram(dialog);
}

void watchModals()
{
    static QPointer<ModalWatch> watcher;
    if (!watcher && qApp)
        watcher = new ModalWatch(qApp);
}

bool returnMinimisedModal()
{
    QWidget* modal = minimisedModal();
    if (!modal)
        return false;
    modalToFront();
    return true;
}

} // namespace vb
