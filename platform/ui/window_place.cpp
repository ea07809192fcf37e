#include "platform/ui/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>

namespace vb {

namespace {

// The frames the window manager reported, by kind of window (dialogs, tool
// windows and plain windows are decorated differently).
std::map<int, QMargins>& seenFrames()
{
    static std::map<int, QMargins> frames;
    return frames;
}

int kindOf(const QWidget* w) { return int(w->windowType()); }

bool frameless(const QWidget* w) { return w->windowFlags().testFlag(Qt::FramelessWindowHint); }

QMargins reportedFrame(const QWidget* w)
{
    const QWindow* h = w->windowHandle();
    if (!h || !h->isExposed())
        return {};
    return h->frameMargins();
}

// Moves the window so that its client area's corner stands at client,
// whatever frame Qt believes the window has (it may not know it yet): the
// geometry of a window is that of its client area.
void moveClientTo(QWidget* w, QPoint client)
{
    // The whole geometry: a window being shown has its final size, and a
    // move alone may hand the window system a size of before.
    w->setGeometry(QRect(client, w->size()));
}

class Placer : public QObject {
public:
    enum class Art { Punkt, Mitte };

    static Placer* of(const QWidget* w)
    {
        if (!w)
            return nullptr;
        for (QObject* c : w->children())
            if (auto* p = dynamic_cast<Placer*>(c))
                return p;
        return nullptr;
    }

    static Placer* forWindow(QWidget* w)
    {
        if (Placer* p = of(w))
            return p;
        return new Placer(w);
    }

    void request(Art art, QPoint at, const QWidget* owner)
    {
        art_ = art;
        at_ = at;
        owner_ = owner;
        if (w_->isVisible())
            place();
    }

    bool placing() const { return placing_; }

    // A window shown again stands where it was last, also after the user
    // moved it: a move made while the window is on the screen, neither
    // being placed nor maximised or minimised, is the user's.
    void keepUsersPlace()
    {
        if (art_ == Art::Punkt && !placing_ && !moving_ && free() && w_->isVisible() && handle_
            && handle_->isExposed())
            at_ = handle_->frameGeometry().topLeft();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == w_) {
            switch (e->type()) {
            case QEvent::Show:
                watchHandle();
                // The program shows the window: it goes to its place. The
                // window manager mapping it again (restored) leaves it
                // where the user put it.
                if (!e->spontaneous())
                    place();
                break;
            case QEvent::Hide:
                keepUsersPlace();
                if (!e->spontaneous())
                    setPlacing(false);
                break;
            case QEvent::Move:
            case QEvent::Resize:
                keepUsersPlace();
                check();
                lateFrame();
                break;
            case QEvent::Paint:
                lateFrame();
                break;
            default:
                break;
            }
        } else if (o == handle_ && e->type() == QEvent::Expose) {
            // The frame is known once the window is mapped.
            QTimer::singleShot(0, this, [this] {
                check();
                lateFrame();
            });
        }
        return false;
    }

private:
    explicit Placer(QWidget* w)
        : QObject(w)
        , w_(w)
    {
        w->installEventFilter(this);
        giveUp_.setSingleShot(true);
        giveUp_.setInterval(3000);
        connect(&giveUp_, &QTimer::timeout, this, [this] { setPlacing(false); });
        // The window system's answer to a map or move may come in several
        // steps: a place is taken as final once it has held a moment.
        confirm_.setSingleShot(true);
        confirm_.setInterval(150);
        connect(&confirm_, &QTimer::timeout, this, [this] { check(true); });
    }

    void watchHandle()
    {
        QWindow* h = w_->windowHandle();
        if (h == handle_)
            return;
        if (handle_)
            handle_->removeEventFilter(this);
        handle_ = h;
        if (h)
            h->installEventFilter(this);
    }

    void setPlacing(bool on)
    {
        placing_ = on;
        if (on) {
            corrections_ = 4;
            giveUp_.start();
        } else {
            giveUp_.stop();
            confirm_.stop();
        }
    }

    // Where the frame must stand, for a frame of margins m.
    QRect target(const QMargins& m) const
    {
        const QSize size = w_->size().grownBy(m);
        QPoint p = at_;
        const QScreen* screen = nullptr;
        if (art_ == Art::Mitte) {
            QRect area;
            const QWidget* owner = owner_ ? owner_->window() : nullptr;
            if (owner && owner != w_ && owner->isVisible()) {
                area = owner->geometry().marginsAdded(windowFrame(owner));
                screen = owner->screen();
            } else {
                screen = w_->screen() ? w_->screen() : QGuiApplication::primaryScreen();
                if (screen)
                    area = screen->geometry();
            }
            p = QPoint(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
        }
        if (!screen)
            screen = QGuiApplication::screenAt(p + QPoint(size.width() / 2, size.height() / 2));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        QRect frame(p, size);
        if (screen) {
            const QRect avail = screen->availableGeometry();
            // Right and bottom first, so that a frame larger than the
            // screen keeps its title bar and left edge on it.
            frame.moveLeft(std::max(avail.left(), std::min(frame.left(), avail.right() + 1 - size.width())));
            frame.moveTop(std::max(avail.top(), std::min(frame.top(), avail.bottom() + 1 - size.height())));
        }
        return frame;
    }

    // A busy window manager may frame a window only after its placing has
    // ended: the window still stands where it was put, but by a frame it did
    // not have then, so its frame's corner is off its place. It is placed
    // again with the frame it has now.
    void lateFrame()
    {
        if (placing_ || moving_ || !free() || frameless(w_) || !w_->isVisible() || !handle_ || !handle_->isExposed())
            return;
        if (handle_->geometry().topLeft() != placedAt_ || handle_->frameMargins() == placedFrame_)
            return;
        place();
    }

    // A maximised or minimised window is the window system's to place.
    bool free() const
    {
        return w_->isWindow()
               && !(w_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    }

    void place()
    {
        if (!free())
            return;
        const QMargins m = windowFrame(w_);
        const QRect t = target(m);
        const QPoint client = t.topLeft() + QPoint(m.left(), m.top());
        placedAt_ = client;
        placedFrame_ = m;
        if (w_->isVisible() && handle_ && handle_->isExposed()) {
            if (handle_->geometry().topLeft() == client)
                return;
        }
        setPlacing(w_->isVisible());
        size_ = w_->size();
        // A window being mapped keeps a place it has already: asked again
        // before it is mapped, the window system may take a size of before.
        if (w_->geometry().topLeft() != client) {
            moving_ = true;
            moveClientTo(w_, client);
            moving_ = false;
        }
        if (w_->isVisible() && !handle_)
            watchHandle();
        // A window on the screen already is checked once the window system
        // has answered; one being mapped is checked when it is exposed.
        if (handle_ && handle_->isExposed())
            confirm_.start();
    }

    // After the window system moved, mapped or framed the window: put the
    // frame where it belongs if it is not there.
    void check(bool confirmed = false)
    {
        if (!placing_ || moving_ || !handle_ || !handle_->isExposed())
            return;
        if (!free()) {
            setPlacing(false);
            return;
        }
        const QMargins m = handle_->frameMargins();
        if (!frameless(w_))
            seenFrames()[kindOf(w_)] = m;
        // A window manager may map the window at a size of its own first;
        // the window's own size follows, and the place is checked with it.
        if (handle_->geometry().size() != size_)
            return;
        const QRect t = target(m);
        const QPoint client = t.topLeft() + QPoint(m.left(), m.top());
        placedAt_ = client;
        placedFrame_ = m;
        if (handle_->geometry().topLeft() == client) {
            if (confirmed)
                setPlacing(false);
            else
                confirm_.start();
            return;
        }
        if (--corrections_ < 0) {
            setPlacing(false);
            return;
        }
        // The move's own events carry the place asked for, not yet the one
        // the window system gave: look again once it has answered.
        moving_ = true;
        moveClientTo(w_, client);
        moving_ = false;
        confirm_.start();
    }

    QWidget* w_;
    QPointer<QWindow> handle_;
    QPointer<const QWidget> owner_;
    Art art_ = Art::Punkt;
    QPoint at_;
    bool placing_ = false;
    bool moving_ = false;
    QSize size_;
    // Where the client area was put last, and by which frame.
    QPoint placedAt_;
    QMargins placedFrame_;
    int corrections_ = 0;
    QTimer giveUp_;
    QTimer confirm_;
};

} // namespace

void placeWindow(QWidget* window, QPoint frameTopLeft)
{
    Placer::forWindow(window)->request(Placer::Art::Punkt, frameTopLeft, nullptr);
}

void centreWindow(QWidget* window, const QWidget* owner)
{
    Placer::forWindow(window)->request(Placer::Art::Mitte, {}, owner);
}

bool windowBeingPlaced(const QWidget* window)
{
    const Placer* p = Placer::of(window);
    return p && p->placing();
}

QMargins windowFrame(const QWidget* window)
{
    if (!window || frameless(window))
        return {};
    const QWindow* h = window->windowHandle();
    if (h && h->isExposed())
        return reportedFrame(window);
    const auto it = seenFrames().find(kindOf(window));
    return it == seenFrames().end() ? QMargins() : it->second;
}

} // namespace vb
