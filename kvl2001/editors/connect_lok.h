#pragma once
// Wiring of the loco editor and the XpressNet information window: the
// windows registered with the main window's openers, the run-state reset,
// and their views.

namespace vb { class QtUiPort; }

namespace kvl {

void Lokeditor_Verbinden();
void Lokeditor_Ansichten_Anmelden(vb::QtUiPort& port);

} // namespace kvl
