#pragma once
// A key as the X server reports it (its keycode and the modifiers' state),
// in Qt's terms, for the keys Qt never hears of: those typed in a window a
// modal dialog blocks; and the keyboard's state as the X server has it.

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

// The X server has the key of that keycode down now (a round trip); false
// without an X server. The server repeats a held key to a client as a
// release and a press at once, so the key is down again as a repeat's
// release is read; after the key's own release it is up.
bool x11KeyDown(uint32_t keycode);
// The X server repeats a held key to the program as presses alone (XKB's
// detectable repeats, which a client asks for), not as release and press
// pairs; asked once. False without an X server.
bool x11RepeatsArePressesAlone();

} // namespace vb
