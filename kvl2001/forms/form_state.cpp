/*
 * Holds a window's size, state and frame values and turns changes to them into layout and resize
 * callbacks. Geometry changes arrive through a listener, window state and frame changes through
 * their setters; all meet in sizeMaybeChanged(), which compares them with the last size and state
 * it reported. At load, beforeLoad() centres a window that has no place yet.
 */
#include "kvl2001/forms/form_state.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>

namespace kvl {

namespace {
QSize& screenTwips()
{
    static QSize s;
    return s;
}
} // namespace

void FormState::setScreenTwips(int width, int height) { screenTwips() = QSize(width, height); }

FormState::FormState(const QString& name)
    : vb::DesignedWindow(name)
{
    // A form's state starts invisible; showing is the program's choice.
    setVisible(false);
    listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Geometry)
            sizeMaybeChanged();
    });
}

void FormState::beforeLoad()
{
    // A window meant to stay at exactly 0, 0 looks the same as one without a place, so it has to
    // switch startsCentred_ off.
    if (startsCentred_ && left() == 0 && top() == 0) {
        QSize screen = screenTwips();
        if (screen.isEmpty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            if (const QScreen* s = QGuiApplication::primaryScreen())
                screen = s->size() * 15;
        // On a screen of 15360 x 11520 twips a window of 11625 x 4965 goes to 1867, 3277; one
        // larger than the screen stays at 0.
        if (!screen.isEmpty()) {
            setLeft(std::max(0, (screen.width() - width()) / 2));
            setTop(std::max(0, (screen.height() - height()) / 2));
        }
    }
}

void FormState::setWindowState(int v)
{
    if (windowState_ == v)
        return;
    windowState_ = v;
    setExtra(QStringLiteral("WindowState"), v);
    sizeMaybeChanged();
}

void FormState::setMousePointer(int v)
{
    if (mousePointer_ == v)
        return;
    mousePointer_ = v;
    setExtra(QStringLiteral("MousePointer"), v);
}

void FormState::setFrame(int w, int h)
{
    if (frameWidth_ == w && frameHeight_ == h)
        return;
    frameWidth_ = w;
    frameHeight_ = h;
    lastWidth_ = -1; // the inner size changed: lay out again
    sizeMaybeChanged();
}

// Runs both callbacks without the size comparison and the loaded check of sizeMaybeChanged().
void FormState::raiseResize()
{
    if (onAlign)
        onAlign();
    if (onResize)
        onResize();
}

void FormState::sizeMaybeChanged()
{
    if (width() == lastWidth_ && height() == lastHeight_ && windowState_ == lastState_)
        return;
    // Stored before the callbacks run, so a move made inside them that keeps the size returns at
    // the check above.
    lastWidth_ = width();
    lastHeight_ = height();
    lastState_ = windowState_;
    if (onAlign)
        onAlign();
    // Like the window system: the resize event runs only for a loaded window.
    if (loaded() && onResize)
        onResize();
}

} // namespace kvl
