#pragma once
// The hover search of the tool tip: the element under a pointer position
// (the 7-pixel proximity of the hit test) and its name, in build wording
// (kind, number, direction or the element's own description) or in run
// wording (the accessory's position, the contact's state). Accessories,
// contacts, sounds, route start points (all of them listed), symbols (build
// view only) and distant-signal companions, in this order. It changes no
// table: a hit part of a two-part accessory is read, not loaded.

#include <QString>
#include <cstdint>

namespace kvl {

// found -1 and the text when something lies under (x, y); found 0 and an
// empty text otherwise. y, x, number and kind are written only where an
// element provides them. Returns at once, leaving everything as it was,
// while a placed symbol waits, the move handle or one of the windows over
// the diagram is shown. For a contact with a loco in run mode the loco's
// picture from the loco bar is shown beside the pointer (imgLokBildKo).
void SymSuch(float& x, float& y, int16_t& found, int32_t& yOut, int32_t& xOut, int16_t& number, int16_t& kind,
             QString& text);

} // namespace kvl
