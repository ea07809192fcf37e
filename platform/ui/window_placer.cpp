// The placing: a request of the program's, the place it asks the window
// system for, and the user's moves kept.

#include "platform/ui/window_placer.h"
#include "platform/ui/window_place.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vb::placement {

// Puts the window's outer frame corner at frame. The window system is asked
// for the frame's corner, not the client's: the window manager then puts
// its frame there itself, whatever frame it draws and however late it
// draws it (without a window manager the client lands on the point, as
// there is no frame). Qt sends the frame's corner only as long as nothing
// moves or sizes the window after it, so a window not yet on the screen
// gets its own geometry and size first: showing it then sends nothing else.
// True when the widget's own copy of its geometry was given the frame's
// corner (the window is not on the screen yet).
bool moveFrameTo(QWidget* w, QPoint frame)
{
    if (!w->testAttribute(Qt::WA_WState_Created)) {
        // Before the window exists a move is taken as the frame's corner.
        w->move(frame);
        return false;
    }
    QWindow* h = w->windowHandle();
    const bool copy = !h->isExposed();
    if (copy) {
        w->setGeometry(QRect(frame, w->size()));
        if (h->size() != w->size())
            h->resize(w->size());
    }
    h->setFramePosition(frame);
    return copy;
}

QPoint framePlace(const QWindow* h, QPoint client)
{
    const QMargins m = h->frameMargins();
    return client - QPoint(m.left(), m.top());
}

Placer* Placer::of(const QWidget* w)
{
    if (!w)
        return nullptr;
    for (QObject* c : w->children())
        if (auto* p = dynamic_cast<Placer*>(c))
            return p;
    return nullptr;
}

Placer* Placer::forWindow(QWidget* w)
{
    if (Placer* p = of(w))
        return p;
    return new Placer(w);
}

Placer::Placer(QWidget* w)
    : QObject(w)
    , w_(w)
{
    w->installEventFilter(this);
    if (x11Connection()) {
        wmState_ = x11Atom("WM_STATE");
        iconic_ = x11Iconic(w);
        qApp->installNativeEventFilter(this);
        watchesX_ = true;
        // The X watch follows the mouse buttons from now on: a press
        // made before it looks is not known to it.
        x11ButtonHeld();
    }
}

Placer::~Placer()
{
    if (watchesX_ && qApp)
        qApp->removeNativeEventFilter(this);
}

void Placer::request(Art art, QPoint at, const QWidget* owner)
{
    // While the user holds a mouse button down (the window's edge being
    // dragged) the window stays as the user has it, and the request
    // waits: a window manager may take the size a request carries, and
    // one sent now carries the size of an event the drag has left
    // behind. The last request is sent once the button is let go.
    if (waitForHand()) {
        waiting_ = Waiting{art, at, owner};
        return;
    }
    waiting_.reset();
    placeOwed_ = false;
    art_ = art;
    at_ = at;
    owner_ = owner;
    movedByUser_ = false;
    placedAgain_ = false;
    if (w_->isVisible())
        place();
}

bool Placer::eventFilter(QObject* o, QEvent* e)
{
    if (o == w_) {
        switch (e->type()) {
        case QEvent::Show:
            watchHandle();
            // The program shows the window: it goes to its place. The
            // window manager mapping it again (restored) leaves it
            // where the user put it.
            if (!e->spontaneous()) {
                takeWaitingRequest();
                placeOwed_ = false;
                // A centred window shown anew is centred anew.
                if (art_ == Art::Mitte)
                    movedByUser_ = false;
                place();
            }
            break;
        case QEvent::WindowStateChange:
            lookLater();
            break;
        case QEvent::Hide:
            keepUsersPlace();
            if (!e->spontaneous())
                setPlacing(false);
            break;
        case QEvent::Resize:
            // The program sized a window on the screen (a box fits
            // itself to its text as it is shown, a window follows its
            // state): Qt sends a resize with the client's corner as it
            // last knew it, which before the window system's answer is
            // the frame's corner asked for. The window is placed anew
            // with its size, and its frame's corner asked for again
            // (a centred one the user moved: where the user put it).
            if (!e->spontaneous() && !moving_ && w_->isVisible()) {
                // Qt positions a window it was asked to size on the
                // screen by its client's corner from then on.
                byClient_ = true;
                if (waitForHand()) {
                    placeOwed_ = true;
                    break;
                }
                place(Sized::ByProgram);
                break;
            }
            [[fallthrough]];
        case QEvent::Move:
            keepUsersPlace();
            check();
            break;
        default:
            break;
        }
    } else if (o == handle_ && (e->type() == QEvent::Expose || e->type() == QEvent::Move)) {
        if (askWhenExposed_ && e->type() == QEvent::Expose && handle_->isExposed()) {
            askWhenExposed_ = false;
            askForAnswer();
        }
        // The frame is known once the window is mapped; the window's
        // move comes before the widget has its place.
        if (placing_)
            checkLater();
    }
    return false;
}

bool Placer::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    // The window manager's state of the window, taken as Qt's window
    // takes it: at its report, read as the report is handled.
    const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
    if ((p->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && p->atom == wmState_ && wmState_ != XCB_ATOM_NONE
        && isX11WindowOf(w_, p->window)) {
        iconicReported();
        return false;
    }
    if (!(placing_ || underWay_))
        return false;
    const auto* e = static_cast<const xcb_configure_notify_event_t*>(message);
    if ((e->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY && isX11WindowOf(w_, e->window)) {
        ++notifies_;
        checkLater();
    }
    return false;
}

void Placer::watchHandle()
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

// A window shown again stands where it was last, also after the user
// moved it: a move made while the window is on the screen, neither
// being placed nor maximised or minimised, that takes its frame off the
// place the program gave it, is the user's. A centred window the user
// moved stays there too when the program sizes it, until it is shown
// anew.
void Placer::keepUsersPlace()
{
    if (placing_ || moving_ || !free() || !w_->isVisible() || !handle_ || !handle_->isExposed())
        return;
    const QPoint client = clientPlace();
    // The window system has not answered the placer's last request yet:
    // the window's moves until then are its answer, not the user's.
    if (underWay_)
        return;
    const QPoint now = framePlace(handle_, client);
    if (now == target(handle_->frameMargins()).topLeft())
        return;
    at_ = now;
    movedByUser_ = true;
}

// The place kept on the screen at the window's size, as the window
// stands there: a move that leaves the frame there is none.
std::optional<QPoint> Placer::usersPlace() const
{
    if (!movedByUser_)
        return std::nullopt;
    return target(windowFrame(w_)).topLeft();
}

// A maximised or minimised window is the window system's to place, also
// one whose minimise only Qt's window knows of yet (windowKeptIconic).
bool Placer::free() const
{
    return w_->isWindow() && !iconic_
           && !(w_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// Where the frame must stand, for a frame of margins m.
QRect Placer::target(const QMargins& m) const
{
    const QSize size = w_->size().grownBy(m);
    QPoint p = at_;
    const QScreen* screen = nullptr;
    if (art_ == Art::Mitte && !movedByUser_) {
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

void Placer::place(Sized sized)
{
    if (!free()) {
        placeWhenBack();
        return;
    }
    owed_ = false;
    size_ = w_->size();
    const QRect t = target(windowFrame(w_));
    if (w_->isVisible() && handle_ && handle_->isExposed()) {
        const QPoint client = clientPlace();
        // A size the program has just asked for went to the window
        // system with the client's corner Qt holds, and the client goes
        // there: while a frame's corner asked for is under way that is
        // the frame's corner, and the frame would end above and left of
        // its place. The size's own request is followed at once by one
        // for the client's corner where the frame has its place, with
        // the frame the window has (the same way of asking as the size's,
        // so the window manager reads both alike); Qt holds that place
        // from then on.
        const QMargins m = handle_->frameMargins();
        const QPoint asked = handle_->geometry().topLeft();
        if (sized == Sized::ByProgram && asked != client && !m.isNull()
            && framePlace(handle_, asked) != t.topLeft()) {
            moving_ = true;
            const QRect r(t.topLeft() + QPoint(m.left(), m.top()), w_->size());
            w_->setGeometry(r);
            if (handle_->geometry() != r)
                handle_->setGeometry(r);
            sent();
            moving_ = false;
            return;
        }
        if (framePlace(handle_, client) == t.topLeft()) {
            askForTheFrame();
            return;
        }
    }
    setPlacing(w_->isVisible());
    moving_ = true;
    // A window the window system has made gets a request; one not made
    // yet takes its place with it.
    const bool made = w_->testAttribute(Qt::WA_WState_Created);
    copyStale_ = moveFrameTo(w_, t.topLeft());
    if (made)
        sent();
    byClient_ = false;
    moving_ = false;
    if (w_->isVisible() && !handle_)
        watchHandle();
    // A window on the screen already is checked once the window system
    // has answered; one being mapped is checked when it is exposed.
    if (handle_ && handle_->isExposed())
        checkLater();
}

// Placed or sized by its client's corner, the window asks the window
// manager to keep its client where it stands (static gravity), and
// openbox then gives back a maximise with the client at the frame's
// corner: once the window is placed, the place it stands at is asked
// for once more as the frame's corner.
void Placer::askForTheFrame()
{
    if (!byClient_ || placing_ || !handle_ || !handle_->isExposed() || !free())
        return;
    // Not while a request is under way: Qt would take the frame's corner
    // asked for as its client's place until the answer, and a resize
    // before it would send that as the client's corner.
    const QPoint client = clientPlace();
    if (underWay_)
        return;
    byClient_ = false;
    moving_ = true;
    handle_->setFramePosition(framePlace(handle_, client));
    sent();
    moving_ = false;
}

} // namespace vb::placement
