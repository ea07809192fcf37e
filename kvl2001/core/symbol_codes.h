#pragma once
// The symbol code table: the three-letter code of every symbol number, and
// the base of each symbol number's variant group.

#include <QString>
#include <cstdint>

namespace kvl {

// Codes of symbol numbers 0..149 in order, three characters each.
const QString& SymCode_Text();

// Fills SymCode entries 0..AnzSymCode-1 from the code text (entries past its
// end get three blanks) and SymCode_Basis entries 0..Palette_Max.
void SymCode_Fuellen();

// Variant of a symbol number within its group.
int SymCode_Variante(int symbolNr);

// Turns the symbol being placed a quarter clockwise: the orientation grows
// by 3 and the symbol number by 1; from orientation 9 both go back to the
// family's first entry (orientation 0, symbol number less 3).
void SymCode_Drehen(int16_t& symbolNr, int16_t& richtung);

} // namespace kvl
