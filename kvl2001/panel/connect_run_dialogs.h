#pragma once
// Wiring of the run-mode dialogs: occupation, double traction, model clock,
// clock-controlled contacts and the contact test.

namespace vb { class QtUiPort; }

namespace kvl {

// Connects the dialogs' events, their hooks and their registered windows.
void Laufdialoge_Verbinden();
// Registers the dialogs' views with the program's UI port.
void Laufdialoge_Ansichten_Anmelden(vb::QtUiPort& port);

} // namespace kvl
