#pragma once
// The digit check the clock dialogs run on every change of a number box.

#include "platform/control_state.h"

namespace kvl {

// Ziffern_Pruef on the box's text: a text with anything but digits beeps and
// the box is emptied. True with the value when the box holds digits, false
// for a blank (or just emptied) box.
bool Ziffern_Feld(vb::Control& box, int& wert);

// Hours or minutes as the clock shows them: two digits.
QString Zweistellig(int n);

} // namespace kvl
