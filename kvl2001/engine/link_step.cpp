// Step 6 of the cycle: the link step of the command-station family, with
// the CTS watchdog of the 6050 family.

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/feedback.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"

namespace kvl {

namespace {

bool p50x()
{
    const Glob& g = G();
    return g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == -1;
}

bool familie6050()
{
    const Glob& g = G();
    return g.DigSysNr == 1 || g.DigSysNr == 2 || (g.DigSysNr >= 4 && g.DigSysNr <= 6);
}

// The poll is due once the polling interval has passed since the last poll
// (its time is the Tag of trmRMZeit), at the pass's time.
bool abfrageFaellig(float jetzt)
{
    const vb::Control& rm = frmKVL().trmRMZeit;
    if (rm.interval() <= 0)
        return false;
    const float letzte = static_cast<float>(Val(rm.tag()));
    return Zeit_Vergangen(letzte, jetzt) >= static_cast<float>(rm.interval()) / 1000.0f;
}

void ctsVerloren()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    Fehler_Melden(26027, L().Com_Ereignis, 0, g.ComName + QStringLiteral("(CTS)"), g.Antwort);
    if (g.Betriebs_Flags[1] != 0)
        return;
    Kurzschluss_Melden(-1);
    f.lblHinweis.setCaption(Txt().Fehler + QStringLiteral(" ") + Txt().Interface + QStringLiteral("!"));
    f.lblHinweis.setForeColor(g.Farb_Tab(0, 4));
    vb::ui().beep();
}

// Step 6.3: CTS lost for longer than the time-out / 2500 s.
void ctsWachhund()
{
    Glob& g = G();
    Engine_Daten& e = E();
    if (e.CTS_Ok != 0 || g.ComPortNr <= 0 || g.Betriebs_Flags[1] != 0 || g.Vorgang_aktiv != 0 ||
        e.CTS_Verlustzeit <= 0.0f || Zeit_Vergangen(e.CTS_Verlustzeit) <= g.Com_Timeout / 2500.0f)
        return;
    Link_Daten& l = L();
    if (l.CTS_Zaehler < 2) {
        ++l.CTS_Zaehler;
        return;
    }
    for (int versuch = 1; versuch <= 5; ++versuch) {
        Warten_Ereignisse(0.055f);
        if (frmKVL().trfCom.ctsHolding()) {
            e.CTS_Ok = -1;
            e.CTS_Verlustzeit = 0.0f;
            l.CTS_Zaehler = 0;
            return;
        }
    }
    ctsVerloren();
}

} // namespace

bool Verbindungsschritt(float Jetzt)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    Link_Daten& l = L();
    if (p50x()) {
        // The pump closes the gate itself when it sends; closing it here
        // too would shut it for good when nothing went out (no CTS) or when
        // the answer was already read while the pump let events run.
        if (l.IB_Bereit == -1)
            IB_Senden();
        f.trfCom.setRThreshold(1);
        f.trmTimer1.setEnabled(true);
        return false;
    }
    if (!familie6050())
        return true;

    if (l.RM_Erhalten == -1 && abfrageFaellig(Jetzt)) {
        if (l.Mae_Bereit == 0) {
            if (const auto& doEvents = drawingHooks().DoEvents)
                doEvents();
            return true;
        }
        RM_Abfragen();
        f.trmRMZeit.setTag(vb::Str(vb::Timer()));
    }
    if (l.RM_Erhalten != -1 && f.trfCom.inBufferCount() == 2 * g.MaxRM_real)
        Mae_Input();
    ctsWachhund();
    return true;
}

} // namespace kvl
