#pragma once
// Connects the run-time engine to the program: the cycle timer's and the
// serial control's events of the main window, the link's and the drawing's
// calls into the engine, and the engine's run-state reset.

namespace kvl {

void Engine_Verbinden();

} // namespace kvl
