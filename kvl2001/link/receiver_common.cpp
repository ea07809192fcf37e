#include "kvl2001/link/receiver_common.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"

namespace kvl::empfang {

void schrittMelden(const vb::VbError& e)
{
    auto& g = G();
    Port_Fehler_Melden(e, 2, g.Antwort);
    if (g.Antwort != 4)
        throw Abbruch{};
}

uint32_t Alarmfarbe()
{
    return G().Farb_Tab(0, 4);
}

uint32_t Normalfarbe()
{
    return G().Farb_Tab(0, 1);
}

void Alarm(vb::Control& label, const QString& text)
{
    label.setForeColor(Alarmfarbe());
    label.setCaption(text);
}

bool Zeigt_Alarm(const vb::Control& label)
{
    return label.foreColor() == Alarmfarbe();
}

void Eingang_Leeren()
{
    try {
        frmKVL().trfCom.setInBufferCount(0);
    } catch (const vb::VbError&) {
        // A closed port holds nothing.
    }
}

void Meldung(const QString& text)
{
    Trace_InOut(QStringLiteral("M"), text, -1);
}

vb::SerialControl& com()
{
    return frmKVL().trfCom;
}

int einByte()
{
    com().setInputLen(1);
    const QByteArray b = com().input();
    return b.isEmpty() ? -1 : static_cast<uint8_t>(b[0]);
}

void gemeinsamesEnde()
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    com().setRThreshold(2);
    // While an emergency stop stands the cycle rests: the station's answer
    // to the off (or any frame then) does not start it; the stop's GO gives
    // it back as it was.
    if (frmNotaus().visible() || Notaus_Ausstehend())
        return;
    // While the decoder window is open the cycle stays stopped: its polls
    // and queue steps would cut into the programming track's service mode.
    if (g.CV_Lesemodus != -1 && L().LoDec_Aktiv != -1) {
        if (g.Fpl_Aktiv == -1 || g.Fpl_Betrieb == 0)
            f.trmRMZeit.setEnabled(true);
        f.trmTimer1.setEnabled(true);
    }
}

bool traceAn()
{
    return G().TraceInOut == -1 && vb::files().isOpen(TraceInOutDateiNr);
}

vb::FileChannel& EinTrace::datei()
{
    return vb::file(TraceInOutDateiNr);
}

} // namespace kvl::empfang
