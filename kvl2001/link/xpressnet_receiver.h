#pragma once
// The XpressNet receiver: reads one frame from the serial input per call,
// checks its length and check byte and hands it to the handler of its
// message group; every call ends by re-arming the receive threshold and the
// run-time timers.

namespace kvl {

void Lenz_Input();

// A power report among received bytes thrown away unread (an emptied input,
// a port closed or opened) counts as read once the throwing away is over:
// the track's state and words follow it. Lenz_Input and the link's start
// call it at their end.
void Lenz_Strommeldung_Nachlesen();

// Connects the link's receiver hook to Lenz_Input.
void connectXpressNet();

} // namespace kvl
