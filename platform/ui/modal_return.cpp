#include "platform/ui/modal_return.h"
#include "platform/ui/window_show.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <cstring>

namespace vb {

namespace {

QWidget* minimisedModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && (modal->windowState() & Qt::WindowMinimized))
        return modal;
    return nullptr;
}

// Later, once the window system's event that asked for it is handled: the
// window manager may still be restoring the window that was clicked.
void returnLater()
{
    if (!minimisedModal())
        return;
    QTimer::singleShot(0, qApp, [] { returnMinimisedModal(); });
}

class ModalReturn : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalReturn(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~ModalReturn() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Qt never delivers a press on a window a modal dialog blocks, so
        // the press is taken where it arrives from the X server: a core
        // button press (event code 4; the high bit marks sent events), or,
        // as Qt reads the mouse, an input extension event (a generic event,
        // code 35, whose type at byte 8 is 4 for a button press and 18 for
        // a touch begin; the input extension's are the only generic events
        // Qt's connection asks for).
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto* bytes = static_cast<const uint8_t*>(message);
        constexpr uint8_t xButtonPress = 4;
        constexpr uint8_t xGenericEvent = 35;
        constexpr uint16_t xiButtonPress = 4;
        constexpr uint16_t xiTouchBegin = 18;
        const uint8_t code = bytes[0] & 0x7F;
        if (code == xButtonPress) {
            returnLater();
        } else if (code == xGenericEvent) {
            uint16_t type = 0;
            std::memcpy(&type, bytes + 8, sizeof type);
            if (type == xiButtonPress || type == xiTouchBegin)
                returnLater();
        }
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::WindowStateChange:
        case QEvent::Show:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::WindowActivate: {
            // Another of the program's windows was restored, shown by the
            // window system or clicked.
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && e->spontaneous() && w != QApplication::activeModalWidget()
                && !(w->windowState() & Qt::WindowMinimized))
                returnLater();
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

void watchMinimisedModals()
{
    static QPointer<ModalReturn> watcher;
    if (!watcher && qApp)
        watcher = new ModalReturn(qApp);
}

bool returnMinimisedModal()
{
    QWidget* modal = minimisedModal();
    if (!modal)
        return false;
    bringToFront(modal);
    return true;
}

} // namespace vb
