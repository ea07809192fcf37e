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
#include <deque>
#include <map>
#include <optional>
#include <set>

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

// The key events the program has read from the X server, newest last,
// each with its verdict; a release waits for the event after it.
struct XKey {
    bool press;
    uint32_t keycode;
    uint32_t time;
    bool repeat;
    bool decided;
};

struct XKeys {
    std::deque<XKey> read;
    // The keys held down: pressed, and not released since by a release of
    // their own.
    std::set<uint32_t> down;
    // The X focus went out of a window of the program and no window of it
    // has had it back since (it may only move from one window to another).
    bool focusGoing = false;
    // The window each key's stroke (its press that was no repeat) went to.
    std::map<uint32_t, QPointer<QWidget>> strokeWindows;
};

XKeys& xKeys()
{
    static XKeys k;
    return k;
}

// Enough for the events read and not yet delivered.
constexpr size_t kKeysKept = 256;

// The last release read waits for its verdict: it is a repeat's where the
// event after it is a press of its key with its time.
void decideRelease(bool repeatsPair)
{
    XKeys& k = xKeys();
    if (k.read.empty() || k.read.back().decided)
        return;
    XKey& release = k.read.back();
    release.decided = true;
    release.repeat = repeatsPair;
    if (!repeatsPair)
        k.down.erase(release.keycode);
}

// The X focus that went out of a window of the program and came to none of
// its windows next has left the program: a key held down may be released
// where the program never hears of it.
void focusLeft()
{
    XKeys& k = xKeys();
    if (k.focusGoing) {
        k.focusGoing = false;
        k.down.clear();
    }
}

// Nothing more is queued: a release waiting is the key's own, and the X
// focus going out has left the program.
void settle()
{
    decideRelease(false);
    focusLeft();
}

void readKey(bool press, uint32_t keycode, uint32_t time)
{
    XKeys& k = xKeys();
    // A key read: the X focus is in a window of the program.
    k.focusGoing = false;
    bool repeat = false;
    if (press) {
        const bool afterItsRelease
            = !k.read.empty() && !k.read.back().decided && k.read.back().keycode == keycode && k.read.back().time == time;
        decideRelease(afterItsRelease);
        repeat = afterItsRelease || k.down.count(keycode) > 0;
        k.down.insert(keycode);
    } else {
        decideRelease(false);
    }
    k.read.push_back({press, keycode, time, repeat, press});
    while (k.read.size() > kKeysKept)
        k.read.pop_front();
}

bool focusDetailCounts(uint8_t detail)
{
    // Within a window, or the pointer's focus: the X focus stays where it was.
    return detail != XCB_NOTIFY_DETAIL_INFERIOR && detail != XCB_NOTIFY_DETAIL_POINTER
           && detail != XCB_NOTIFY_DETAIL_POINTER_ROOT && detail != XCB_NOTIFY_DETAIL_NONE;
}

// The verdict of the X event that brought the key event: the first read of
// its kind, key and time (a key event comes after its X event was read);
// none for a key no X event brought.
std::optional<bool> verdictOf(bool press, uint32_t keycode, uint32_t time)
{
    XKeys& k = xKeys();
    for (XKey& x : k.read)
        if (x.press == press && x.keycode == keycode && x.time == time) {
            // Delivered with its release still waiting: every event read
            // has been handled, none followed it.
            if (!x.decided)
                decideRelease(false);
            return x.repeat;
        }
    return std::nullopt;
}

} // namespace

void keyStrokeFromX(const void* xcbEvent)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(xcbEvent);
    switch (e->response_type & 0x7F) {
    case XCB_KEY_PRESS: {
        const auto* k = static_cast<const xcb_key_press_event_t*>(xcbEvent);
        testHold("keys-read");
        readKey(true, k->detail, k->time);
        return;
    }
    case XCB_KEY_RELEASE: {
        const auto* k = static_cast<const xcb_key_release_event_t*>(xcbEvent);
        readKey(false, k->detail, k->time);
        return;
    }
    case XCB_FOCUS_OUT:
    case XCB_FOCUS_IN: {
        const auto* f = static_cast<const xcb_focus_in_event_t*>(xcbEvent);
        decideRelease(false);
        if (focusDetailCounts(f->detail))
            xKeys().focusGoing = (e->response_type & 0x7F) == XCB_FOCUS_OUT;
        return;
    }
    case XCB_GE_GENERIC:
        // The input extension's events come beside the core ones (a raw
        // press before its press): no event of the pair.
        return;
    default:
        decideRelease(false);
        focusLeft();
        return;
    }
}

void readKeyStrokesFromX()
{
    static bool reading = false;
    if (reading || !qApp || !x11Connection())
        return;
    reading = true;
    // The key owner's one filter reads every X event into keyStrokeFromX.
    ownTheKeys();
    // A release then always is the key's own: no pair to wait for, which
    // the program could read in two parts.
    x11AskForRepeatsAsPresses();
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance(qApp->thread()))
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, qApp, [] { settle(); });
}

MarkedKey::MarkedKey(const QKeyEvent& k, bool repeat)
    : QKeyEvent(k)
{
    m_autoRepeat = repeat;
}

QEvent* strokeMarked(QEvent* event, std::optional<MarkedKey>& marked)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return event;
    const auto& k = *static_cast<const QKeyEvent*>(event);
    if (k.nativeScanCode() == 0)
        return event;
    const std::optional<bool> repeat = verdictOf(type != QEvent::KeyRelease, k.nativeScanCode(), uint32_t(k.timestamp()));
    if (!repeat || *repeat == k.isAutoRepeat())
        return event;
    marked.emplace(k, *repeat);
    return &*marked;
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
    auto& windows = xKeys().strokeWindows;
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
