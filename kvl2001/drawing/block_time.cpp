#include "kvl2001/drawing/block_time.h"

#include "kvl2001/services/waits.h"

namespace kvl {

bool Sperrzeit_Abgelaufen(float ende)
{
    if (ende >= Sperrmarke_Ab)
        return false;
    if (ende <= 0.0f)
        return true;
    return Zeit_Erreicht(ende);
}

} // namespace kvl
