#pragma once
// Wiring of the settings and command-station windows: their registrations
// with the main window's menus and their Qt views.

namespace vb { class QtUiPort; }

namespace kvl {

void Einstellungen_Verbinden();
void Einstellungen_Ansichten_Anmelden(vb::QtUiPort& port);

} // namespace kvl
