#pragma once
// Connects the schedule engine to the program: the file menu's schedule
// loading and the engine's run-state reset.

namespace kvl {

void Schedule_Verbinden();

} // namespace kvl
