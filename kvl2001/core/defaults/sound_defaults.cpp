/*
 * Resets the sound table in place, with boundedLast taking both MaxWav and the table's real upper
 * bound.
 */
#include "kvl2001/core/defaults/sound_defaults.h"

#include "kvl2001/core/defaults/range.h"
#include "kvl2001/core/globals.h"

namespace kvl {

void Ton_Init()
{
    Glob& g = G();
    const int last = boundedLast(g.MaxWav, g.Wav_Tab.ubound());
    for (int i = 0; i <= last; ++i)
        g.Wav_Tab[i] = Wav_Satz{};
}

} // namespace kvl
