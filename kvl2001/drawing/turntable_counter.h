#pragma once
// The digital turntable and the universal counter: drawn by routines of their
// own, not by the symbol renderer.

#include "platform/picture_box.h"

#include <QImage>
#include <cstdint>

namespace kvl {

// Paints the turntable picture centred on (Sym_X, Sym_Y) on the diagram
// picture and a blue ring of radius 38 around it; leaves pen width 2 and no fill.
void DDS_Zeichnen();

// The 76 x 76 turntable picture (frmKVL.picDDS_M): our own artwork.
const QImage& DDS_Bild();

// The counter's box centred on (x, y), 48 x 16, outlined in the colour of
// the state (0 black, 2 dark green, 3 red, 4 dark red; any other state draws
// nothing), filled yellow. Leaves pen width 2, solid fill, yellow fill colour.
void Zae_Rahmen(vb::PictureBox& target, int32_t x, const int32_t& y, const int16_t& state);

// Prints the counter value into the box at (x, y), red when marker is -1,
// else blue; values outside -99999..99999 print nothing. Puts the target's
// text settings back and lets pending window events run.
void Zei_Zae(vb::PictureBox& target, int16_t x, int16_t y, const int32_t& value, const int16_t& marker);

} // namespace kvl
