#include "kvl2001/drawing/block_time.h"

#include "platform/vb_clock.h"

namespace kvl {

namespace {
constexpr float Tag = 86400.0f;
constexpr float HalberTag = 43200.0f;
} // namespace

bool Sperrzeit_Abgelaufen(float ende, float jetzt)
{
    if (ende >= Sperrmarke_Ab)
        return false;
    if (ende <= 0.0f)
        return true;
    if (ende < Tag)
        return jetzt >= ende;
    // Set before midnight: until midnight the timer stands at the start or
    // later (a block is far shorter than half a day), after midnight it runs
    // from 0 to the end less a day. The timer's afternoon of the next day
    // still counts as before midnight; no block lasts that long.
    return jetzt >= ende - Tag && jetzt < ende - HalberTag;
}

bool Sperrzeit_Abgelaufen(float ende) { return Sperrzeit_Abgelaufen(ende, vb::Timer()); }

} // namespace kvl
