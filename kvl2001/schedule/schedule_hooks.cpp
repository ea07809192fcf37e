/*
 * Keeps the one shared set of hooks; a reset disconnects them all.
 */
#include "kvl2001/schedule/schedule_hooks.h"

namespace kvl {

ScheduleHooks& scheduleHooks()
{
    static ScheduleHooks hooks;
    return hooks;
}

void resetScheduleHooks() { scheduleHooks() = ScheduleHooks{}; }

} // namespace kvl
