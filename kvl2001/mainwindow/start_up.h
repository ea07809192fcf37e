#pragma once
// Start-up of the program: the splash window's three events, the load of the
// main window, and the two small services of the main window that other
// commands call (Erstaufruf, LokPult_Entfernen).

#include <cstdint>

namespace kvl {

void frmStart_Load();
// The splash window's activation: start-up initialisation, then the main
// window (whose load shows both windows and unloads the splash window).
void frmStart_Activate();
void frmStart_Unload();

// The main window's load handler (runs once per program run).
void frmKVL_Load();

// First call of a user command: replaces the start logo by the diagram in
// its background colour (and picture); later calls act only after the
// background colour changed.
void Erstaufruf();

// Empties the loco bar down to its element 0, which is reset and hidden.
void LokPult_Entfernen();

// Connects the form events of frmStart, frmKVL and frmAbl to their handlers
// (again after resetForms()).
void Ereignisse_Verbinden();

// The whole start order: splash window loaded, shown and activated.
void Programm_Starten();

} // namespace kvl
