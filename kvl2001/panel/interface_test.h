#pragma once
// The hidden link test on the GO button (Alt + right button): locos 0 to 2
// are driven through speed steps 1..10 and back, first by direct drive
// commands, then by timed ramp jobs, each step shown in the window caption.

#include <cstdint>

namespace kvl {

void frmKVL_picFrei_MouseDown(int16_t Button, int16_t Shift);

} // namespace kvl
