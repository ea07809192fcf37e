#pragma once
// Scroll-bar helpers the settings dialog's units share.

#include "platform/control_state.h"

namespace kvl {

// The setting a scroll bar shows: the absolute value of its position.
int Einst_Betrag(const vb::Control& c);
// Sets a position, held to the scroll bar's range (a stored setting
// outside the range shows at the nearest end).
void Einst_Position(vb::Control& c, int wert);

} // namespace kvl
