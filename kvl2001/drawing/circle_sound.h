#pragma once
// The two round symbols with drawing routines of their own: the sound symbol
// (kind 25, a cyan disc with a black ring) and the circle accessory (kind 28,
// a disc whose colour shows the accessory's position). Neither puts the
// target's settings back: fill style, fill colour, fore colour and pen width
// stay as set here.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

// Radius 8 about (x, y); always the same picture.
void Sound_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y);

// Radius 7 about (x, y): state 0 black, 1 erased in the background colour,
// 2 green, 3 red, 4 yellow, any other state black; a black ring except when
// erasing. Lets pending window events run once before it returns.
void Kreis_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& state);

} // namespace kvl
