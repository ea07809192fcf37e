/*
 * Owns the single run state of the schedules and fills in its default random generator, event pump
 * and idle wait. A reset assigns a fresh state to the same object, so references to the whole
 * state stay good, but replaced functions return to the defaults.
 */
#include "kvl2001/schedule/schedule_data.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/services/waits.h"
#include "platform/input_waits.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

#include <QCoreApplication>

#include <random>

namespace kvl {

namespace {

double zeitZufall()
{
    // Seeded from the time of day at every draw, as the schedules expect.
    static std::mt19937 gen;
    gen.seed(static_cast<uint32_t>(vb::GetTickCount()) ^ static_cast<uint32_t>(vb::Timer() * 1000.0f));
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen);
}

FplLauf neu()
{
    FplLauf f;
    f.Zufall = zeitZufall;
    // Without an application object there is no event loop to run, so the pump does nothing.
    f.Pumpe = [] {
        if (QCoreApplication::instance())
            vb::letEventsRun();
    };
    f.Warten = [](float sekunden) { Ereignisse_Abwarten(sekunden); };
    return f;
}

} // namespace

FplLauf& FL()
{
    static FplLauf lauf = neu();
    return lauf;
}

void Fpl_Laufzustand_Ruecksetzen()
{
    FL() = neu();
}

// Growing the vector may move it, so do not keep the returned reference across another call.
int16_t& Belegt_Gesehen(int n)
{
    if (n < 0)
        throw vb::VbError(9);
    auto& v = FL().Belegt_Gesehen;
    const int groesse = std::max<int>(n + 1, static_cast<int>(G().Kont_Tab.ubound()) + 1);
    if (static_cast<int>(v.size()) < groesse)
        v.resize(groesse, 0);
    return v.at(n);
}

} // namespace kvl
