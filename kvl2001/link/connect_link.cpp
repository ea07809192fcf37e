/*
 * Enters the link's functions in the hook tables of the services, the link and the core, which
 * reach the link through them.
 */
#include "kvl2001/link/connect_link.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/p50x_answers.h"
#include "kvl2001/services/service_hooks.h"

namespace kvl {

void connectLink()
{
    DiensteHooks& d = diensteHooks();
    // Betriebs_Flags[0] is read when the hook runs, not here.
    d.Interf_Start = [] { Interf_Start(G().Betriebs_Flags[0]); };
    d.P50X_Stapel = [] {
        const Link_Daten& l = L();
        P50X_Stapelzahlen z;
        z.IBstack = static_cast<int>(l.IBstack.size());
        z.Locostack = static_cast<int>(l.Locostack.size());
        z.Senstack = static_cast<int>(l.Senstack.size());
        return z;
    };
    linkHooks().IB_Antwort_Verteilen = IB_Antwort_Verteilen;
    // This hook is appended, not assigned: a second call would enter the reset twice.
    coreHooks().Laufzustand_Ruecksetzen.push_back(Link_Laufzustand_Ruecksetzen);
}

} // namespace kvl
