#pragma once
// The program's DoEvents: every pending event runs, the user's input
// among them. No wait holds input in Qt's queue; what a command holds for
// its window, the key owner holds (platform/ui/key_owner.h).

namespace vb {

// Lets the pending events run (the program's DoEvents).
void letEventsRun();

} // namespace vb
