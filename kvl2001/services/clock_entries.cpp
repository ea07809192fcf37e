/*
 * Finds the next clock entry with one minimum search over both tables, first among armed rows
 * after Modellzeit, then, if none is found and repeat is on, among fired rows before it.
 */
#include "kvl2001/services/clock_entries.h"

#include "kvl2001/core/globals.h"

namespace kvl {

namespace {

constexpr float Tag = 86400.0f;

struct Suche {
    int16_t index = -1;
    float best = Tag;
    void pruefen(bool passt, float t, int i)
    {
        // The strict comparison lets the row tested first win a tie, and best starting at 86400
        // admits only times within the day.
        if (passt && t < best) {
            index = static_cast<int16_t>(i);
            best = t;
        }
    }
};

} // namespace

void UhrSt_naechste(int16_t& Index, float Modellzeit, int16_t Wiederh)
{
    const Glob& g = G();
    Suche s;
    for (int i = 0; i <= 5; ++i) {
        const UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(i);
        s.pruefen(z.Zustand == 1 && z.Zeit > Modellzeit, z.Zeit, i);
        const UhrSt_Takt_Satz& t = g.UhrSt_Takt(i);
        s.pruefen(t.Zustand == 1 && t.Zeit > Modellzeit, t.Zeit, i + 6);
    }
    // At 80000 with fired rows at 21600 and 30000, this picks 21600.
    if (s.index == -1 && Wiederh > 1) {
        for (int i = 0; i <= 5; ++i) {
            const UhrSt_Zeit_Satz& z = g.UhrSt_Zeit(i);
            s.pruefen(z.Zustand == -1 && z.Zeit < Modellzeit, z.Zeit, i);
            const UhrSt_Takt_Satz& t = g.UhrSt_Takt(i);
            s.pruefen(t.Zustand == -1 && t.Zeit < Modellzeit, t.Zeit, i + 6);
        }
    }
    Index = s.index;
}

} // namespace kvl
