/*
 * Stores service functions in the core's hooks and the job writers' error-box slot, so the core
 * can call them without including service headers.
 */
#include "kvl2001/services/connect_services.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/new_layout.h"
#include "kvl2001/services/program_end.h"

namespace kvl {

void connectServices()
{
    CoreHooks& core = coreHooks();
    core.Anlage_Neu = Anlage_Neu;
    core.Fehler_Melden = Fehler_Melden;
    core.Programm_Beenden = Programm_Beenden;
    jobsFehlerBox() = Fehler_Box;
}

} // namespace kvl
