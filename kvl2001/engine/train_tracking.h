#pragma once
// Train tracking: when a contact becomes occupied, the user's rules for it
// (LokV_Tab) say from which contact the train came, and the loco standing
// there moves on to the contact.

#include <cstdint>

namespace kvl {

// Searches the rules of the target contact; Start receives the start contact
// of the first alternative whose accessory conditions all hold, or -1. The
// target's tracked mark becomes -1; when the start contact holds a loco and
// the target none, the loco moves over and its number label with it.
void Lok_Verfolgen(int16_t Ziel, int16_t& Start);

} // namespace kvl
