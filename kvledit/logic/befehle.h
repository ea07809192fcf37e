#pragma once
// The command table Befehl_Tab: letters and field counts, and the search of
// a line's command.

#include <QString>
#include <cstdint>

namespace kvledit {

// The 28 letters of the rows 1..28, the last a blank.
inline const QString Befehl_Buchstaben = QStringLiteral("ABCDEFGHIKLMNPQRSTUVWXYZ/!* ");

// Columns 0 (letter) and 7 (field count) of rows 1..28.
void Befehl_Tab_Fuellen();

// The index of the command whose letter is the text's first character (in
// upper case). A character that is no command letter (J, O, a digit) and an
// empty text give 28, the row of "no valid command", as a blank does.
void Befehl_Suchen(const QString& text, int16_t& index);

// Column 7 as a number (empty counts as 0).
int Feldanzahl(int befehl);

} // namespace kvledit
