#pragma once
// A key as the X server reports it (its keycode and the modifiers' state),
// in Qt's terms, for the keys Qt never hears of: those typed in a window a
// modal dialog blocks.

#include <Qt>

#include <cstdint>

namespace vb {

// Qt's key for the keycode (the keyboard's first level): the function keys,
// Escape, Return, Tab, Space, letters and digits; 0 for any other key or
// without an X server.
int x11QtKey(uint8_t keycode);
// The keycode is a modifier's (Shift, Control, Alt, the logo key, a level
// or group shift); false without an X server.
bool x11ModifierKey(uint8_t keycode);
// Shift, Control, Alt and the logo key of an X key event's state.
Qt::KeyboardModifiers x11Modifiers(uint16_t state);
// Asks the X server to repeat a held key to the program as presses alone
// (XKB's detectable repeats), not as release and press pairs, so that every
// release the program reads is a key's own; false where the server does not
// offer it, or without an X server.
bool x11AskForRepeatsAsPresses();

} // namespace vb
