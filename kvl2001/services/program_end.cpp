#include "kvl2001/services/program_end.h"

#include "kvl2001/services/service_hooks.h"
#include "platform/file_table.h"
#include "platform/vb_error.h"

namespace kvl {

int& Prozess_Status()
{
    static int status = Abbruch_Status;
    return status;
}

void Programm_Beenden()
{
    try {
        vb::files().closeAll();
    } catch (const vb::VbError&) {
        // The program ends anyway; a file that cannot be closed cleanly is
        // what it is.
    }
    if (auto& beenden = diensteHooks().Prozess_Beenden)
        beenden();
}

} // namespace kvl
