#pragma once
// The XpressNet receiver: reads one frame from the serial input per call,
// checks its length and check byte and hands it to the handler of its
// message group; every call ends by re-arming the receive threshold and the
// run-time timers.

namespace kvl {

void Lenz_Input();

// Connects the link's receiver hook to Lenz_Input.
void connectXpressNet();

} // namespace kvl
