#pragma once
// Wiring of the operating-data view and the printout into the main window.

namespace kvl {

// Registers the windows by name (menu items and tool-bar buttons follow).
void Berichte_Verbinden();
// Gives the windows their Qt views (not in headless runs).
void Berichte_Ansichten_Anmelden();

} // namespace kvl
