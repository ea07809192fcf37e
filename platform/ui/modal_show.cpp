#include "platform/ui/modal_show.h"
#include "platform/ui/modal_return.h"
#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace vb {

namespace {

bool isModal(const QWidget* w) { return w && w->isWindow() && w->windowModality() != Qt::NonModal; }

class ModalShows : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalShows(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(this);
    }
    ~ModalShows() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto* e = static_cast<const xcb_map_notify_event_t*>(message);
        if ((e->response_type & 0x7F) != XCB_MAP_NOTIFY)
            return false;
        std::erase_if(unmapped_, [](const QPointer<QWidget>& w) { return !w; });
        const auto it = std::find_if(unmapped_.begin(), unmapped_.end(),
                                     [e](const QPointer<QWidget>& w) { return isX11WindowOf(w, e->window); });
        if (it == unmapped_.end())
            return false;
        QPointer<QWidget> modal = *it;
        unmapped_.erase(it);
        // Once Qt has taken the map: it asks the window manager for a
        // state of a window it knows to be on the screen.
        QTimer::singleShot(0, this, [modal] {
            if (!modal || !modal->isVisible() || !isModal(modal))
                return;
            keepModalAboveTheProgram(modal);
            // Not above a dialog it opened itself meanwhile.
            if (QApplication::activeModalWidget() == modal)
                modal->raise();
        });
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // The window system's own show and hide (restored, minimised) open
        // and close nothing.
        if (!isModal(w) || e->spontaneous())
            return false;
        if (e->type() == QEvent::Show)
            opened(w);
        else
            closed(w);
        return false;
    }

private:
    struct Opened {
        QPointer<QWidget> modal;
        QPointer<QWidget> from;
    };

    // The window active as the dialog opens; Qt has it from the window
    // system's focus (a window the dialog blocks is never active for Qt: it
    // passes the focus on to the dialog).
    void opened(QWidget* modal)
    {
        forget(modal);
        if (QWidget* active = QApplication::activeWindow(); active && active != modal)
            opened_.push_back({modal, active});
        std::erase(unmapped_, modal);
        if (!modal->testAttribute(Qt::WA_DontShowOnScreen))
            unmapped_.push_back(modal);
    }

    void closed(QWidget* modal)
    {
        std::erase(unmapped_, modal);
        const auto it =
            std::find_if(opened_.begin(), opened_.end(), [modal](const Opened& o) { return o.modal == modal; });
        if (it == opened_.end())
            return;
        const QPointer<QWidget> from = it->from;
        forget(modal);
        // Qt takes the dialog off its active window as it hides it; the
        // window system's focus, as Qt last heard it, is still on it.
        if (!from || !modal->windowHandle() || QGuiApplication::focusWindow() != modal->windowHandle())
            return;
        if (!from->isVisible() || (from->windowState() & Qt::WindowMinimized) || x11Iconic(from))
            return;
        // Asked once the dialog's window is gone: the window manager hands
        // the focus on as the dialog leaves, then takes the request.
        from->activateWindow();
    }

    void forget(const QWidget* modal)
    {
        std::erase_if(opened_, [modal](const Opened& o) { return !o.modal || o.modal == modal; });
    }

    std::vector<Opened> opened_;
    // Shown by the program, not yet on the screen.
    std::vector<QPointer<QWidget>> unmapped_;
};

} // namespace

void watchModalShows()
{
    static QPointer<ModalShows> watcher;
    if (!watcher && qApp)
        watcher = new ModalShows(qApp);
}

} // namespace vb
