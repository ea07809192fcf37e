#pragma once
// Pixel geometry of the track diagram: where the number label of a contact
// or accessory sits beside its symbol, and the unit steps of the eight
// directions of the special symbols.

#include <cstdint>

namespace kvl {

// Writes the label offsets of kinds 3..14 into Beschr_Versatz (the rest of
// the freshly sized table stays 0) and all entries of Richt_DX and Richt_DY.
void Geometrie_Fuellen();

// Row of Beschr_Versatz for symbol kind k in orientation o (0, 3, 6, 9).
inline int Beschr_Zeile(int kind, int orientation) { return 4 * kind + orientation / 3; }

// Where the label of n characters of a symbol of the kind and orientation at
// (x, y) starts.
struct Beschr_Punkt {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Beschr_Punkt&) const = default;
};
Beschr_Punkt Beschr_Position(int kind, int orientation, int32_t x, int32_t y, int characters);

} // namespace kvl
