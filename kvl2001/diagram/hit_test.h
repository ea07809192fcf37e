#pragma once
// The hit test of the diagram editor: the element whose reference point lies
// within 7 pixels of a position, in a fixed order (route start and end
// points, accessories and their parts, contacts, sounds, symbols,
// distant-signal companions; lower numbers first), not the nearest one.

#include <cstdint>

namespace kvl {

// found -1 and the element's y, x, number and kind, or found 0, y and x 0,
// number and kind -1. Shows the element's text in sevKVLBez and beside the
// pointer in lblHinweis, and leaves in the editor's globals what the erase,
// move and drawing need (lengths, orientation, the loaded part, the special
// symbol's values).
void GrSuch(float& x, float& y, int16_t& found, int32_t& yOut, int32_t& xOut, int16_t& number, int16_t& kind);

} // namespace kvl
