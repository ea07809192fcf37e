#pragma once
// Redraws one accessory on the diagram picture in a new position: single
// magnets, turnouts, signals and the direction arrow (which turns by its
// position), with the accessory's distant-signal companion. And the loading
// of one part of a two-part general accessory into its accessory record.

// Magn_Teil_Laden, used together with the accessory drawing.
#include "kvl2001/drawing/accessory_parts.h"

#include <cstdint>

namespace kvl {

// Draws accessory n (1..MaxMag, kinds 5 to 14) in state 2, 3 or 4; anything
// else is ignored. Sym_X, Sym_Y, Sym_Art and Sym_Richtung get their values
// back afterwards; Sym_Zustand and Sym_Variante keep those of the last call.
void Magn_Zeichnen(int16_t& accessory, int16_t& state);

} // namespace kvl
