/*
 * Holds the receiver's single state object, built on first use, and sets it or just its three
 * counters back to defaults.
 */
#include "kvl2001/link/xpressnet_data.h"

namespace kvl {

namespace {
Lenz_Empfang_Daten& instance()
{
    static Lenz_Empfang_Daten d;
    return d;
}
} // namespace

Lenz_Empfang_Daten& LE()
{
    return instance();
}

void resetLenzEmpfang()
{
    instance() = Lenz_Empfang_Daten{};
}

void Lenz_Zaehler_Ruecksetzen()
{
    Lenz_Empfang_Daten& d = LE();
    d.Lenz_Sendezaehler = 0;
    d.Lenz_Zeitfehlerzaehler = 0;
    d.Lenz_Runden = 0;
}

} // namespace kvl

