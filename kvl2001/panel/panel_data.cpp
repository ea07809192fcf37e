/*
 * Keeps the panel state in one object that a reset overwrites in place.
 */
#include "kvl2001/panel/panel_data.h"

namespace kvl {

namespace {
Pult_Daten daten;
}

Pult_Daten& P() { return daten; }

void Pult_Laufzustand_Ruecksetzen() { daten = Pult_Daten{}; }

} // namespace kvl
