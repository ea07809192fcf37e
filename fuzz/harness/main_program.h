#pragma once
// The main program as the fuzz targets of its readers and receivers need it:
// fresh globals and windows, the services, link, receivers, engine and
// drawing connected as the program connects them (without widgets),
// Initialize run on a fixed machine with German texts, the user data folder
// in a temporary folder. Checks of what must hold after any input.

#include <QString>

namespace kvl::fuzz {

// The program after a full start, no layout present.
void Hauptprogramm_Starten();

// The global tables are as large as the settings say and the settings
// within the program's limits: "" when they are, else what is not.
QString Tabellen_Pruefen();

} // namespace kvl::fuzz
