#pragma once
// The sections of the new layout file that come from the old track-layout
// file: SYMBOLS, MAGNETICS, CONTACTS and SOUNDS.

namespace kvlconv {

// Writes the four sections on channel 1 (texts trimmed, codes converted and
// twin numbers filled in, in the tables too).
void Sym_Magn_Kont_Schreiben();

// Puts the symbols 1 to Conv_Sym_Anzahl in the order of code number, X, Y,
// length and orientation; symbols equal in all five keep their order.
void Symbole_Sortieren();

} // namespace kvlconv
