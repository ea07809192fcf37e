#pragma once
// Feld_Pruefen: checks one field of the edit row against the rules of the
// command, writes its piece of the plain-language explanation and marks a
// value that breaks the rule (red, "Falsche Eingabe", two beeps). The value
// always stays; an empty value is never marked.

#include <cstdint>

namespace kvledit {

void Feld_Pruefen(int16_t Feld);

} // namespace kvledit
