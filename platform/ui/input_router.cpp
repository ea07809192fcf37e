/*
 * Translates Qt mouse and key events on bound widgets into calls on their controls, and carries
 * out the manual drag. The table behind routes() links a widget to its control and scale. Each
 * routed widget gets its own InputFilter, which looks the widget up again at every event, so
 * erasing the entry is enough to silence it. While a control is dragged, the single DragTracker
 * also filters the whole application and takes the mouse moves and releases before the widget
 * filters see them. Both filters run program handlers in the middle of an event, and these may
 * close windows or change routes.
 */
#include "platform/ui/input_router.h"

#include "platform/control_state.h"
#include "platform/ui/control_binder.h"
#include "platform/ui/focus_move.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <map>

namespace vb {

namespace {

// The control is borrowed, not owned: its route must be erased before the control is destroyed, or
// the next event would reach it through a dangling pointer.
struct Route {
    Control* control;
    double units; // units of the control's scale per pixel
};

// Every routed widget with its control: a drop finds its target here.
std::map<QWidget*, Route>& routes()
{
    static std::map<QWidget*, Route> r;
    return r;
}

int16_t vbButton(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// Unlike vbButton, which names the one button that changed, this combines the buttons held down:
// left and right together give both bits.
int16_t vbButtons(Qt::MouseButtons b)
{
    int16_t out = 0;
    if (b & Qt::LeftButton)
        out |= vbLeftButton;
    if (b & Qt::RightButton)
        out |= vbRightButton;
    if (b & Qt::MiddleButton)
        out |= vbMiddleButton;
    return out;
}

// The routed control under a global point: the deepest visible widget there
// that has a route.
QWidget* targetAt(const QPoint& global)
{
    QWidget* w = QApplication::widgetAt(global);
    while (w) {
        // Climbing the parents lets an unrouted child, such as a part inside a composite widget,
        // stand for the nearest routed widget around it. A routed widget whose control is not
        // visible is passed over in the same way.
        auto it = routes().find(w);
        if (it != routes().end() && w->isVisible() && it->second.control->visible())
            return w;
        w = w->parentWidget();
    }
    return nullptr;
}

// Maps a global pixel position into the widget and scales it: 10 pixels from the left edge at 15
// units per pixel gives x = 150.
QPointF inScale(QWidget* w, const QPointF& global, double units)
{
    const QPointF local = w->mapFromGlobal(global);
    return {local.x() * units, local.y() * units};
}

// Carries out the manual drag: watches every mouse event of the application
// while a control is dragged.
class DragTracker : public QObject {
public:
    DragTracker()
    {
        listener_ = onDragChanged([this](Control* c) { dragChanged(c); });
    }

    ~DragTracker() override { removeDragListener(listener_); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // With no drag under way, or for other kinds of event, nothing is intercepted. The
        // position below is taken globally because o can be whichever object Qt is delivering to,
        // not the control under the pointer.
        Control* source = draggedControl();
        if (!source || (e->type() != QEvent::MouseMove && e->type() != QEvent::MouseButtonRelease))
            return QObject::eventFilter(o, e);
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint global = me->globalPosition().toPoint();
        moveIcon(global);
        QWidget* target = targetAt(global);
        if (e->type() == QEvent::MouseMove) {
            if (target) {
                // A copy, not a reference into the map: the DragOver handler may add or remove
                // routes.
                const Route r = routes().at(target);
                const QPointF p = inScale(target, me->globalPosition(), r.units);
                r.control->dragOver(*source, float(p.x()), float(p.y()), vbOver);
            }
            return true;
        }
        // Release: the drag ends, then the control under the pointer takes
        // the drop.
        source->Drag(vbCancelDrag);
        // The release is swallowed here, so a pressed button never sees it and would stay drawn
        // down. setDown(false) raises it without a click.
        releaseButtons();
        if (target) {
            const Route r = routes().at(target);
            const QPointF p = inScale(target, me->globalPosition(), r.units);
            r.control->dragDrop(*source, float(p.x()), float(p.y()));
        }
        return true;
    }

    // Notes the widget of the latest press, which gives showIcon its window and releaseButtons its
    // button. It has to be set before the press starts a drag.
    void sourcePressed(QWidget* w) { pressed_ = w; }

private:
    void dragChanged(Control* c)
    {
        if (c) {
            // The application filter is installed only for the length of a drag. Installing it
            // again while it is in place does not double it, as Qt removes the earlier entry
            // first.
            qApp->installEventFilter(this);
            showIcon(*c);
        } else {
            qApp->removeEventFilter(this);
            if (icon_)
                icon_->hide();
        }
    }

    void showIcon(Control& c)
    {
        // A drag begun by code may have no pressed widget, so the active window serves instead.
        // Without either, the drag runs on with no icon.
        QWidget* from = pressed_;
        QWidget* top = from ? from->window() : QApplication::activeWindow();
        if (!top)
            return;
        // The icon is a child of the window it moves in, so a drag in another window needs a new
        // one. If the window was destroyed and took the icon along, the QPointer is null and the
        // delete does nothing.
        if (!icon_ || icon_->window() != top) {
            delete icon_;
            icon_ = new QLabel(top);
            icon_->setObjectName(QStringLiteral("DragIcon"));
            // Keeps the icon out of QApplication::widgetAt, so that targetAt finds the control
            // beneath it.
            icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
            icon_->resize(16, 16);
        }
        icon_->setPixmap(picture(c.picture(), QSize(16, 16)));
        icon_->raise();
        icon_->show();
        // Places the icon at once instead of at the first move. It has to follow show(), as
        // moveIcon skips a hidden icon.
        moveIcon(QCursor::pos());
    }

    void moveIcon(const QPoint& global)
    {
        if (icon_ && icon_->isVisible())
            icon_->move(icon_->parentWidget()->mapFromGlobal(global) + QPoint(2, 2));
    }

    void releaseButtons()
    {
        if (auto* b = qobject_cast<QAbstractButton*>(pressed_.data()))
            b->setDown(false);
    }

    int listener_ = 0;
    QPointer<QLabel> icon_;
    // A QPointer, as the pressed widget may be destroyed before the drag ends.
    QPointer<QWidget> pressed_;
};

DragTracker& tracker()
{
    static DragTracker* t = new DragTracker; // lives as long as the application
    return *t;
}

// Whether the key now at the container w came up from a routed control below
// it that has a KeyDown: keys go first to the focused widget, so that
// control's KeyDown has run. A window still sees the keys its controls leave.
bool keyDownHadBelow(QWidget* w)
{
    if (w->isWindow())
        return false;
    QWidget* fokus = w->window()->focusWidget();
    if (!fokus || fokus == w || !w->isAncestorOf(fokus))
        return false;
    // Walks from the focused widget up to, but not including, w. With the focus in a text box
    // inside a frame, the frame's call finds the text box's KeyDown and the frame's own is
    // skipped.
    for (QWidget* v = fokus; v && v != w; v = v->parentWidget()) {
        auto it = routes().find(v);
        if (it != routes().end() && it->second.control->events.KeyDown)
            return true;
    }
    return false;
}

// Feeds one widget's events to its control.
class InputFilter : public QObject {
public:
    explicit InputFilter(QWidget* w)
        : QObject(w)
    {
    }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(o);
        auto it = routes().find(w);
        // After unrouteInput the filter is still installed on the widget, and events simply pass
        // through.
        if (it == routes().end())
            return false;
        Control& control_ = *it->second.control;
        const double units_ = it->second.units;
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(e);
            const QPointF p = me->position() * units_;
            tracker().sourcePressed(w);
            // Automatic dragging replaces MouseDown for the left button. The press still goes on
            // to the widget, so a button goes down and DragTracker has to raise it at the end.
            if (control_.dragMode() == vbAutomatic && me->button() == Qt::LeftButton) {
                control_.Drag(vbBeginDrag);
                return false;
            }
            control_.mouseDown(vbButton(me->button()), vbShiftState(me->modifiers()), float(p.x()),
                               float(p.y()));
            break;
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            // Moves and releases during a drag belong to DragTracker, so they cause no MouseMove,
            // MouseUp or Click here.
            if (draggedControl())
                break;
            auto* me = static_cast<QMouseEvent*>(e);
            const QPointF p = me->position() * units_;
            if (e->type() == QEvent::MouseMove) {
                control_.mouseMove(vbButtons(me->buttons()), vbShiftState(me->modifiers()), float(p.x()),
                                   float(p.y()));
                break;
            }
            control_.mouseUp(vbButton(me->button()), vbShiftState(me->modifiers()), float(p.x()), float(p.y()));
            // A left release over the pressed control is its click; buttons
            // report their clicks themselves.
            if (me->button() == Qt::LeftButton && !qobject_cast<QAbstractButton*>(w)
                && w->rect().contains(me->position().toPoint()))
                control_.click();
            break;
        }
        case QEvent::MouseButtonDblClick:
            // Qt sends this event in place of the second press, so that press brings no MouseDown.
            control_.dblClick();
            break;
        case QEvent::KeyPress: {
            // One key, one KeyDown: a key that the focused control's KeyDown
            // has had and its widget left unused travels on to the containers
            // for their own use, but not to their KeyDown.
            auto* ke = static_cast<QKeyEvent*>(e);
            const QPointer<QWidget> alive(w);
            if (control_.events.KeyDown && !isFocusKey(*ke) && !keyDownHadBelow(w)) {
                int16_t code = vbKeyCode(*ke);
                // Code 0 marks a key that vbKeyCode does not know, and KeyDown is not raised for
                // it. After the call, 0 means the handler took the key; a change to another code
                // has no effect, as the steps below read the Qt event.
                if (code != 0) {
                    int16_t shift = vbShiftState(ke->modifiers());
                    control_.keyDown(code, shift);
                    if (code == 0)
                        return true; // the handler used the key up
                }
            }
            // The KeyDown may have closed the window, the widget with it.
            if (!alive)
                return true;
            return pressByKey(w, *ke) || optionByArrow(w, *ke);
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

bool pressByKey(QWidget* w, const QKeyEvent& e)
{
    auto* b = qobject_cast<QPushButton*>(w);
    // The keypad's Enter carries KeypadModifier, so that bit is masked out before checking that no
    // modifier is held.
    const bool pressKey = (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter)
        && (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!b || !pressKey || !b->isEnabled() || !b->isVisible())
        return false;
    b->click();
    return true;
}

namespace {

// The options of a container are one group, as on Windows: the Tab key
// stops at the selected one only (at each, while none is selected); the
// arrow keys move within the group.
void oneTabStop(QWidget* container)
{
    if (!container)
        return;
    // Direct children only: options in a nested container form a group of their own.
    const auto options = container->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool chosen = std::any_of(options.begin(), options.end(), [](const QRadioButton* o) { return o->isChecked(); });
    // ClickFocus takes an option out of the Tab order but still lets the mouse focus it. Of three
    // options with the second selected, only the second keeps StrongFocus.
    for (QRadioButton* o : options)
        o->setFocusPolicy(!chosen || o->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

bool optionByArrow(QWidget* w, const QKeyEvent& e)
{
    auto* r = qobject_cast<QRadioButton*>(w);
    if (!r || (e.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    bool forward = false;
    switch (e.key()) {
    case Qt::Key_Down:
    case Qt::Key_Right: forward = true; break;
    case Qt::Key_Up:
    case Qt::Key_Left: break;
    default: return false;
    }
    QRadioButton* next = nullptr;
    // The focus chain is a ring through the whole window, so the walk wraps round by itself and
    // ends when it is back at r.
    for (QWidget* n = forward ? r->nextInFocusChain() : r->previousInFocusChain(); n && n != r;
         n = forward ? n->nextInFocusChain() : n->previousInFocusChain()) {
        auto* o = qobject_cast<QRadioButton*>(n);
        // Tests for NoFocus rather than for Tab focus, because oneTabStop leaves the unselected
        // options with ClickFocus and they must still be reachable here.
        if (o && o->parentWidget() == r->parentWidget() && o->isVisible() && o->isEnabled()
            && o->focusPolicy() != Qt::NoFocus) {
            next = o;
            break;
        }
    }
    // The key counts as used even when there is no other option, so it does not go on to the
    // widget's own arrow handling.
    if (!next)
        return true;
    // The focus moves before the click, so the Click handler already finds the new option focused.
    // An option that is already selected gets the focus without another Click.
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (!next->isChecked())
        next->click();
    return true;
}

bool isFocusKey(const QKeyEvent& e)
{
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Qt usually reports Shift+Tab as Key_Backtab, hence the two keys.
    return e.key() == Qt::Key_Tab || e.key() == Qt::Key_Backtab;
}

int16_t vbShiftState(Qt::KeyboardModifiers m)
{
    int16_t s = 0;
    if (m & Qt::ShiftModifier)
        s |= vbShiftMask;
    if (m & Qt::ControlModifier)
        s |= vbCtrlMask;
    if (m & Qt::AltModifier)
        s |= vbAltMask;
    return s;
}

// Gives the Windows virtual-key code, or 0 for a key not listed. C gives 65 + 2 = 67 and F4 gives
// 112 + 3 = 115; a 5 gives 48 + 5 = 53 on the main keys and 96 + 5 = 101 on the keypad.
int16_t vbKeyCode(const QKeyEvent& e)
{
    const int k = e.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return int16_t(65 + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return int16_t((e.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : 48 + (k - Qt::Key_0));
    if (k >= Qt::Key_F1 && k <= Qt::Key_F16)
        return int16_t(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Slash: return 111;
    default: return 0;
    }
}

void routeInput(Control& c, QWidget* w, double unitsPerPixel)
{
    // The scale is read once, here; a later change of ScaleMode does not reach the stored route.
    const double units = c.extra(QStringLiteral("ScaleMode")).toString() == QLatin1String("Pixel") ? 1.0
                                                                                                   : unitsPerPixel;
    routes()[w] = Route{&c, units};
    // By the time destroyed is emitted w serves only as a map key and is not dereferenced. Erasing
    // a route that unrouteInput has already removed does nothing.
    QObject::connect(w, &QObject::destroyed, [w] { routes().erase(w); });
    // Without tracking, Qt reports moves only while a button is held, and MouseMove would not fire
    // on plain hovering.
    w->setMouseTracking(true);
    w->installEventFilter(new InputFilter(w));
    if (auto* r = qobject_cast<QRadioButton*>(w)) {
        QObject::connect(r, &QAbstractButton::toggled, r, [r] { oneTabStop(r->parentWidget()); });
        // toggled reports changes only, so the group is also settled now, as each option is bound.
        oneTabStop(r->parentWidget());
    }
    // Creates the tracker, and with it the drag listener, before a drag can start, even one begun
    // by code without a press.
    tracker();
}

void unrouteInput(QWidget* w)
{
    routes().erase(w);
}

void setFocus(Control& c)
{
    // Takes the first visible widget routed to the control and returns straight after giveFocus:
    // focus handlers may change the routes, which would make it unsafe to continue the loop.
    for (const auto& [w, route] : routes())
        if (route.control == &c && w->isVisible()) {
            giveFocus(w);
            return;
        }
}

} // namespace vb
