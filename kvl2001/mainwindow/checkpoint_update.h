#pragma once
// The restart from a check point after reading it: screen, interface,
// accessory positions, locos and the mode the check point was taken in.

namespace kvl {

// Brings the program up to the state just read by Checkpoint_Lesen.
void Checkpoint_Update();

// At the first GO after a restart: each loco that was running gets its saved
// speed once, unless it got a command of its own in between.
void Checkpoint_Nach_GO();

// Forgets the speeds still waiting for GO (the re-initialisation's share).
void Checkpoint_Laufzustand_Ruecksetzen();

} // namespace kvl
