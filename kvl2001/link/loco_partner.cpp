// The double-traction partner of a drive command.

#include "kvl2001/core/globals.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/loco_drive_internal.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/command_frame.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"

#include <algorithm>
#include <cstdlib>

namespace kvl::fahren {

namespace {

void senden6050(int byte, int lok)
{
    L().Befehl_Out = Chr(byte) + Chr(lok);
    Mae_Out();
}

} // namespace

// Records and shows the partner's new state first and sends afterwards, so each wait before the
// frame is followed by beendet, which takes the record back if the off came. The frames carry the
// leading loco's speed, with the light taken from the partner over P50X and 6050.
void partnerSchritt(Befehl& b)
{
    auto& g = G();
    Link_Daten& l = L();
    // Values up to DoppelLok_Keine mean no partner; above it the sign plays no part and the
    // absolute value is the partner's number.
    const int16_t kopplung = g.Lok_Tab(b.LokNr).DoppelLok;
    if (kopplung <= DoppelLok_Keine)
        return;
    const int p = std::abs(kopplung);
    if (p > g.MaxLok || p > g.Lok_Tab.ubound()) {
        // A coupling left over from a larger loco table: no such loco.
        Trace_InOut(QStringLiteral("M"), QStringLiteral("Partner ") + QString::number(p) +
                                             QStringLiteral(" of loco ") + QString::number(b.LokNr) +
                                             QStringLiteral(" above MaxLok: skipped"),
                    0);
        return;
    }
    Lok_Satz& partner = g.Lok_Tab(p);
    const int16_t stufeVorher = partner.Fahrstufe;
    const int16_t reglerVorher = partner.Reglerstufe;
    const int16_t richtungVorher = partner.Fahrtrichtung;
    // Cut short by the emergency off before the partner's frame: it keeps
    // the step (and direction) the station last got.
    auto beendet = [&] {
        if (!Fahrt_Beendet())
            return false;
        Lok_Satz& q = G().Lok_Tab(p);
        q.Reglerstufe = reglerVorher;
        // The direction must be restored before the step, because Lok_Stufe_Zuruecksetzen passes
        // the recorded direction on to the loco bar.
        if (q.Fahrtrichtung != richtungVorher) {
            richtungspfeile(p, richtungVorher);
            q.Fahrtrichtung = richtungVorher;
        }
        Lok_Stufe_Zuruecksetzen(static_cast<int16_t>(p), stufeVorher);
        return true;
    };
    // The stop and direction codes are recorded as 0, a running step within the partner's own
    // limits: step 3 with MinStufe 5 is stored as 5. The inner max keeps the upper limit from
    // falling below the lower one, which std::clamp does not allow.
    if (b.Stufe == 0 || b.Stufe == -1 || b.Stufe == -150)
        partner.Fahrstufe = 0;
    else
        partner.Fahrstufe = std::clamp(b.Stufe, partner.MinStufe, std::max(partner.MinStufe, partner.MaxStufe));
    partner.Reglerstufe = g.Lok_Tab(b.LokNr).Reglerstufe;
    // The partner turns from its own direction instead of copying the leader's, so two locos
    // recorded in opposite directions stay opposite.
    if (b.Stufe == -150) {
        richtungspfeile(p, partner.Fahrtrichtung == -1 ? 1 : -1);
        partner.Fahrtrichtung = static_cast<int16_t>(-partner.Fahrtrichtung);
    }
    if (amFahrpult(p))
        fahrpultAnzeigen(b.Stufe);
    else
        lokleisteStand(p, b.Stufe, b.Richtung);
    // Without a port the new record stays and only the sending is left out; the rollback is for
    // the emergency off alone.
    if (g.ComPortNr == 0 || beendet())
        return;
    switch (Familie_Aktuell()) {
    // No frame is sent for the partner here, and the check after sending is passed over too.
    case Familie::XpressNet:
        partner.Abfragen = 0;
        prLokTimer();
        return;
    case Familie::P50X: {
        eingangLeeren(0.1f);
        if (beendet())
            return;
        const int licht = partner.Licht == -1 || p == g.Lok0_Nr ? 16 : 0;
        // With D at 0 and the light on, the last byte is 64 + 16 = 80. Loco Lok0_Nr always counts
        // as lit.
        IB_Befehl_Ablegen(ByteText({128, p & 255, p / 256, b.V, b.D + 64 + licht}), static_cast<int16_t>(p));
        break;
    }
    case Familie::M6050: {
        if (p > 80 || p < 1) {
            Fehler_Melden(26028, 28, 0, g.FehlerTexte(28) + QString::number(p), g.Antwort);
            return;
        }
        const int licht = partner.Licht == -1 || p == g.Lok0_Nr ? l.Licht_Ein : l.Licht_Aus;
        // Speed value 15 is the reversing command. The partner gets its own turning time in
        // milliseconds before the following 0 ends it. Otherwise the step is held to 0 to 14, so
        // -1 goes out as 0.
        if (b.Stufe == -150) {
            senden6050(licht + 15, p);
            Warten(partner.Wendezeit / 1000.0f);
            Warten(0.055f);
            senden6050(licht, p);
        } else {
            senden6050(std::clamp<int>(b.Stufe, 0, 14) + licht, p);
        }
        break;
    }
    case Familie::Dimax:
        if (partner.Definiert == 0)
            return;
        if (partner.StufenCodeZentrale == -1)
            dimaxAnmelden(p, true);
        if (beendet())
            return;
        dimaxAdresse(p);
        g.Dimax_Buf(0) = 0x61;
        g.Dimax_Buf(3) = b.DimaxByte;
        Dimax_Out();
        if (*b.Fkt_nachsenden == -1) {
            Warten_Ereignisse(0.055f);
            g.Dimax_Buf(0) = 0x62;
            g.Dimax_Buf(3) = static_cast<int16_t>(b.Licht == -1 ? 128 : 0);
            // The speed frame is already out by now, so an off here only drops the light frame and
            // the partner's record stays.
            if (!Fahrt_Beendet())
                Dimax_Out();
        }
        break;
    case Familie::Keine: return;
    }
    pruefungNachSenden(b);
}

} // namespace kvl::fahren

namespace kvl {

// Makes the same tests as partnerSchritt, so a number comes back only where the drive command
// would handle a partner.
int16_t Lok_Partner(int16_t LokNr)
{
    const auto& g = G();
    if (LokNr < 0 || LokNr > g.MaxLok || LokNr > g.Lok_Tab.ubound())
        return -1;
    const int16_t kopplung = g.Lok_Tab(LokNr).DoppelLok;
    if (kopplung <= DoppelLok_Keine)
        return -1;
    const int p = std::abs(kopplung);
    return p <= g.MaxLok && p <= g.Lok_Tab.ubound() ? static_cast<int16_t>(p) : int16_t{-1};
}

void Lok_Stufe_Zuruecksetzen(int16_t LokNr, int16_t Stufe)
{
    auto& g = G();
    if (LokNr < 0 || LokNr > g.MaxLok || LokNr > g.Lok_Tab.ubound())
        return;
    Lok_Satz& lok = g.Lok_Tab(LokNr);
    lok.Fahrstufe = Stufe;
    // A copy, because fahrpultAnzeigen takes its argument by reference and could change it; the
    // recorded step must stay as given.
    int16_t stufe = Stufe;
    if (fahren::amFahrpult(LokNr))
        fahren::fahrpultAnzeigen(stufe);
    else
        fahren::lokleisteStand(LokNr, stufe, lok.Fahrtrichtung);
}

} // namespace kvl
