// The window system's answers to the placer's requests: each checked as it
// comes, corrected while corrections may, and the placing ended once the
// window manager has handled them all.

#include "platform/ui/window_placer.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"

#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace vb::placement {

namespace {

// How many of the window's configure notifies a placing waits for. A window
// manager answers a request with one or two, a placing asks at most five
// times; one whose answers never bring Qt's place and the X server's
// together (it sends no notify for a move of the frame alone, or reports a
// place the X server does not have) would otherwise keep the window being
// placed for ever, and every move of the user's taken for the window
// system's.
constexpr int answersAtMost = 16;

} // namespace

// Once the event that called for it is handled (Qt takes the window
// system's answer into its own copy then).
void Placer::checkLater()
{
    QTimer::singleShot(0, this, [this] { check(); });
}

void Placer::setPlacing(bool on)
{
    placing_ = on;
    if (on) {
        corrections_ = 4;
        notifies_ = 0;
        return;
    }
    askForTheFrame();
}

// A request of the placer's went to the window system. One made outside
// a placing counts its answers from here; within one, the placing's
// count goes on.
void Placer::sent()
{
    underWay_ = true;
    if (!placing_)
        notifies_ = 0;
    askForAnswer();
}

// The window manager is asked when it has handled the placer's last
// request: once the event being handled is done, so that what Qt sends
// with it (the map of a window being shown) goes first.
void Placer::askForAnswer()
{
    const int n = ++question_;
    asking_ = true;
    QTimer::singleShot(0, this, [this, n] {
        if (n == question_)
            vb::afterWindowManager(w_, [this, n] { answered(n); });
    });
}

// The window manager has handled everything the placer asked of it:
// whatever it sent meanwhile, or did not, is its answer. The place is
// checked as the answer left it; unless that asks for a correction, the
// placing ends there. A window not mapped yet waits for its exposure,
// and the window manager is asked again then.
void Placer::answered(int n)
{
    if (n != question_)
        return;
    if (!handle_ || !handle_->isExposed()) {
        askWhenExposed_ = placing_ || underWay_;
        asking_ = askWhenExposed_;
        return;
    }
    asking_ = false;
    check();
    if (n != question_ || moving_)
        return;
    if (placing_ || underWay_) {
        takeTheServersPlace();
        underWay_ = false;
        byClient_ = false;
        bringCopyInLine();
        finish();
    }
}

// After the window system moved, mapped or framed the window: put the
// frame where it belongs if it is not there.
void Placer::check()
{
    if (moving_ || !handle_ || !handle_->isExposed())
        return;
    const QPoint client = clientPlace();
    const bool spent = notifies_ >= answersAtMost;
    if (!placing_) {
        if (spent)
            underWay_ = false;
        return;
    }
    if (!free()) {
        setPlacing(false);
        placeWhenBack();
        return;
    }
    // A request not answered yet: until the window system answers, Qt
    // holds the place asked for (a frame's corner too) as its client's.
    // The answer comes, and is checked then; one that never comes ends
    // the placing where the window stands, asking for nothing more.
    if (underWay_) {
        if (spent) {
            takeTheServersPlace();
            underWay_ = false;
            byClient_ = false;
            bringCopyInLine();
            finish();
        }
        return;
    }
    bringCopyInLine();
    const QMargins m = handle_->frameMargins();
    if (!frameless(w_))
        rememberFrame(w_, m);
    // A window manager may map the window at a size of its own first;
    // the window's own size follows, and the place is checked with it.
    // One that keeps its size answers as often as a correction may.
    if (handle_->geometry().size() != size_) {
        if (--corrections_ < 0 || spent)
            finish();
        return;
    }
    const QRect t = target(m);
    if (framePlace(handle_, client) == t.topLeft()) {
        setPlacing(false);
        return;
    }
    if (--corrections_ < 0 || spent) {
        finish();
        return;
    }
    // The client on the frame's corner: the window system took the
    // corner asked for as the client's (a request by the client's
    // corner came between); it is moved by the client's corner, with
    // the frame the window has now.
    const bool onFrameCorner = !m.isNull() && client == t.topLeft();
    moving_ = true;
    byClient_ = onFrameCorner;
    if (onFrameCorner) {
        const QRect r(t.topLeft() + QPoint(m.left(), m.top()), w_->size());
        w_->setGeometry(r);
        // The widget sends nothing when its own copy holds that place
        // already: Qt held the frame's corner asked for as its window's
        // place, a size sent meanwhile put the client there, and the X
        // server's report, agreeing with what Qt held, reached no
        // widget. The window itself is asked then.
        if (handle_->geometry().topLeft() != r.topLeft())
            handle_->setGeometry(r);
    } else {
        copyStale_ = moveFrameTo(w_, t.topLeft()) || copyStale_;
    }
    sent();
    moving_ = false;
    checkLater();
}

// The window manager has handled the placer's requests and left the
// window elsewhere without a word: xfwm4 ignores a move asked for while
// the user drags the window's edge, and reports nothing for it. Qt would
// hold the place asked for as its window's until the next report, the
// placing would end on it, and a later request of the program's would
// carry it. Qt's copy is given the X server's place instead, by asking
// for the place the window stands at, which moves nothing. A size the X
// server has and Qt not yet has its report on the way, which brings the
// place with it.
void Placer::takeTheServersPlace()
{
    if (!handle_ || !handle_->isExposed() || !free())
        return;
    const std::optional<QPoint> corner = x11ClientCorner(handle_);
    const std::optional<QSize> size = x11ClientSize(handle_);
    const QRect qt = handle_->geometry();
    if (!corner || !size || *size != qt.size() || *corner == qt.topLeft())
        return;
    moving_ = true;
    handle_->setGeometry(QRect(*corner, *size));
    moving_ = false;
}

// A placing ends. Where the window manager did not take the place asked
// for (one ignores a move while the user drags the window's edge, one
// keeps the window where it wants it), the window stands where the
// window manager reports it: that is its place from now on, off the
// program's as after a move of the user's, and its watches hear so.
void Placer::finish()
{
    std::optional<QPoint> kept;
    if (handle_ && handle_->isExposed() && !underWay_ && free()) {
        const QPoint now = framePlace(handle_, handle_->geometry().topLeft());
        const QScreen* screen = w_->screen();
        if (now != target(handle_->frameMargins()).topLeft()) {
            // No window manager lets the user drag a title bar above the
            // screen: a frame standing there is no place to keep (a
            // request by the client's corner put the client where the
            // frame's corner was meant). The window is placed once more.
            if (!screen || now.y() >= screen->availableGeometry().top()) {
                kept = now;
            } else if (!placedAgain_) {
                placedAgain_ = true;
                setPlacing(false);
                place();
                return;
            }
        }
    }
    setPlacing(false);
    if (!kept || placing_ || underWay_)
        return;
    at_ = *kept;
    movedByUser_ = true;
    for (const auto& f : notTaken_)
        f();
}

// Where the window's client stands. Until the window system has
// answered a request, Qt holds the place asked for (a frame's corner
// too) as its client's, so the X server is asked while one of the
// placer's is under way; it is answered once the two agree.
QPoint Placer::clientPlace()
{
    const QPoint qt = handle_->geometry().topLeft();
    if (!underWay_)
        return qt;
    const std::optional<QPoint> server = x11ClientCorner(handle_);
    if (!server || *server == qt) {
        underWay_ = false;
        return qt;
    }
    return *server;
}

// The widget's own copy of its geometry was given the frame's corner
// while the window was not on the screen; the window system reports the
// client's place only when it differs from its last report, so the copy
// is brought in line once the window is mapped.
void Placer::bringCopyInLine()
{
    if (!copyStale_)
        return;
    copyStale_ = false;
    if (w_->geometry() != handle_->geometry()) {
        moving_ = true;
        w_->setGeometry(handle_->geometry());
        moving_ = false;
    }
}

} // namespace vb::placement
