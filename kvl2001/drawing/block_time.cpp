/*
 * Checks for a lock mark first, then for no block, and compares with the clock only for real
 * times.
 */
#include "kvl2001/drawing/block_time.h"

#include "kvl2001/services/waits.h"
#include "platform/vb_clock.h"

namespace kvl {

bool Sperrzeit_Abgelaufen(float ende, float jetzt)
{
    if (ende >= Sperrmarke_Ab)
        return false;
    if (ende <= 0.0f)
        return true;
    return Zeit_Erreicht(ende, jetzt);
}

bool Sperrzeit_Abgelaufen(float ende) { return Sperrzeit_Abgelaufen(ende, vb::Timer()); }

} // namespace kvl
