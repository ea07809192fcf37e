/*
 * Ties control states to Qt widgets and menu actions in both directions. Each bind builds a
 * Binding whose apply function shows one property. The function is registered with the control's
 * listen, so a reported change reaches the widget, and add runs it once over kAllProps to show the
 * starting state. The other way, Qt signals call the control's setters and click. Bindings keep
 * plain pointers to their controls, so a control has to be unbound before it goes away. Window
 * frames and the stay-on-top hint go through changeFlags, since new flags hide a shown window.
 */
#include "platform/ui/control_binder.h"
#include "platform/ui/window_show.h"

#include "platform/ui/caption_fit.h"
#include "platform/ui/focus_hold.h"
#include "platform/ui/input_router.h"
#include "platform/window_frame.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vb {

namespace {

// Built on first use, so a provider may be installed from another file's static initialiser.
// setPictureProvider writes through this reference and picture reads through it.
PictureProvider& provider()
{
    static PictureProvider p;
    return p;
}

// Rounds to the nearest pixel, halves away from zero: 100 twips at 15 to a pixel are 6.67 and give
// 7, and -100 give -7. unitsPerPixel must not be zero.
int toPixels(int units, double unitsPerPixel)
{
    return static_cast<int>(std::lround(units / unitsPerPixel));
}

// The window system's grey for the text of a disabled control.
const QColor kGrayText(128, 128, 128);

void applyColours(const Control& c, QWidget* w)
{
    // Starting from the widget's own palette keeps the roles not set below, such as the highlight
    // colours.
    QPalette pal = w->palette();
    const QColor fore = toQColor(c.foreColor());
    const QColor back = toQColor(c.backColor());
    // The fore colour is the text of a usable control only: a disabled one
    // shows its text greyed, so the user sees that a click does nothing.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        pal.setColor(QPalette::Active, role, fore);
        pal.setColor(QPalette::Inactive, role, fore);
        pal.setColor(QPalette::Disabled, role, kGrayText);
    }
    // Without a colour group, setColor covers all three groups, so a disabled control keeps its
    // back colour and greys its text alone.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, back);
    w->setPalette(pal);
    // A child widget otherwise lets its parent show through, and the back colour would not be
    // seen.
    w->setAutoFillBackground(true);
}

void applyPicture(const Control& c, QWidget* w)
{
    // A widget without a size yet still gets a picture, made for 16 by 16. The Geometry case calls
    // this method again, so the picture is asked for anew at the real size.
    const QSize size = w->size().isEmpty() ? QSize(16, 16) : w->size();
    const QPixmap pm = picture(c.picture(), size);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label holds either a pixmap or a text: setting the pixmap drops the text, even when
        // the pixmap is null. So the caption is put back when there is no picture.
        l->setPixmap(pm);
        if (pm.isNull())
            l->setText(c.caption());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setIcon(QIcon(pm));
        // The icon is 4 pixels smaller each way to leave room for the button's edge: a 40 by 30
        // button gets a 36 by 26 icon.
        b->setIconSize(size - QSize(4, 4));
    }
}

void applyExtras(const Control& c, QWidget* w, double unitsPerPixel)
{
    if (auto* l = qobject_cast<QLabel*>(w)) {
        // A label writes its caption from the top of its box, as the
        // design's labels do, so a box taller than its text and a control
        // drawn close under it leave the caption free.
        const int a = c.extra(QStringLiteral("Alignment")).toInt();
        // 2 centres and 1 sets right; a missing extra reads as 0 and so gives left.
        const Qt::Alignment align
            = Qt::AlignTop | (a == 2 ? Qt::AlignHCenter : a == 1 ? Qt::AlignRight : Qt::AlignLeft);
        // The property marks that the alignment has been set here once. From then on, a label
        // whose state has no Alignment extra keeps what other code gives it.
        if (l->alignment() != align && !l->property("vbAligned").toBool()) {
            l->setAlignment(align);
            l->setProperty("vbAligned", true);
        } else if (c.extra(QStringLiteral("Alignment")).isValid())
            l->setAlignment(align);
        if (c.extra(QStringLiteral("BorderStyle")).toInt() == 1)
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
        // Labels wrap their captions in their boxes; an auto-sizing one
        // keeps one line and grows to it, up to the room its form leaves it.
        const bool autoSize = c.extra(QStringLiteral("AutoSize")).toBool();
        const QVariant room = c.extra(AutoSizeMaxExtra);
        // The extra is in container units: 3000 at 15 to a pixel allow 200 pixels, and a negative
        // room gives 0. QWIDGETSIZE_MAX is Qt's value for no limit.
        const int widest = autoSize && room.isValid() ? std::max(0, toPixels(room.toInt(), unitsPerPixel))
                                                      : QWIDGETSIZE_MAX;
        // Word wrap has to be the opposite of auto-size, so equal values mean the label is out of
        // date. When wrap and width already fit, the caption is not laid out again.
        if (l->wordWrap() == autoSize || l->maximumWidth() != widest) {
            l->setWordWrap(!autoSize);
            l->setMaximumWidth(widest);
            showCaption(c, l);
        }
    }
    // Italic is a font property the state keeps as an extra.
    const QVariant italic = c.extra(QStringLiteral("Italic"));
    if (italic.isValid() && w->font().italic() != italic.toBool()) {
        QFont f = w->font();
        f.setItalic(italic.toBool());
        w->setFont(f);
    }
    if (w->isWindow()) {
        applyWindowFrame(c, w);
        keepOnTop(c, w);
    }
    // Without the extra the cursor is left as it is. With a value other than 11 the widget's own
    // cursor is removed, and its parent's shows.
    const QVariant pointer = c.extra(QStringLiteral("MousePointer"));
    if (pointer.isValid()) {
        if (pointer.toInt() == 11)
            w->setCursor(Qt::WaitCursor);
        else
            w->unsetCursor();
    }
}

// The order matters. The range comes before the value, because a slider still at Qt's default 0 to
// 99 would turn 150 into 99. Items come before Value, because filling a list changes its current
// row. Font comes before Extra, which adjusts the italic of the font then set. BackColor is not
// listed because the ForeColor case applies both colours.
constexpr Prop kAllProps[] = {Prop::Min, Prop::Max, Prop::Items, Prop::Font, Prop::Extra,
                              Prop::ForeColor, Prop::Geometry, Prop::Caption, Prop::Picture,
                              Prop::Value, Prop::ToolTip, Prop::Enabled, Prop::Visible};

// Shows one property, choosing by the widget's Qt class; a class with no branch for it is left
// alone. allow is asked when Enabled is applied, so when its answer changes, Enabled must be
// applied again, for example by refresh.
void applyToWidget(Control& c, QWidget* w, double unitsPerPixel, Prop p, const std::function<bool()>& allow)
{
    switch (p) {
    case Prop::Design: {
        // Shown as it stands, without the widget's own signals: a range
        // given back first must not clamp the value and hand that back.
        const QSignalBlocker still(w);
        // Design is not in kAllProps, so this call goes one level deep and ends.
        for (Prop q : kAllProps)
            applyToWidget(c, w, unitsPerPixel, q, allow);
        break;
    }
    case Prop::Caption:
        if (w->isWindow())
            w->setWindowTitle(c.caption());
        else if (showCaption(c, w)) {
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // setText moves the cursor to the end, so a field that already shows this text is not
            // touched while the user types in its middle.
            if (e->text() != c.caption())
                e->setText(c.caption());
        } else if (auto* pb = qobject_cast<QProgressBar*>(w))
            pb->setFormat(c.caption());
        break;
    case Prop::Enabled:
        setEnabledHoldingFocus(w, c.enabled() && (!allow || allow()));
        break;
    case Prop::EnabledAgain:
        offerHeldFocus(w);
        break;
    case Prop::Visible:
        if (w->isWindow())
            setWindowVisible(w, c.visible());
        else
            w->setVisible(c.visible());
        break;
    case Prop::Front:
        frontWhenAsked(c, w);
        break;
    case Prop::Value:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // setChecked emits toggled, not clicked. The binding listens to clicked, so a check
            // set by the program does not run the click handlers.
            if (b->isCheckable())
                b->setChecked(c.checked());
        } else if (auto* pb = qobject_cast<QProgressBar*>(w))
            pb->setValue(c.value());
        else if (auto* s = qobject_cast<QAbstractSlider*>(w))
            s->setValue(c.value());
        else if (auto* cb = qobject_cast<QComboBox*>(w))
            cb->setCurrentIndex(c.value());
        else if (auto* lw = qobject_cast<QListWidget*>(w))
            lw->setCurrentRow(c.value());
        break;
    case Prop::ForeColor:
    case Prop::BackColor:
        applyColours(c, w);
        break;
    case Prop::ToolTip:
        w->setToolTip(shownToolTip(c, w));
        break;
    case Prop::Geometry:
        if (!w->isWindow())
            w->setGeometry(toPixels(c.left(), unitsPerPixel), toPixels(c.top(), unitsPerPixel),
                           std::max(0, toPixels(c.width(), unitsPerPixel)),
                           std::max(0, toPixels(c.height(), unitsPerPixel)));
        // The picture was made for the old size, so it is asked for again.
        applyPicture(c, w);
        // A caption wraps anew in a box of another size.
        if (!w->isWindow())
            showCaption(c, w);
        break;
    case Prop::Picture:
        applyPicture(c, w);
        break;
    case Prop::Min:
    case Prop::Max:
        // Min and Max arrive one at a time, so Min may for a moment lie above Max. With Min 10 and
        // Max still 5 the range is 10 to 10 until the new Max comes.
        if (auto* pb = qobject_cast<QProgressBar*>(w))
            pb->setRange(c.min(), std::max(c.min(), c.max()));
        else if (auto* s = qobject_cast<QAbstractSlider*>(w))
            s->setRange(c.min(), std::max(c.min(), c.max()));
        break;
    case Prop::Items:
        if (auto* cb = qobject_cast<QComboBox*>(w)) {
            cb->clear();
            cb->addItems(c.items());
        } else if (auto* lw = qobject_cast<QListWidget*>(w)) {
            lw->clear();
            lw->addItems(c.items());
        }
        break;
    case Prop::Font:
        w->setFont(controlFont(c));
        if (!w->isWindow())
            showCaption(c, w);
        break;
    case Prop::Extra:
        applyExtras(c, w, unitsPerPixel);
        break;
    // Nothing to show on these widgets. Naming the cases instead of using a default lets a
    // compiler that checks switches report a Prop added later.
    case Prop::Tag:
    case Prop::Interval:
    case Prop::GridShape:
    case Prop::GridCell:
    case Prop::GridCurrent:
    case Prop::Mask:
        break;
    }
}

} // namespace

namespace {

// Changing the flags hides a shown window; it is shown again where it was.
void changeFlags(QWidget* w, Qt::WindowFlags flags)
{
    // This runs on each change of a window's extras; without the test the window would be hidden
    // and shown again every time.
    if (w->windowFlags() == flags)
        return;
    // Both must be read before setWindowFlags, which hides the window.
    const bool shown = w->isVisible();
    const QRect at = w->geometry();
    w->setWindowFlags(flags);
    if (!shown)
        return;
    w->show();
    // A maximised or minimised window keeps the place the window system gives it.
    if (!w->isMaximized() && !w->isMinimized() && w->geometry() != at)
        w->setGeometry(at);
}

} // namespace

void keepOnTop(const Control& window, QWidget* w)
{
    // Works one way: clearing the extra later does not take the hint off.
    if (!window.extra(OnTopExtra).toBool() || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    changeFlags(w, w->windowFlags() | Qt::WindowStaysOnTopHint);
}

Qt::WindowFlags windowFlagsFor(const Control& window, Qt::WindowFlags given)
{
    const WindowFrame frame = windowFrame(window);
    if (!frame.stated)
        return given;
    // The low bits of the flags hold the window's kind. A dialog stays a dialog, while Qt::Widget,
    // which is 0 and names no kind of window, becomes Qt::Window.
    Qt::WindowFlags type = given & Qt::WindowType_Mask;
    if (frame.borderStyle == vbFixedToolWindow || frame.borderStyle == vbSizableToolWindow)
        type = Qt::Tool;
    else if (type == Qt::Widget)
        type = Qt::Window;
    // Only the buttons asked for: without the customise hint the window
    // system adds its own.
    Qt::WindowFlags flags = type | Qt::CustomizeWindowHint | (given & Qt::WindowStaysOnTopHint);
    // Returns before the title bar and buttons are added, so the control box and button settings
    // have no effect on a borderless window.
    if (frame.borderStyle == vbBSNone) {
        flags |= Qt::FramelessWindowHint;
        return flags;
    }
    flags |= Qt::WindowTitleHint;
    if (frame.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frame.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frame.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

namespace {

// A window manager may draw a close button that was not asked for; a window
// without a control box is closed only by its own buttons, so the window
// system's close request is refused. Closes by the program pass.
class CloseGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Close events from the window system are spontaneous, those from QWidget::close() are
        // not. The property is read at each close, so a later change of the frame counts without a
        // new filter.
        if (e->type() == QEvent::Close && e->spontaneous() && o->property("vbNoControlBox").toBool()) {
            // An ignored close event keeps the window open; returning true also keeps the event
            // from the window's own closeEvent.
            e->ignore();
            return true;
        }
        return false;
    }
};

} // namespace

void applyWindowFrame(const Control& window, QWidget* w)
{
    if (!w->isWindow())
        return;
    const WindowFrame frame = windowFrame(window);
    if (!frame.stated)
        return;
    changeFlags(w, windowFlagsFor(window, w->windowFlags()));
    w->setProperty("vbNoControlBox", !frame.controlBox);
    // The mark keeps repeated calls from stacking filters. The window is the filter's parent and
    // deletes it.
    if (!w->property("vbCloseGuard").toBool()) {
        w->setProperty("vbCloseGuard", true);
        w->installEventFilter(new CloseGuard(w));
    }
}

QColor toQColor(uint32_t bgr)
{
    // Red is the lowest byte: 0xFF8000 gives red 0, green 128, blue 255. Bits above the third byte
    // are ignored.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void setPictureProvider(PictureProvider p) { provider() = std::move(p); }

// Gives a null pixmap for an empty name or when no provider is installed; applyPicture then shows
// a label's caption instead.
QPixmap picture(const QString& name, QSize size)
{
    if (name.isEmpty())
        return {};
    if (provider())
        return provider()(name, size);
    return {};
}

ControlBinder::ControlBinder(QObject* parent)
    : QObject(parent)
{
}

// Calls into every bound control, so those still bound must be alive here. Without unlisten a
// control would go on calling apply after the binder is gone.
ControlBinder::~ControlBinder()
{
    for (Binding& b : bindings_) {
        b.control->unlisten(b.listenerId);
        if (b.clickId)
            b.control->unlisten(b.clickId);
        for (auto& conn : b.connections)
            QObject::disconnect(conn);
    }
}

void ControlBinder::add(Binding b)
{
    for (Prop p : kAllProps)
        b.apply(p);
    bindings_.push_back(std::move(b));
}

void ControlBinder::bind(Control& c, QWidget* w, double unitsPerPixel, std::function<bool()> allow)
{
    w->setObjectName(c.name());
    routeInput(c, w, unitsPerPixel);
    Binding b;
    b.control = &c;
    b.target = w;
    // Becomes null when Qt deletes the widget, so later state changes do nothing. The control is
    // captured by reference and has no such guard.
    QPointer<QWidget> guard(w);
    b.apply = [&c, guard, unitsPerPixel, allow](Prop p) {
        if (guard)
            applyToWidget(c, guard, unitsPerPixel, p, allow);
    };
    // The listener takes its own copy of apply, because b is a local that is moved into the list
    // below.
    b.listenerId = c.listen([apply = b.apply](Control&, Prop p) { apply(p); });

    if (auto* btn = qobject_cast<QAbstractButton*>(w)) {
        // Qt has already switched a checkable button when clicked arrives. The state takes the new
        // check first, so the click handlers read it.
        b.connections.push_back(QObject::connect(btn, &QAbstractButton::clicked, this, [&c, btn] {
            if (btn->isCheckable())
                c.setChecked(btn->isChecked());
            c.click();
        }));
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // textEdited reports the user's typing and not setText, so a text shown by the program is
        // not handed back.
        b.connections.push_back(
            QObject::connect(e, &QLineEdit::textEdited, this, [&c](const QString& t) { c.setText(t); }));
    } else if (auto* s = qobject_cast<QAbstractSlider*>(w)) {
        // valueChanged also fires when the state moves the slider. Qt emits it for a real change
        // alone, so the round ends once both agree.
        b.connections.push_back(
            QObject::connect(s, &QAbstractSlider::valueChanged, this, [&c](int v) { c.setValue(v); }));
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        b.connections.push_back(QObject::connect(cb, &QComboBox::currentIndexChanged, this,
                                                 [&c](int v) { c.setValue(v); }));
    }
    add(std::move(b));
}

void ControlBinder::bind(Control& c, QAction* a, std::function<bool()> allow)
{
    a->setObjectName(c.name());
    Binding b;
    b.control = &c;
    b.target = a;
    QPointer<QAction> guard(a);
    b.apply = [&c, guard, allow](Prop p) {
        if (!guard)
            return;
        QAction* act = guard;
        switch (p) {
        case Prop::Caption:
            act->setSeparator(c.caption() == QLatin1String("-"));
            if (!act->isSeparator())
                act->setText(c.caption());
            break;
        case Prop::Enabled:
            act->setEnabled(c.enabled() && (!allow || allow()));
            break;
        case Prop::Visible:
            act->setVisible(c.visible());
            break;
        case Prop::Value:
            // An item becomes checkable the first time its state is checked, and stays so when the
            // check is cleared.
            if (c.checked())
                act->setCheckable(true);
            act->setChecked(c.checked());
            break;
        case Prop::ToolTip:
            act->setToolTip(c.toolTip());
            break;
        case Prop::Picture:
            act->setIcon(QIcon(picture(c.picture(), QSize(24, 24))));
            break;
        case Prop::Extra: {
            const QString keys = c.extra(QStringLiteral("Shortcut")).toString();
            act->setShortcut(keys.isEmpty() ? QKeySequence() : QKeySequence::fromString(keys));
            break;
        }
        default:
            break;
        }
    };
    // The capture copies the old function before the new one is assigned, so inner does not call
    // itself. Design becomes a pass over kAllProps, and other properties go straight through.
    b.apply = [inner = b.apply](Prop p) {
        if (p != Prop::Design)
            return inner(p);
        for (Prop q : kAllProps)
            inner(q);
    };
    b.listenerId = c.listen([apply = b.apply](Control&, Prop p) { apply(p); });
    // Qt flips a checkable item before it emits triggered, so the mark is first set back to the
    // state's. If the handler changes the state, the Value case moves it.
    b.connections.push_back(QObject::connect(a, &QAction::triggered, this, [&c, guard] {
        // The handler decides about the check mark, as the original's menus do.
        if (guard && guard->isCheckable())
            guard->setChecked(c.checked());
        c.click();
    }));
    add(std::move(b));
}

// Removes each binding of the control, as one control may be shown by several widgets or items.
void ControlBinder::unbind(Control& c)
{
    auto it = std::remove_if(bindings_.begin(), bindings_.end(), [&c](Binding& b) {
        if (b.control != &c)
            return false;
        c.unlisten(b.listenerId);
        for (auto& conn : b.connections)
            QObject::disconnect(conn);
        // The cast gives null for a menu action and for a widget already deleted; input routing
        // was set up for widgets alone.
        if (auto* w = qobject_cast<QWidget*>(b.target.data()))
            unrouteInput(w);
        return true;
    });
    bindings_.erase(it, bindings_.end());
}

// Also asks allow again, so it brings the enabled state up to date when something outside the
// control has changed.
void ControlBinder::refresh(Control& c)
{
    for (Binding& b : bindings_)
        if (b.control == &c)
            for (Prop p : kAllProps)
                b.apply(p);
}

} // namespace vb
