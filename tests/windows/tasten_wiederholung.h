#pragma once
// The X server's own key repeat for the window tests that hold a key down.

namespace kvl::forms_test {

// The repeat on, at the X server's defaults (a held key repeats after
// 660 ms, 25 times a second), as `xset r on; xset r rate 660 25` sets it;
// false without an X server.
bool tastenWiederholungEin();

} // namespace kvl::forms_test
