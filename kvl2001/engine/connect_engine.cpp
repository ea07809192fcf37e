/*
 * Fills the hook tables through which the core, the services, the drawing and the link call the
 * engine, and attaches the main window's timers, clock box and serial control to engine routines.
 * After this one call, control enters the engine through these hooks and events. Small lambdas
 * stand in where the two sides differ in their arguments or where errors have to be caught.
 */
#include "kvl2001/engine/connect_engine.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/engine/accessory_reports.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/feedback_merge.h"
#include "kvl2001/engine/free_activities.h"
#include "kvl2001/engine/loco_activity.h"
#include "kvl2001/engine/job_trace.h"
#include "kvl2001/engine/loco_display.h"
#include "kvl2001/engine/model_clock.h"
#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/engine/serial_events.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/service_hooks.h"

namespace kvl {

// Meant to run once at start: the other hooks are overwritten by a second call, but the reset
// routine is appended to a list and would then run twice.
void Engine_Verbinden()
{
    coreHooks().Laufzustand_Ruecksetzen.push_back(Engine_Laufzustand_Ruecksetzen);
    jobsTabelleVoll() = Auftrag_Tabelle_Voll;
    // The service hook has no picture argument; the lambda supplies the diagram picture on which
    // the label is drawn.
    diensteHooks().Magn_Beschriftung = [](int16_t& art, int16_t& richtung, int16_t& modus, int16_t& nummer,
                                          int32_t& x, int32_t& y) {
        Magn_Beschriftung(diagramPicture(), art, richtung, modus, nummer, x, y);
    };
    linkHooks().RM_Uebernehmen = RM_Uebernehmen;
    linkHooks().Kont_Ausloesen = Kont_Ausloesen;
    Schalten_Verbinden();
    // The contact drawing runs a contact's deferred FREE activities through
    // the same hook as the cycle; the flag comes back -1 when the check
    // contact deferred them.
    drawingHooks().Kont_Aktivitaeten_Verz = [](int16_t kontNr, int16_t& flag) {
        // The hook is looked up at the time of the call, so a later replacement takes effect, and
        // an empty hook gives flag 0. The incoming flag serves as the mode of the call before it
        // is overwritten with the answer.
        const auto& frei = engineHooks().Kont_Aktivitaeten_Frei;
        flag = frei && frei(kontNr, flag) ? int16_t(-1) : int16_t(0);
    };
    EngineHooks& e = engineHooks();
    e.Kont_Aktivitaeten_Frei = Kont_Aktivitaeten_Frei;
    // The hook carries the run as a bool, true for FREE, so that its users need not know the Block
    // type.
    e.Lok_Aktivitaet = [](int16_t kontNr, bool frei, float t1) {
        Lok_Aktivitaet(kontNr, frei ? Block::Frei : Block::Belegt, t1);
    };
    LinkHooks& l = linkHooks();
    l.Fahrpult_Anzeigen = Fahrpult_Anzeigen;
    l.Lokleiste_Stand = Lokleiste_Stand;
    l.Richtungspfeile_Lok = Richtungspfeile_Lok;
    l.Lok_Waehlen = Lok_Waehlen;
    l.Magn_Rueckmeldung = [](int16_t magNr, int16_t stellung, int16_t code) {
        Magn_Rueckmeldung(magNr, stellung, code);
    };
    FrmKVL& f = frmKVL();
    f.trmTimer1.onClick(frmKVL_trmTimer1_Timer);
    f.trmPrLok.onClick(frmKVL_trmPrLok_Timer);
    // An error of the clock's tick (a triggered contact's) is reported; the
    // tick has enabled its timer again.
    f.trmModellZeit.onClick([] {
        try {
            frmKVL_trmModellZeit_Timer();
        } catch (const vb::VbError& fehler) {
            // The error stops here instead of leaving the timer event; the user's answer is left
            // in G().Antwort. Exceptions other than VbError pass through.
            Fehler_Melden(static_cast<int16_t>(fehler.number()), 0, 2, QStringLiteral("trmModellZeit"), G().Antwort);
        }
    });
    f.txbUhr.events.DblClick = frmKVL_txbUhr_DblClick;
    f.txbUhr.events.MouseMove = [](int16_t&, int16_t&, float&, float&) { frmKVL_txbUhr_MouseMove(); };
    f.trfCom.setOnComm(frmKVL_trfCom_OnComm);
}

} // namespace kvl
