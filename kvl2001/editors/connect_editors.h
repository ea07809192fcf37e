#pragma once
// Connects the contact and train-tracking editors to the program: the
// diagram editor's dialog hooks, the window registry and the run-state
// reset, and the views the UI port opens.

namespace vb { class QtUiPort; }

namespace kvl {

void Editoren_Verbinden();

// The views of the modal editors, built when the UI port opens them.
void Editoren_Ansichten_Anmelden(vb::QtUiPort& port);

} // namespace kvl
