#pragma once
// Wiring of the decoder programming window: registered by name for the
// options menu (item 9) and the tool bar (button 19), its run state reset
// at re-initialisation, and its view for the program's UI port.

namespace vb { class QtUiPort; }

namespace kvl {

void LoDec_Verbinden();
void LoDec_Ansicht_Anmelden(vb::QtUiPort& port);

} // namespace kvl
