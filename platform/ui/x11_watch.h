#pragma once
// One watch of the X server's events about the program's windows and the
// root window, for the rules that need what Qt does not pass on: the
// presses on windows a modal dialog blocks, a press on a window manager's
// frame, another client's request to activate one of the program's
// windows, the window manager's focus moves and the states it sets. It
// selects on the root window what it needs itself (property changes, the
// requests sent to the window manager, the top-level windows leaving the
// screen, the input extension's raw button presses and keys), whatever Qt
// selects there, and keeps from Qt the events Qt did not ask for: of the
// client messages, those sent to the root (a second connection listening
// on the root alone tells them from those sent to the program's windows,
// which X does not mark). Each event is reported as it comes, in the X
// server's order, with what it reports (its window, its time); the few things read
// from the X server as it is handled are read then and named so at the
// kind (the pointer's frame at a raw press, a property's value at its
// change). Without an X server it reports nothing.

#include "platform/ui/modal_rules.h"

#include <functional>

namespace vb {

// Adds a reader: each is called for each event, in order, in the order they
// were added; true from any keeps the event from Qt. The window's role is
// left for the reader to tell.
void watchX11(std::function<bool(const ModalEvent&)> reader);

// Reports a key pressed in one of the program's windows to the readers, in
// its place among the events above (the owner of the keys does, as it
// arrives: key_owner.h); `taken`: the program used it up there. True from
// any reader keeps it from Qt.
bool reportX11Key(uint32_t window, uint32_t time, uint8_t code, uint16_t state, bool taken);

// Adds a reader of the keys pressed anywhere on the display (raw: another
// program's, and the window manager's while it holds the keyboard), called
// with the key's time, in the X server's order among the events above.
void watchX11Keys(std::function<void(uint32_t time)> reader);

// The user holds a mouse button down somewhere on the display (on a window
// manager's frame too), by the raw presses and releases the watch has
// handled; false without an X server.
bool x11ButtonHeld();
// Calls `then` once no button is held any more: at once when none is, else
// as the watch handles the last release.
void afterButtonsLetGo(std::function<void()> then);

// The window manager lists the window as a client now (EWMH's client
// list); false without one.
bool x11Listed(uint32_t xWindow);

} // namespace vb
