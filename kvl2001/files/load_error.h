#pragma once
// The load error of a layout or a check point: message 26013 ("Fehlerhafte
// Eingabedaten"), naming the file and what in it could not be read.

#include <QString>
#include <cstdint>

namespace kvl {

constexpr int16_t Fehlerhafte_Eingabedaten = 26013;

// The load error's text: "Einlesen Datei", the file, and on the next line
// the faulty part (a section's marker, a check point's block).
QString Ladefehler_Text(const QString& datei, const QString& zeile);

// The line that names the contact a reader refused: "Kontakt-Nr. 70".
QString Kontakt_Zeile(int16_t nummer);

} // namespace kvl
