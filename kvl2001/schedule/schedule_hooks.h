#pragma once
// Calls of the schedule engine into routines of the run-time engine that are
// built beside it: the loco command with its ramp and the home position.
// Each is idle until its owner connects it in connect_schedule.cpp.

#include <QString>

#include <cstdint>
#include <functional>

namespace kvl {

struct ScheduleHooks {
    // Files a loco command as timed jobs (kind -99 speed along the ramp,
    // +-1..16 a function key) and returns at once.
    std::function<void(int16_t& Lok, int16_t& Geschw, int16_t& Licht, int16_t& Art, int16_t Umkehren,
                       int16_t& Auffrischen, float& Startzeit)>
        Lok_Befehl;
    // Sets the home position: part 0 all, 1 accessories and routes, 2
    // contacts, 3 routes; returns when everything is switched.
    std::function<void(QString& Modus, int16_t& Teil)> Grundstellung_Schalten;
};

ScheduleHooks& scheduleHooks();
void resetScheduleHooks();

} // namespace kvl
