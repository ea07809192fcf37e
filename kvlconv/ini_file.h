#pragma once
// The predecessor's initialisation file: its reader, which also sizes every
// table of the converter, and the INITIALIZATION section of the new file.

#include <QString>

namespace kvlconv {

// Reads channel 2 to its end, closes it and creates the tables afresh.
void Ini_Lesen();
// Takes one line of the file into Ini_Tab (lines that do not fit are ignored).
void Ini_Zeile(QString Zeile);
// Writes the INITIALIZATION section on channel 1.
void Init_Schreiben();

} // namespace kvlconv
