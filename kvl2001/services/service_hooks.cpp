/*
 * Supplies the default calls behind DiensteHooks and the one shared instance that subsystems
 * change in place. Hooks without a default stay empty, and calling an empty std::function throws,
 * so a caller has to test it first.
 */
#include "kvl2001/services/service_hooks.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/services/state_texts.h"
#include "platform/file_table.h"

#include <cstdlib>

namespace kvl {

namespace {

DiensteHooks standardHooks()
{
    DiensteHooks h;
    h.Schnittstelle_Schliessen = Schnittstelle_Schliessen_Standard;
    h.Fpl_Trace_Schliessen = Fpl_Trace_Schliessen_Standard;
    h.Prozess_Beenden = [] { std::exit(Prozess_Status()); };
    h.MagStell_Text = MagStell_Text;
    return h;
}

} // namespace

DiensteHooks& diensteHooks()
{
    static DiensteHooks hooks = standardHooks();
    return hooks;
}

void resetDiensteHooks() { diensteHooks() = standardHooks(); }

void Schnittstelle_Schliessen_Standard()
{
    FrmKVL& f = frmKVL();
    if (!f.trfCom.portOpen())
        return;
    // The refresh timer would write to the port it finds closed.
    f.trmPrLok.setEnabled(false);
    f.trfCom.setPortOpen(false);
}

void Fpl_Trace_Schliessen_Standard()
{
    vb::files().close(FplTraceDateiNr);
    auto& g = G();
    // The count ends up negative whatever its sign was, so a second close gives the same value: 5
    // becomes -5, and -5 stays -5.
    g.Fpl_TraceZahl = static_cast<int16_t>(-std::abs(static_cast<int>(g.Fpl_TraceZahl)));
}

} // namespace kvl
