// Run-time blocks of the accessory commands M and S, the home position A
// and the marker command D.

#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/engine/accessory_switching.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_hooks.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

#include <cstdlib>

namespace kvl {

namespace {

// A reservation locks the magnet only while AuchReserviert is not -1 as well.
bool gesperrt(const Mag_Satz& m) { return m.Reserviert == -1 && m.AuchReserviert != -1; }

// Handles M and S. With Modus 0 the number comes from the slot's Fpl_SetVar. Switching and
// coupling run as separate steps, so that Retry after a coupling error does not switch the first
// magnet again.
void magnet(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    const Texte& t = Txt();
    int16_t n = z.Modus != 0 ? z.Modus : g.Fpl_SetVar(l.Fpl_AktNr);
    if (g.Mag_Tab(n).Art == 0) {
        Fpl_Nicht_Vorhanden(n);
        return;
    }
    int16_t p = vb::CInt(z.Wert1);
    g.Mag_Tab(n).Stellung = p;
    const int16_t typ = g.Mag_Tab(n).Typ;
    // Only red (3) and green (2) name a part of a two-part single magnet.
    if (typ >= 36 && typ <= 39 && (p == 2 || p == 3)) {
        int16_t gefunden = 0;
        Magn_Teil_Laden(n, p, gefunden);
        if (gefunden == -1)
            g.Mag_Tab(n).Stellung = p;
    }
    const QString gesperrtText = QStringLiteral(" (") + t.kein_Schalten_res + QStringLiteral(")");
    const Mag_Satz& m = g.Mag_Tab(n);
    if (gesperrt(m)) {
        l.Fpl_AnzText += gesperrtText;
        Fpl_Zeigen();
        return;
    }
    // The counter text is worked out before the switching: position 3 counts down, any other up.
    // With Zaehlerstand 4, ZaehlerMin 3 and ZaehlerStart 10, position 3 gives " (3 -> 10)".
    if (m.Art == 27) {
        const long long v = m.Zaehlerstand;
        if (p == 3) {
            l.Fpl_AnzText += QStringLiteral(" (") + CStr(v - 1);
            l.Fpl_AnzText += v - 1 <= m.ZaehlerMin
                                 ? QStringLiteral(" -> ") + CStr(static_cast<long long>(m.ZaehlerStart)) + QStringLiteral(")")
                                 : QStringLiteral(")");
        } else {
            l.Fpl_AnzText += QStringLiteral(" (") + CStr(v + 1);
            l.Fpl_AnzText += v + 1 >= m.ZaehlerMax
                                 ? QStringLiteral(" -> ") + CStr(static_cast<long long>(m.ZaehlerStart)) + QStringLiteral(")")
                                 : QStringLiteral(")");
        }
    }
    Fpl_Schritt([&] {
        if (n >= g.VirtMag_Von && n <= g.VirtMag_Bis) {
            Magn_Schalten(n, p);
        } else {
            // Read inside the step, so a Retry files the job with a fresh time.
            float jetzt = vb::Timer();
            int16_t zaehlen = vb::True;
            Schaltauftrag_Neu(jetzt, n, p, zaehlen);
        }
    });
    // KoppelMag can be negative, and its amount is the partner's number; 0 means no partner. A
    // locked partner only adds the note, as the step for the magnet itself has been done by now.
    const int16_t k = static_cast<int16_t>(std::abs(g.Mag_Tab(n).KoppelMag));
    if (k > 0 && k <= g.Mag_Tab.ubound() && gesperrt(g.Mag_Tab(k))) {
        l.Fpl_AnzText += gesperrtText;
    } else if (k > 0) {
        Fpl_Schritt([&] {
            int16_t zaehlen = vb::True;
            Magn_Kopplung(n, p, zaehlen);
        });
    }
    Fpl_Zeigen();
}

void grundstellung(const FplZeile_Satz& z)
{
    // The line is shown and window events run before the hook is called; without a hook the
    // command ends there.
    Fpl_Zeigen(FplAnzeige::Erzwungen);
    Fpl_Ereignisse();
    if (const auto& schalten = scheduleHooks().Grundstellung_Schalten) {
        Fpl_Schritt([&] {
            QString modus = QStringLiteral("F");
            int16_t teil = z.Modus;
            schalten(modus, teil);
        });
    }
}

void marker(const FplZeile_Satz& z)
{
    Glob& g = G();
    FplLauf& l = FL();
    // Both 0 and AnzMarker are valid numbers.
    if (z.Modus < 0 || z.Modus > g.AnzMarker) {
        Fpl_Nicht_Vorhanden(z.Modus, false);
        return;
    }
    // The old value is read before the assignment and the new one after it, so the text shows the
    // stored, converted number, such as " (3==>7)".
    l.Fpl_AnzText += QStringLiteral(" (") + CStr(g.Marker_Tab(z.Modus)) + QStringLiteral("==>");
    g.Marker_Tab(z.Modus) = vb::CInt(z.Wert1);
    l.Fpl_AnzText += CStr(g.Marker_Tab(z.Modus)) + QStringLiteral(")");
    Fpl_Zeigen();
}

} // namespace

void Fpl_Magnet_Ausfuehren(const FplZeile_Satz& z)
{
    switch (z.Befehl) {
    case 'A':
        grundstellung(z);
        return;
    case 'D':
        marker(z);
        return;
    default:
        magnet(z);
        return;
    }
}

} // namespace kvl
