#pragma once
// Default of the symbol table and the record of a placed special symbol.

#include "kvl2001/core/records/symbols.h"

namespace kvl {

// Every entry 0 .. MaxSym back to kind 0 at 0,0 with code "   "; Sym_Anzahl
// is left as it is.
void Sym_Init();

// Symbol number of the special-symbol button of the palette.
inline constexpr int16_t SpecialSymbolButton = 152;

// Code of a special symbol: "Z" and two digits of kind - 30 ("Z01" .. "Z12").
// Raises error 5 for a kind outside 31 .. 42.
QString specialSymbolCode(int16_t art);

// The record of a special symbol as placing, drawing and converting use it:
// direction 0..7 in Richtung, line width in Param1, colour index in Param2.
Sym_Satz specialSymbol(int32_t x, int32_t y, int16_t art, int16_t groesse, int16_t breite,
                       int16_t farbe, int16_t richtung, const QString& text);

} // namespace kvl
