#pragma once
// Connects the route editor to the program: the diagram's route dialog hook
// (picks, right click, hover), the run-state reset and the dialog's view.

namespace kvl {

void Fahrstrassen_Verbinden();
// The view made when the route dialog is loaded.
void Fahrstrassen_Ansicht_Anmelden();

} // namespace kvl
