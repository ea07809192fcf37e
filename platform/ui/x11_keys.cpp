/*
 * Turns X keycodes and modifier state into Qt's values. Both key lookups read one unshifted keysym
 * through Qt's own Xlib display, so held modifiers don't change their answer; the state conversion
 * only tests bits and needs no display.
 */
#include "platform/ui/x11_keys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace vb {

namespace {

Display* x11Display()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

KeySym firstLevel(uint8_t keycode)
{
    Display* display = x11Display();
    // Group 0, level 0: Shift held or not, the result is the same. NoSymbol lies outside the
    // ranges tested below, so callers need no display check.
    return display ? XkbKeycodeToKeysym(display, keycode, 0, 0) : NoSymbol;
}

} // namespace

bool x11ModifierKey(uint8_t keycode)
{
    const KeySym sym = firstLevel(keycode);
    // The first range also takes in Caps Lock; XK_Mode_switch lies outside both ranges.
    return (sym >= XK_Shift_L && sym <= XK_Hyper_R) || (sym >= XK_ISO_Lock && sym <= XK_ISO_Last_Group_Lock)
           || sym == XK_Mode_switch;
}

int x11QtKey(uint8_t keycode)
{
    const KeySym sym = firstLevel(keycode);
    if (sym >= XK_F1 && sym <= XK_F35)
        return Qt::Key_F1 + int(sym - XK_F1);
    // Lower-case keysyms map by offset: XK_c is 2 past XK_a, giving Qt::Key_C.
    if (sym >= XK_a && sym <= XK_z)
        return Qt::Key_A + int(sym - XK_a);
    if (sym >= XK_0 && sym <= XK_9)
        return Qt::Key_0 + int(sym - XK_0);
    switch (sym) {
    case XK_Escape: return Qt::Key_Escape;
    case XK_Return:
    case XK_KP_Enter: return Qt::Key_Return;
    case XK_Tab: return Qt::Key_Tab;
    case XK_space: return Qt::Key_Space;
    default: return 0;
    }
}

Qt::KeyboardModifiers x11Modifiers(uint16_t state)
{
    Qt::KeyboardModifiers m;
    if (state & ShiftMask)
        m |= Qt::ShiftModifier;
    if (state & ControlMask)
        m |= Qt::ControlModifier;
    if (state & Mod1Mask)
        m |= Qt::AltModifier;
    if (state & Mod4Mask)
        m |= Qt::MetaModifier;
    return m;
}

bool x11AskForRepeatsAsPresses()
{
    Display* display = x11Display();
    Bool supported = False;
    return display && XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

} // namespace vb
