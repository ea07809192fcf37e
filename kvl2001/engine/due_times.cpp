/*
 * Judges stored due times against a clock that starts again at midnight, by folding time
 * differences to within half a day either side.
 */
#include "kvl2001/engine/due_times.h"

#include "kvl2001/drawing/block_time.h"
#include "kvl2001/services/waits.h"

#include <cmath>

namespace kvl {

namespace {
constexpr double Tag = 86400.0;
constexpr double HalberTag = 43200.0;

// With Jetzt 10 and Zeit 86390 the difference -86380 becomes 20: twenty seconds late, not a day
// early.
double rundUmMitternacht(double d)
{
    d = std::fmod(d, Tag);
    if (d <= -HalberTag)
        d += Tag;
    else if (d > HalberTag)
        d -= Tag;
    return d;
}
} // namespace

bool Auftrag_Faellig(float Zeit, float Jetzt)
{
    if (Zeit == 0.0f)
        return true;
    // Rows already done are negative, so they fail here.
    if (Zeit < 0.0f || Zeit >= Sperrmarke_Ab)
        return false;
    return Zeit_Erreicht(Zeit, Jetzt);
}

float Zeit_Rueckstand(float Zeit, float Jetzt)
{
    if (Zeit == 0.0f)
        return static_cast<float>(HalberTag);
    return static_cast<float>(rundUmMitternacht(static_cast<double>(Jetzt) - Zeit));
}

bool Zeit_Spaeter(float A, float B) { return rundUmMitternacht(static_cast<double>(A) - B) > 0.0; }

float Auftrag_Erledigt(float Zeit) { return Zeit > 0.0f ? -Zeit : -static_cast<float>(Tag); }

} // namespace kvl
