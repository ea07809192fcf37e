#include "platform/ui/key_strokes.h"

#include "platform/test_hold.h"
#include "platform/ui/key_owner.h"
#include "platform/ui/x11_keys.h"
#include "platform/ui/x11_link.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>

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

bool focusDetailCounts(uint8_t detail)
{
    // Within a window, or the pointer's focus: the X focus stays where it was.
    return detail != XCB_NOTIFY_DETAIL_INFERIOR && detail != XCB_NOTIFY_DETAIL_POINTER
           && detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && detail != XCB_NOTIFY_DETAIL_NONE;
}

} // namespace

// The keys as the program has read them from the X server.
struct StrokeReader {
    // The server repeats a held key as presses alone.
    bool asPresses = false;
    // With repeats as pairs: the last release read, its verdict waiting for
    // the event after it.
    std::shared_ptr<KeyStroke> waiting;
    // The keys down: pressed, and not released since by a release of their
    // own.
    std::set<uint8_t> down;
    // Of those, the ones down as the X focus left the program: the next
    // press of one is a stroke of its own (it may have been released where
    // the program never heard of it).
    std::set<uint8_t> downAsFocusLeft;
    // The X focus went out of a window of the program and no window of it
    // has had it back since (it may only move from one window to another).
    bool focusGoing = false;
    // The window each key's stroke (its press that was no repeat) went to.
    std::map<uint32_t, QPointer<QWidget>> strokeWindows;

    static StrokeReader& get()
    {
        static StrokeReader r;
        return r;
    }

    void released(const KeyStroke& k)
    {
        down.erase(k.keycode_);
        downAsFocusLeft.erase(k.keycode_);
    }

    // The release waiting gets its verdict: a repeat's where the event
    // after it is a press of its key with its time.
    void decideRelease(bool repeatsPair)
    {
        const std::shared_ptr<KeyStroke> release = std::exchange(waiting, nullptr);
        if (!release)
            return;
        release->repeat_ = repeatsPair;
        if (!repeatsPair)
            released(*release);
    }

    // The X focus that went out of a window of the program and came to none
    // of its windows next has left the program.
    void focusLeft()
    {
        if (focusGoing) {
            focusGoing = false;
            downAsFocusLeft = down;
        }
    }

    // Nothing more is queued: a release waiting is the key's own, and the X
    // focus going out has left the program.
    void settle()
    {
        decideRelease(false);
        focusLeft();
    }

    std::shared_ptr<KeyStroke> read(bool press, uint8_t keycode, uint32_t time)
    {
        // A key read: the X focus is in a window of the program.
        focusGoing = false;
        auto k = std::make_shared<KeyStroke>(press, keycode, time);
        if (press) {
            const bool afterItsRelease = waiting && waiting->keycode_ == keycode && waiting->time_ == time;
            decideRelease(afterItsRelease);
            const bool held = down.count(keycode) > 0 && downAsFocusLeft.count(keycode) == 0;
            k->repeat_ = afterItsRelease || held;
            down.insert(keycode);
            downAsFocusLeft.erase(keycode);
            return k;
        }
        decideRelease(false);
        if (down.count(keycode) == 0) {
            k->nothing_ = true;
            k->repeat_ = false;
        } else if (asPresses) {
            k->repeat_ = false;
            released(*k);
        } else {
            waiting = k;
        }
        return k;
    }
};

bool KeyStroke::repeat()
{
    if (!repeat_ && StrokeReader::get().waiting.get() == this)
        StrokeReader::get().decideRelease(false);
    return repeat_.value_or(false);
}

std::shared_ptr<KeyStroke> keyStrokeFromX(const void* xcbEvent)
{
    StrokeReader& r = StrokeReader::get();
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    switch (e->response_type & 0x7F) {
    case XCB_KEY_PRESS: {
        const auto* k = static_cast<const xcb_key_press_event_t*>(xcbEvent);
        testHold("keys-read");
        return r.read(true, k->detail, k->time);
    }
    case XCB_KEY_RELEASE: {
        const auto* k = static_cast<const xcb_key_release_event_t*>(xcbEvent);
        return r.read(false, k->detail, k->time);
    }
    case XCB_FOCUS_OUT:
    case XCB_FOCUS_IN: {
        const auto* f = static_cast<const xcb_focus_in_event_t*>(xcbEvent);
        r.decideRelease(false);
        if (focusDetailCounts(f->detail))
            r.focusGoing = (e->response_type & 0x7F) == XCB_FOCUS_OUT;
        return nullptr;
    }
    case XCB_GE_GENERIC:
        // The input extension's events come beside the core ones (a raw
        // press before its press): no event of the pair.
        return nullptr;
    default:
        r.settle();
        return nullptr;
    }
}

void xRepeatsAsPresses(bool granted)
{
    StrokeReader& r = StrokeReader::get();
    r.decideRelease(false);
    r.asPresses = granted;
}

void readKeyStrokesFromX()
{
    static bool reading = false;
    if (reading || !qApp || !x11Connection())
        return;
    reading = true;
    // The key owner's one filter reads every X event into keyStrokeFromX.
    ownTheKeys();
    // Granted, a release always is the key's own: no pair to wait for,
    // which the program could read in two parts.
    xRepeatsAsPresses(x11AskForRepeatsAsPresses());
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread()))
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, qApp, [] { StrokeReader::get().settle(); });
}

bool strokeDropsEvent(const QObject* receiver, const QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    const auto& k = *static_cast<const QKeyEvent*>(event);
    if (type == QEvent::KeyRelease)
        return k.isAutoRepeat();
    const quint32 code = k.nativeScanCode();
    auto& windows = StrokeReader::get().strokeWindows;
    if (!k.isAutoRepeat()) {
        // Delivered to the window, then to its focus widget, or passed on
        // by a leaving window: the stroke's window is the last.
        if (code != 0)
            if (QWidget* w = windowOf(receiver))
                windows[code] = w;
        return false;
    }
    const bool emergencyKey = k.key() == Qt::Key_F9
        && !(k.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (code != 0 && !emergencyKey) {
        const auto it = windows.find(code);
        if (it == windows.end() || !it->second || !it->second->isVisible())
            return true;
    }
    return repeatWouldPress(receiver, k);
}

} // namespace vb
