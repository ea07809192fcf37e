#pragma once
// The entry of the engine for a contact just reported: the gates, the model
// clock contacts, the tracking hand-over, the check contact, the special
// locos, the OCCUPIED block in its order, and the block time, coupled
// contact and FREE event afterwards.

#include <cstdint>

namespace kvl {

// Modus 0 from the cycle, 1 from the schedules, 4 for a contact whose
// activities waited for its check contact (the check is not made again).
void Kont_Aktivitaeten(int16_t Kontakt, int16_t Modus);

} // namespace kvl
