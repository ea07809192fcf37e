#pragma once
// Connects the hooks that wait for the main window's commands (loco refresh
// timer, background picture) and registers its menu handlers.

namespace kvl {

void Hauptfenster_Verbinden();

} // namespace kvl
