#pragma once

namespace kvl {

// The main window's and the schedules' run commands reach the engine's loco
// commands, home position, updates and model clock.
void Laufbefehle_Verbinden();

} // namespace kvl
