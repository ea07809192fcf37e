#pragma once
// Upkeep of the symbol and contact tables when the diagram changes.

#include <cstdint>

namespace kvl {

// Removes symbol |Such_Nr| from Sym_Tab and closes the gap; the count drops
// by one when it is above 0. Nothing is erased on the screen and no other
// table's reference to a symbol number is adjusted. On a full table the last
// place receives an empty record.
void Sym_Loeschen();

// Empties contact record n: positions and every number 0, code blank,
// remark empty, routes of both activity blocks -1.
void Kont_Ruecksetzen(int16_t& n);

} // namespace kvl
