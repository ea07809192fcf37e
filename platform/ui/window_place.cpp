#include "platform/ui/window_place.h"
#include "platform/ui/wm_state.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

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

// Where the window's frame corner stands, for its client at client, with the
// frame it reports now.
QPoint framePlace(const QWindow* h, QPoint client)
{
    const QMargins m = h->frameMargins();
    return client - QPoint(m.left(), m.top());
}

// How many of the window's configure notifies a placing waits for. A window
// manager answers a request with one or two, a placing asks at most five
// times; one whose answers never bring Qt's place and the X server's
// together (it sends no notify for a move of the frame alone, or reports a
// place the X server does not have) would otherwise keep the window being
// placed for ever, and every move of the user's taken for the window
// system's.
constexpr int answersAtMost = 16;

// Places a window and follows the window system's answers. Nothing here
// waits for a moment to pass: a request is answered when the X server has
// the window where Qt has it, and every answer of a window manager comes as
// a configure notify (also one that leaves the window where it was, which
// moves nothing for Qt). The X server is asked only while a request of the
// placer's is under way; otherwise, and without an X server, Qt's place is
// the window's.
class Placer : public QObject, public QAbstractNativeEventFilter {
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

    // Also until the window manager has answered the placer's last request
    // on the shown window (the frame's corner asked for once more after a
    // resize of the program's): until then Qt holds the corner asked for as
    // its client's place, or a place the window passed through on its way
    // there, and the window's geometry read from Qt is not the window's.
    bool placing() const { return placing_ || (asking_ && handle_ && handle_->isExposed()); }

    // A window shown again stands where it was last, also after the user
    // moved it: a move made while the window is on the screen, neither
    // being placed nor maximised or minimised, that takes its frame off the
    // place the program gave it, is the user's. A centred window the user
    // moved stays there too when the program sizes it, until it is shown
    // anew.
    void keepUsersPlace()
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

    bool movedByUser() const { return movedByUser_; }

    // The place kept on the screen at the window's size, as the window
    // stands there: a move that leaves the frame there is none.
    std::optional<QPoint> usersPlace() const
    {
        if (!movedByUser_)
            return std::nullopt;
        return target(windowFrame(w_)).topLeft();
    }

    bool keptIconic() const
    {
        return w_->isVisible() && (iconic_ || (w_->windowState() & Qt::WindowMinimized));
    }

    void watchBack(std::function<void()> back) { back_.push_back(std::move(back)); }

    void watchNotTaken(std::function<void()> notTaken) { notTaken_.push_back(std::move(notTaken)); }

    ~Placer() override
    {
        if (watchesX_ && qApp)
            qApp->removeNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        // The window manager's state of the window, taken as Qt's window
        // takes it: at its report, read as the report is handled.
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if ((p->response_type & 0x7F) == XCB_PROPERTY_NOTIFY && p->atom == wmState_ && wmState_ != XCB_ATOM_NONE
            && isX11WindowOf(w_, p->window)) {
            iconic_ = x11Iconic(w_);
            lookLater();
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
                if (!e->spontaneous()) {
                    // A request that waited for a button while the window
                    // was on the screen is the place it is shown at now.
                    if (waiting_) {
                        art_ = waiting_->art;
                        at_ = waiting_->at;
                        owner_ = waiting_->owner;
                        movedByUser_ = false;
                        placedAgain_ = false;
                        waiting_.reset();
                    }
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

private:
    explicit Placer(QWidget* w)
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

    // A request to a shown window waits while a mouse button is held; it is
    // made once the button is let go and the window manager has handled
    // everything up to then (the drag's last size is Qt's then).
    bool waitForHand()
    {
        if (!w_->isVisible() || !handle_ || !handle_->isExposed() || !x11ButtonHeld())
            return false;
        if (!handWait_) {
            handWait_ = true;
            QPointer<Placer> self(this);
            afterButtonsLetGo([self] {
                if (self)
                    afterWindowManager(self->w_, [self] {
                        if (self)
                            self->letGo();
                    });
            });
        }
        return true;
    }

    void letGo()
    {
        handWait_ = false;
        const bool owed = placeOwed_;
        placeOwed_ = false;
        if (waiting_) {
            const Waiting r = *waiting_;
            waiting_.reset();
            request(r.art, r.at, r.owner);
        } else if (owed && w_->isVisible()) {
            place();
        }
    }

    // Once the event that called for it is handled (Qt takes the window
    // system's answer into its own copy then).
    void checkLater()
    {
        QTimer::singleShot(0, this, [this] { check(); });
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
            notifies_ = 0;
            return;
        }
        askForTheFrame();
    }

    // A request of the placer's went to the window system. One made outside
    // a placing counts its answers from here; within one, the placing's
    // count goes on.
    void sent()
    {
        underWay_ = true;
        if (!placing_)
            notifies_ = 0;
        askForAnswer();
    }

    // The window manager is asked when it has handled the placer's last
    // request: once the event being handled is done, so that what Qt sends
    // with it (the map of a window being shown) goes first.
    void askForAnswer()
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
    void answered(int n)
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

    // The window manager has handled the placer's requests and left the
    // window elsewhere without a word: xfwm4 ignores a move asked for while
    // the user drags the window's edge, and reports nothing for it. Qt would
    // hold the place asked for as its window's until the next report, the
    // placing would end on it, and a later request of the program's would
    // carry it. Qt's copy is given the X server's place instead, by asking
    // for the place the window stands at, which moves nothing. A size the X
    // server has and Qt not yet has its report on the way, which brings the
    // place with it.
    void takeTheServersPlace()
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
    void finish()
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
    QPoint clientPlace()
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
    void bringCopyInLine()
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

    // Placed or sized by its client's corner, the window asks the window
    // manager to keep its client where it stands (static gravity), and
    // openbox then gives back a maximise with the client at the frame's
    // corner: once the window is placed, the place it stands at is asked
    // for once more as the frame's corner.
    void askForTheFrame()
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

    // Where the frame must stand, for a frame of margins m.
    QRect target(const QMargins& m) const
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

    // A window minimised before it got its place gets it once the window
    // manager shows it again.
    void placeWhenBack()
    {
        if (iconic_ || (w_->windowState() & Qt::WindowMinimized))
            owed_ = true;
    }

    // The window's minimise is known to Qt's window at the window manager's
    // report and to the widget at its state's event, in either order: each
    // is looked at once its event is handled, and the window is back when
    // neither keeps it iconic any more.
    void lookLater()
    {
        QMetaObject::invokeMethod(this, [this] { look(); }, Qt::QueuedConnection);
    }

    void look()
    {
        if (keptIconic()) {
            kept_ = true;
            return;
        }
        if (!kept_)
            return;
        kept_ = false;
        if (!w_->isVisible())
            return;
        if (owed_ && free())
            place();
        for (const auto& f : back_)
            f();
    }

    // A maximised or minimised window is the window system's to place, also
    // one whose minimise only Qt's window knows of yet (windowKeptIconic).
    bool free() const
    {
        return w_->isWindow() && !iconic_
               && !(w_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
    }

    enum class Sized { No, ByProgram };

    void place(Sized sized = Sized::No)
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

    // After the window system moved, mapped or framed the window: put the
    // frame where it belongs if it is not there.
    void check()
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
            seenFrames()[kindOf(w_)] = m;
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

    QWidget* w_;
    QPointer<QWindow> handle_;
    QPointer<const QWidget> owner_;
    Art art_ = Art::Punkt;
    QPoint at_;
    bool placing_ = false;
    bool moving_ = false;
    bool movedByUser_ = false;
    bool copyStale_ = false;
    bool byClient_ = false;
    QSize size_;
    int corrections_ = 0;
    // A request of the placer's is under way, and the window's configure
    // notifies since the placing (or such a request outside one) began.
    bool underWay_ = false;
    int notifies_ = 0;
    // The placer's last question to the window manager whether it has
    // handled the requests sent, and a window whose answer came before it
    // was mapped.
    int question_ = 0;
    bool askWhenExposed_ = false;
    // The last question is not answered yet.
    bool asking_ = false;
    bool watchesX_ = false;
    // WM_STATE, and the window iconic by the window manager's last report.
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    bool iconic_ = false;
    // A place asked for while the window was minimised; the window seen
    // kept iconic since, and who hears it is back.
    bool owed_ = false;
    bool kept_ = false;
    std::vector<std::function<void()>> back_;
    std::vector<std::function<void()>> notTaken_;
    // A frame left with its title bar above the screen was placed once more
    // since the program's last request.
    bool placedAgain_ = false;
    // The request waiting for a mouse button to be let go.
    struct Waiting {
        Art art;
        QPoint at;
        QPointer<const QWidget> owner;
    };
    std::optional<Waiting> waiting_;
    // The program sized the window meanwhile: it is placed with its size.
    bool placeOwed_ = false;
    bool handWait_ = false;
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

bool windowMovedByUser(const QWidget* window)
{
    const Placer* p = Placer::of(window);
    return p && p->movedByUser();
}

std::optional<QPoint> windowUsersPlace(const QWidget* window)
{
    const Placer* p = Placer::of(window);
    return p ? p->usersPlace() : std::nullopt;
}

void watchPlacesNotTaken(QWidget* window, std::function<void()> notTaken)
{
    Placer::forWindow(window)->watchNotTaken(std::move(notTaken));
}

bool windowKeptIconic(const QWidget* window)
{
    if (const Placer* p = Placer::of(window))
        return p->keptIconic();
    return window && window->isVisible() && (window->windowState() & Qt::WindowMinimized);
}

void watchBackFromIconic(QWidget* window, std::function<void()> back)
{
    Placer::forWindow(window)->watchBack(std::move(back));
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
