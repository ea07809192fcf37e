/*
 * Copies one stored half of a two-part accessory over the accessory's own record, so code that
 * reads Mag_Tab(n) afterwards works on that half.
 */
#include "kvl2001/drawing/accessory_parts.h"

#include "kvl2001/core/globals.h"

#include <cstdlib>

namespace kvl {

void Magn_Teil_Laden(int16_t& accessory, int16_t& part, int16_t& found)
{
    auto& g = G();
    const int n = accessory;
    // Part code 3 selects record 2n - 1, code 2 record 2n.
    const int r = 2 * n + 2 - std::abs(static_cast<int>(part));
    const Mag_Teil_Satz& t = g.Mag_Teil_Tab(r);
    if (!t.Code.startsWith(QStringLiteral("ME"))) {
        found = 0;
        return;
    }
    Mag_Satz& m = g.Mag_Tab(n);
    m.X = t.X;
    m.Y = t.Y;
    m.Art = t.Art;
    m.Richtung = t.Richtung;
    m.Typ = t.Typ;
    m.Grundstellung = t.Grundstellung;
    // The current position restarts at the stored basic position; whatever Mag_Tab(n) held before
    // the load is lost.
    m.Stellung = t.Grundstellung;
    m.Schaltdauer = t.Schaltdauer;
    m.Code = t.Code;
    m.Bemerkung = t.Bemerkung;
    part = m.Grundstellung;
    found = -1;
}

} // namespace kvl
