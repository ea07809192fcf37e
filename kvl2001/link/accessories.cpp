#include "kvl2001/link/accessories.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_switch_answer.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/waits.h"
#include "platform/file_number_text.h"
#include "platform/input_waits.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace kvl {

namespace {

// One switching's own state: a switching started from an event while a
// single magnet is held gets its own, so both coils go off.
struct Schaltung {
    float Schaltzeit = 0.0f;
    float Start = 0.0f;
    int16_t MagGruppe = 0;
    int16_t MagBits = 0;
    std::array<int16_t, 11> DimaxMagBuf {};
};

void globaleSetzen(const Schaltung& s)
{
    Link_Daten& l = L();
    l.Magn_Schaltzeit = s.Schaltzeit;
    l.Magn_Start = s.Start;
    l.Lenz_MagGruppe = s.MagGruppe;
    l.Lenz_MagBits = s.MagBits;
    l.Dimax_MagBuf = s.DimaxMagBuf;
}

Schaltung globaleLesen()
{
    const Link_Daten& l = L();
    return Schaltung{l.Magn_Schaltzeit, l.Magn_Start, l.Lenz_MagGruppe, l.Lenz_MagBits, l.Dimax_MagBuf};
}

int16_t schaltdauer(int n)
{
    const auto& g = G();
    if (n < 0 || n > g.Mag_Tab.ubound())
        return 0;
    return g.Mag_Tab(n).Schaltdauer;
}

bool einzelMagnet(int n)
{
    const auto& g = G();
    return n >= 0 && n <= g.Mag_Tab.ubound() && g.Mag_Tab(n).Art == 5;
}

float pause()
{
    return G().Magn_Pause / 18.0f;
}

// Waits without events until the timer reaches Start + Dauer. The bound
// allows for the rounding of a single-precision time of day (a step of up to
// 1/128 s late in the day), so a due time rounded up is still waited for.
// An XpressNet switching reads the answers that arrive meanwhile.
void haltenBis(float start, float dauer, Lenz_Stellantwort_Leser* leser)
{
    if (!leser) {
        Warten_Bis(start + dauer, dauer + 0.01f);
        return;
    }
    // In steps of 5 ms; the last one ends where the single wait would.
    for (;;) {
        leser->lesen();
        if (Zeit_Erreicht(start + dauer) || Zeit_Vergangen(start) > dauer + 0.01f)
            break;
        const bool letzter = dauer - Zeit_Vergangen(start) <= 0.005f;
        Warten_Bis(letzter ? start + dauer : vb::Timer() + 0.005f, dauer + 0.01f);
    }
    leser->lesen();
}

void abschalten(int16_t n, Schaltung& s, Lenz_Stellantwort_Leser* leser = nullptr)
{
    auto& g = G();
    Link_Daten& l = L();
    if (!(s.Schaltzeit > 0.0f && s.Schaltzeit <= 5.0f))
        s.Schaltzeit = g.Schaltzeit_Std / 1000.0f;
    s.Start = vb::Timer();
    for (;;) {
        haltenBis(s.Start, s.Schaltzeit, leser);
        l.Befehl_Zeit = s.Start + s.Schaltzeit + pause();
        if (!(einzelMagnet(n) && l.Maus_Gedrueckt == -1))
            break;
        s.Start = l.Befehl_Zeit;
        if (leser) {
            // Events run now: what was read goes back to the receiver first,
            // in its order, and an answer still owed is the receiver's to match.
            leser->zurueckgeben();
            leser = nullptr;
        }
        vb::letEventsRun();
    }
    // The answers read go back before the switch-off goes out: its sender
    // must see them waiting, or it would take their frames for unanswered.
    if (leser)
        leser->zurueckgeben();
    switch (Familie_Aktuell()) {
    case Familie::M6050: l.Befehl_Out = Chr(32); break;
    case Familie::XpressNet:
        g.Lenz_Buf(0) = 0x52;
        g.Lenz_Buf(1) = s.MagGruppe;
        g.Lenz_Buf(2) = static_cast<int16_t>(0x80 + s.MagBits);
        break;
    case Familie::Dimax:
        for (int i = 0; i <= 2; ++i)
            g.Dimax_Buf(i) = s.DimaxMagBuf[i];
        g.Dimax_Buf(2) = static_cast<int16_t>(g.Dimax_Buf(2) & 0xFD);
        break;
    default: break;
    }
    Befehl_senden();
    l.Befehl_Zeit = s.Start + s.Schaltzeit + pause();
}

enum class Gestellt { Nichts, Fertig, Wiederholen };

// Steps 2 to 6 of a switching: spacing, set frame, hold, switch-off.
// Wiederholen: the XpressNet station refused the set frame and a resend is
// left; the whole switching goes out again.
Gestellt einmalStellen(int16_t& MagAdr, int16_t c, Familie fam)
{
    auto& g = G();
    Link_Daten& l = L();
    const int16_t n = MagAdr;
    Schaltung s;
    s.Schaltzeit = schaltdauer(n) / 1000.0f;
    l.Magn_Schaltzeit = s.Schaltzeit;
    // Spacing to the previous command: 0.0555 s after Befehl_Zeit.
    Warten_Bis(l.Befehl_Zeit + 0.0555f, Laengster_Abstand);
    l.Befehl_Zeit = vb::Timer();
    switch (fam) {
    case Familie::M6050:
        if (n > 256 || n < 0)
            return Gestellt::Nichts;
        l.Befehl_Out = Chr(c) + Chr(n == 256 ? 0 : n);
        break;
    case Familie::P50X:
        l.Befehl_Out = Chr(n & 0xFF) + Chr(n / 256 + 0x40 + (c == 33 ? 0x80 : 0));
        break;
    case Familie::XpressNet:
        g.Lenz_Buf(0) = 0x52;
        // Before the station told its version nothing is sent: the frame
        // would carry the data bytes of an older command.
        if (l.Lenz_Version < 1 || l.Lenz_Version > 3)
            return Gestellt::Nichts;
        if (l.Lenz_Version <= 2 && n > 256)
            return Gestellt::Nichts;
        s.MagGruppe = static_cast<int16_t>((n - 1) / 4);
        s.MagBits = static_cast<int16_t>(((n - 1) % 4) * 2 + c);
        g.Lenz_Buf(1) = s.MagGruppe;
        g.Lenz_Buf(2) = static_cast<int16_t>(0x88 + s.MagBits);
        break;
    case Familie::Dimax:
        if (n > g.MaxMag)
            return Gestellt::Nichts;
        for (int i = 0; i <= 10; ++i)
            g.Dimax_Buf(i) = 0;
        g.Dimax_Buf(0) = 0x4A;
        g.Dimax_Buf(1) = static_cast<int16_t>(n / 64);
        g.Dimax_Buf(2) = static_cast<int16_t>(((n % 64) * 4) | 0x02 | c);
        for (int i = 0; i <= 3; ++i)
            s.DimaxMagBuf[i] = g.Dimax_Buf(i);
        break;
    case Familie::Keine: return Gestellt::Nichts;
    }
    globaleSetzen(s);
    if (fam == Familie::P50X) {
        // Turnout commands pass the queue: an xGo queued in the wait (the
        // GO of an emergency off there) waits for the switch-off.
        struct Schaltung_Offen {
            uint32_t nr = IB_Schaltung_Beginn();
            bool offen = true;
            ~Schaltung_Offen()
            {
                if (offen)
                    IB_Schaltung_Ende(nr, false);
            }
        } schaltung;
        IB_Befehl_Ablegen(Chr(0x90) + l.Befehl_Out, 0);
        const QString kopie = l.Befehl_Out;
        Warten_Ereignisse(schaltdauer(n) / 1000.0f - 0.05f);
        l.Befehl_Out = kopie.mid(2, 1) + Chr(AscAt(kopie, kopie.size() - 1) & 0xBF);
        IB_Befehl_Ablegen(Chr(0x90) + l.Befehl_Out, 0);
        schaltung.offen = false;
        IB_Schaltung_Ende(schaltung.nr, true);
        return Gestellt::Fertig;
    }
    if (fam != Familie::XpressNet) {
        Befehl_senden();
        abschalten(MagAdr, s);
        globaleSetzen(s);
        return Gestellt::Fertig;
    }
    // The station's answer to the set frame is read during the hold; the
    // reader gives back everything else before the switch-off.
    const uint32_t vorher = l.Lenz_Offen_Nr;
    Befehl_senden();
    Lenz_Stellantwort_Leser leser(vorher);
    abschalten(MagAdr, s, &leser);
    globaleSetzen(s);
    if (leser.ergebnis() == Stellantwort::Abgewiesen) {
        ++LE().Lenz_Sendezaehler;
        return Gestellt::Wiederholen;
    }
    return Gestellt::Fertig;
}

} // namespace

void Magn_Stellen(int16_t& MagAdr, int16_t& Ausgang)
{
    auto& g = G();
    Link_Daten& l = L();
    const int16_t n = MagAdr;
    const int16_t c = Ausgang;
    if (n >= g.VirtMag_Von && n <= g.VirtMag_Bis)
        return;
    const Familie fam = Familie_Aktuell();
    Gestellt gestellt = Gestellt::Wiederholen;
    while (gestellt == Gestellt::Wiederholen)
        gestellt = einmalStellen(MagAdr, c, fam);
    if (gestellt == Gestellt::Nichts)
        return;
    g.Lenz_SchaltMag = fam == Familie::XpressNet ? n : static_cast<int16_t>(-1);
    if (g.Betriebs_Flags[1] == -1) {
        Fehler_Melden(26027, l.Com_Ereignis, 0, g.ComName + QStringLiteral("(CTS)"), g.Antwort);
    } else if (g.Kurzschluss_Zahl > 0) {
        Fehler_Melden(26025, l.Com_Ereignis, 0, vb::Str(n) + QStringLiteral(",") + vb::Str(c), g.Antwort);
    }
}

void Magn_Abschalten(int16_t& MagAdr)
{
    Schaltung s = globaleLesen();
    abschalten(MagAdr, s);
    globaleSetzen(s);
}

} // namespace kvl
