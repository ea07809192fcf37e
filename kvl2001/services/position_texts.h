#pragma once
// The names of an accessory's three positions by its symbol kind, for the
// run-start update and the printed documentation.

#include <QString>
#include <cstdint>

namespace kvl {

// Writes the 18-character texts of positions 2, 3 and 4 of accessory MagNr
// into Gruen, Rot and Dritte; a text the kind has not is left as it was.
void CheckAnz(int16_t& MagNr, QString& Gruen, QString& Rot, QString& Dritte);

} // namespace kvl
