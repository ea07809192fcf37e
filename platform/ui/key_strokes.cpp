#include "platform/ui/key_strokes.h"

#include "platform/ui/x11_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <map>

namespace vb {

namespace {

// The windows whose Return or Escape answers them: Qt's dialogs and boxes,
// and the programs' dialog windows, modal or beside their main window.
bool isDialog(const QWidget* window)
{
    const Qt::WindowType type = window->windowType();
    return qobject_cast<const QDialog*>(window) || window->isModal() || type == Qt::Dialog || type == Qt::Sheet
           || type == Qt::Tool;
}

// A shown, enabled button of the window that the key presses by its own key:
// its mnemonic with Alt, or in a box the letter alone.
bool pressesByItsKey(const QWidget* window, const QKeyEvent& k)
{
    const Qt::KeyboardModifiers mods = k.modifiers() & ~Qt::KeypadModifier;
    const bool boxLetter = qobject_cast<const QMessageBox*>(window)
        && !(mods & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        const QKeySequence own = b->shortcut();
        if (own.isEmpty() || !b->isVisible() || !b->isEnabled())
            continue;
        const QKeyCombination c = own[0];
        if (c.key() == k.key() && (c.keyboardModifiers() == mods || boxLetter))
            return true;
    }
    return false;
}

// A repeat's press, or the shortcut's question for it, that would press a
// button or answer a dialog.
bool repeatWouldPress(const QObject* receiver, const QKeyEvent& k)
{
    const auto* w = qobject_cast<const QWidget*>(receiver);
    if (!w)
        return false;
    const QWidget* window = w->window();
    if (k.type() == QEvent::KeyPress) {
        const int key = k.key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Space sets a button down for the click at its release.
        const bool space = key == Qt::Key_Space || key == Qt::Key_Select;
        if (qobject_cast<const QAbstractButton*>(w) && (enter || space))
            return true;
        if (isDialog(window) && (enter || key == Qt::Key_Escape))
            return true;
    }
    return pressesByItsKey(window, k);
}

// A key's stroke as the window system's events tell it, by the key's code.
struct Stroke {
    bool down = false;
    bool pressed = false;
    bool released = false;
    // The X server's times of the stroke's press and of the key's last
    // release (a repeat's or its own).
    quint64 pressTime = 0;
    quint64 releaseTime = 0;
    // The window the press went to (the last, where a leaving window passed
    // it on).
    QPointer<QWidget> window;
};

std::map<quint32, Stroke>& strokes()
{
    static std::map<quint32, Stroke> s;
    return s;
}

QWidget* windowOf(const QObject* receiver)
{
    if (const auto* w = qobject_cast<const QWidget*>(receiver))
        return w->window();
    if (const auto* h = qobject_cast<const QWindow*>(receiver))
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->windowHandle() == h)
                return t;
    return nullptr;
}

enum class Kind { Press, Repeat, Release, RepeatsRelease };

// What the key event is, its stroke followed: each delivery of an event
// (the window first, then its focus widget; a key a leaving window passes
// on again) is judged alike.
Kind judge(const QObject* receiver, const QKeyEvent& k, const Stroke** stroke)
{
    const bool press = k.type() != QEvent::KeyRelease;
    if (k.nativeScanCode() == 0) {
        if (press)
            return k.isAutoRepeat() ? Kind::Repeat : Kind::Press;
        return k.isAutoRepeat() ? Kind::RepeatsRelease : Kind::Release;
    }
    Stroke& s = strokes()[k.nativeScanCode()];
    *stroke = &s;
    const quint64 t = k.timestamp();
    if (press) {
        // The stroke's press seen again: delivered to the window, then to
        // its focus widget, or passed on by a leaving window after its
        // release (a repeat comes with a time of its own).
        if (s.pressed && t == s.pressTime) {
            if (QWidget* w = windowOf(receiver))
                s.window = w;
            return Kind::Press;
        }
        // A repeat's press comes with its release's time, or, repeated as
        // presses alone, with the key down. Where repeats come in pairs, a
        // key down without its release seen let go in another program's
        // window: this press is a new stroke.
        if (k.isAutoRepeat() || (s.released && t == s.releaseTime) || (s.down && x11RepeatsArePressesAlone())) {
            s.down = true;
            return Kind::Repeat;
        }
        s.down = true;
        s.pressed = true;
        s.pressTime = t;
        s.window = windowOf(receiver);
        return Kind::Press;
    }
    s.released = true;
    s.releaseTime = t;
    s.down = k.isAutoRepeat() || x11KeyDown(k.nativeScanCode());
    return s.down ? Kind::RepeatsRelease : Kind::Release;
}

} // namespace

bool strokeDropsEvent(const QObject* receiver, const QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto& k = *static_cast<const QKeyEvent*>(event);
    const Stroke* stroke = nullptr;
    switch (judge(receiver, k, &stroke)) {
    case Kind::Press:
    case Kind::Release: return false;
    case Kind::RepeatsRelease: return true;
    case Kind::Repeat:
        if (stroke && (!stroke->window || !stroke->window->isVisible()))
            return true;
        return repeatWouldPress(receiver, k);
    }
    return false;
}

} // namespace vb
