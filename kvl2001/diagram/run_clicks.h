#pragma once
// The run-mode half of the diagram's mouse-down: a click switches the part
// or accessory within 8 pixels of the snapped point, chooses route symbols,
// plays a sound, or arms and then triggers a contact (left button) or opens
// its occupation dialog (right button); in chain mode accessories are
// collected in the switching chain. A click on nothing tidies the screen.

#include <cstdint>

namespace kvl {

void Klick_Ablauf(int16_t& Button, int16_t& Shift, float& X, float& Y);

} // namespace kvl
