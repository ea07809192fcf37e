#include "kvl2001/engine/connect_engine.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/feedback_merge.h"
#include "kvl2001/engine/job_trace.h"
#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/engine/serial_events.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/services/service_hooks.h"

namespace kvl {

void Engine_Verbinden()
{
    coreHooks().Laufzustand_Ruecksetzen.push_back(Engine_Laufzustand_Ruecksetzen);
    jobsTabelleVoll() = Auftrag_Tabelle_Voll;
    diensteHooks().Magn_Beschriftung = [](int16_t& art, int16_t& richtung, int16_t& modus, int16_t& nummer,
                                          int32_t& x, int32_t& y) {
        Magn_Beschriftung(diagramPicture(), art, richtung, modus, nummer, x, y);
    };
    linkHooks().RM_Uebernehmen = RM_Uebernehmen;
    linkHooks().Kont_Ausloesen = Kont_Ausloesen;
    Schalten_Verbinden();
    // The contact drawing runs a contact's deferred FREE activities through
    // the same hook as the cycle.
    drawingHooks().Kont_Aktivitaeten_Verz = [](int16_t kontNr, int16_t& modus) {
        if (const auto& frei = engineHooks().Kont_Aktivitaeten_Frei)
            frei(kontNr, modus);
    };
    FrmKVL& f = frmKVL();
    f.trmTimer1.onClick(frmKVL_trmTimer1_Timer);
    f.trfCom.setOnComm(frmKVL_trfCom_OnComm);
}

} // namespace kvl
