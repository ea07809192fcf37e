#pragma once
// A contact's FREE activity block: it runs once per occupation, when the
// contact is seen free with its FREE-pending mark set.

#include <cstdint>

namespace kvl {

// Modus 4 skips the check contact (its waiting entry fell due). True when
// the block was deferred because its check contact's condition failed: the
// caller then keeps the contact's mark, so the block runs once when the
// waiting entry falls due.
bool Kont_Aktivitaeten_Frei(int16_t Kontakt, int16_t Modus);

} // namespace kvl
