#pragma once
// The symbol renderer: the one place where a symbol kind, an orientation and
// a state become pixels on a drawing target. It fills the working colours
// SymFarben from the colour matrix, applies the rule for inverted turnouts,
// saves the target's pen, dispatches to the figure of the kind and puts the
// pen back. Failures inside are reported through its own error trap.
//
// Figure steps (the per-kind drawing routines) run inside this frame: they
// may rely on SymFarben being filled for the kind, pen width 1 and a solid
// pen, and may change fill colour, fill style, pen width and pen style
// freely, since the frame restores them.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

// Draws symbol `kind` in `orientation` (0, 3, 6, 9) and `state` (0 build
// view, 1 erase, 2..4 run states, 5 shorten, 6 lengthen) at (x, y).
// Written back: `state` for an inverted left or right turnout (the state of
// the figure drawn), `variant` = 0 for kind 19.
void Sym_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                  int16_t& state, int16_t& variant);

} // namespace kvl
