#pragma once
// The main window's two modes: build (diagram editor, definitions) and run
// (loco bar, operating panel, GO / halt / emergency-off buttons).

namespace kvl {

// Build to run: run panels and menus, the system-data item of the station,
// background picture and full redraw. The caller sets Ablauf_Aktiv.
void Aufbau_Ablauf();
// Run to build: track power off, run timers stopped, build menus.
void Ablauf_Aufbau();

} // namespace kvl
