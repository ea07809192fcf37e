#include "platform/ui/modal_show.h"
#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace vb {

namespace {

bool isModal(const QWidget* w) { return w && w->isWindow() && w->windowModality() != Qt::NonModal; }

class ModalShows : public QObject {
public:
    explicit ModalShows(QObject* parent)
        : QObject(parent)
    {
        qApp->installEventFilter(this);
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
    }

    void closed(QWidget* modal)
    {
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
};

} // namespace

void watchModalShows()
{
    static QPointer<ModalShows> watcher;
    if (!watcher && qApp)
        watcher = new ModalShows(qApp);
}

} // namespace vb
