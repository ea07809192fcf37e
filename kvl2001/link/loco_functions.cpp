/*
 * Switches a loco function by changing one bit in the loco's stored group of four and sending the
 * station the whole group, except over DIMAX, which is sent the function's own number. funktion
 * checks the numbers, works out the new bits, updates the panel and then branches by station
 * family. The group words in the loco table are the base for the next switch, so a branch stores
 * the new bits once its own checks have passed. Lok_Funktion wraps all this and runs it again when
 * the user answers an error with Retry.
 */
#include "kvl2001/link/loco_functions.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/loco_drive_internal.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/waits.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

#include <cstdlib>

namespace kvl {

namespace {

// Returns a reference into the loco record, so assigning to it changes the table. Numbers above 12
// all land in the last group; callers must keep m at 16 or below.
int16_t& gruppenWort(Lok_Satz& lok, int m)
{
    if (m <= 4)
        return lok.Fkt1_4;
    if (m <= 8)
        return lok.Fkt5_8;
    if (m <= 12)
        return lok.Fkt9_12;
    return lok.Fkt13_16;
}

// m must be at least 1, or the shift count turns negative. Function 6 is the second of its group,
// bit value 2: switching it on turns 5 into 7, switching it off turns 7 back into 5.
int16_t neueBits(int16_t wort, int m, bool ein)
{
    const int bit = 1 << ((m - 1) % 4);
    return static_cast<int16_t>(ein ? (wort | bit) : (wort & (15 - bit)));
}

void panel(int lokNr, int16_t fktNr, int m)
{
    auto& g = G();
    FrmAbl& a = frmAbl();
    if (!a.picSonderf.visible() || Val(a.txtFAdr.text()) != static_cast<double>(lokNr))
        return;
    const bool ein = fktNr > 0;
    a.sevfraAusl[m].setBackColor(ein ? 0xFFFFu : 0xD8E9ECu);
    a.picAusl[m].setTag(ein ? QStringLiteral("1") : QStringLiteral("0"));
    L().Fkt_Zuletzt = fktNr;
    a.lblAusl.setForeColor(g.Farbpalette(ein ? 2 : 12).Farbe);
}

// XpressNet: the loco information is asked while the station has not told
// the step mode, at most as long as Com_Timeout allows.
bool lenzModusHolen(int lokNr)
{
    auto& g = G();
    const float start = vb::Timer();
    const float grenze = g.Com_Timeout / 1000.0f;
    // The table is read anew each round because the answer is filed while events run in the wait.
    // On a time-out the caller sends no function frame.
    while (g.Lok_Tab(lokNr).StufenCodeZentrale == -1) {
        if (Zeit_Vergangen(start) > grenze) {
            Antwort_Fehlt(0);
            return false;
        }
        g.Lenz_LokAnfrage = static_cast<int16_t>(lokNr);
        Lenz_Lokinfo(static_cast<int16_t>(lokNr));
        L().Antwort_Status = -1;
        Warten(0.0555f);
        if (L().Lenz_Version >= 1 && L().Lenz_Version <= 3)
            Lenz_Out();
        Warten_Ereignisse(0.111f);
    }
    return true;
}

void funktion(int16_t lokNr, int16_t fktNr)
{
    auto& g = G();
    Link_Daten& l = L();
    if (lokNr < 0 || lokNr > g.MaxLok || lokNr > g.Lok_Tab.ubound())
        return;
    l.Fkt_LokNr = lokNr;
    Lok_Satz& lok = g.Lok_Tab(lokNr);
    const int m = std::abs(fktNr);
    if (m > lok.AnzFkt)
        return;
    int16_t bits = 0;
    int p50xByte = 0;
    // Serial triggering has a single bit: -1 clears it, the other numbers let through set it. The
    // panel and the group calculation are passed over.
    if (lok.SeriellFkt == -1) {
        if (fktNr > 1)
            return;
        bits = static_cast<int16_t>(fktNr == -1 ? 0 : 1);
    } else {
        if (m < 1 || m > 16)
            return;
        bits = neueBits(gruppenWort(lok, m), m, fktNr > 0);
        // P50X takes eight functions in one byte, F5 to F8 in the upper half, so the other group
        // must go along unchanged. With F1 and F2 on (3), switching on F6 alone in its group gives
        // 2 * 16 + 3 = 35.
        if (m <= 4)
            p50xByte = lok.Fkt5_8 * 16 + bits;
        else if (m <= 8)
            p50xByte = bits * 16 + lok.Fkt1_4;
        panel(lokNr, fktNr, m);
    }
    // Without a port the panel has already changed, but the group word in the table has not.
    if (g.ComPortNr == 0)
        return;
    switch (Familie_Aktuell()) {
    case Familie::M6050: {
        if (m > 4)
            return;
        if (lokNr < 1 || lokNr > 80) {
            Fehler_Melden(26028, 28, 0, g.FehlerTexte(28) + QString::number(lokNr), g.Antwort);
            return;
        }
        // F2 switched on beside F1 gives bits 3, so the first byte is 67; the loco number follows.
        l.Befehl_Out = Chr(64 + bits) + Chr(lokNr);
        lok.Fkt1_4 = bits;
        Mae_Out();
        Warten(0.167f);
        int16_t nachsenden = 0;
        int16_t bremsen = 0;
        Lok_Fahren(lokNr, lok.Fahrstufe, lok.Fahrtrichtung, lok.Licht, nachsenden, bremsen);
        return;
    }
    case Familie::P50X:
        if (m > 8)
            return;
        fahren::eingangLeeren(0.1f);
        if (m > 4)
            lok.Fkt5_8 = bits;
        else
            lok.Fkt1_4 = bits;
        // The loco number is split into low and high byte: 300 becomes 44 and 1.
        IB_Befehl_Ablegen(ByteText({0x88, lokNr & 255, lokNr / 256, p50xByte}), lokNr);
        return;
    case Familie::XpressNet: {
        if (!lenzModusHolen(lokNr))
            return;
        // The recorded speed is passed on unchanged, moved up by one since 1 is the emergency
        // stop. The frame built from it serves as the base; the bytes for the functions are
        // replaced below.
        const int16_t fs = static_cast<int16_t>(lok.Fahrstufe == 0 ? 0 : lok.Fahrstufe + 1);
        l.Licht_Wert = lok.Licht != 0 && lokNr != g.Lok0_Nr ? static_cast<int16_t>(l.Lenz_Version == 3 ? 16 : 32)
                                                             : l.Licht_Aus;
        Lenz_Fahrstufe(lokNr, fs, lok.Fahrtrichtung, lok.Licht);
        if (l.Lenz_Version == 1 || l.Lenz_Version == 2) {
            if (m > 4)
                return;
            // In these versions one frame carries speed and functions together, so the speed in
            // byte 2 goes out again with it.
            g.Lenz_Buf(3) = bits;
            lok.Fkt1_4 = bits;
            Lenz_Out();
            lok.Abfragen = 0;
            fahren::prLokTimer();
            return;
        }
        if (l.Lenz_Version != 3)
            return;
        if (m >= 1 && m <= 4) {
            g.Lenz_Buf(1) = 0x20;
            // The light shares this byte with F1 to F4 and would go out if it were left off: F1
            // and F2 with light are 3 + 16 = 19.
            g.Lenz_Buf(4) = static_cast<int16_t>(bits + (lok.Licht == -1 ? 0x10 : 0));
            lok.Fkt1_4 = bits;
        } else if (m >= 5) {
            g.Lenz_Buf(1) = static_cast<int16_t>(m <= 8 ? 0x21 : m <= 12 ? 0x22 : 0x23);
            g.Lenz_Buf(4) = bits;
            if (lok.SeriellFkt == 0)
                gruppenWort(lok, m) = bits;
        }
        Lenz_Out();
        Warten_Ereignisse(0.167f);
        lok.Abfragen = 0;
        fahren::prLokTimer();
        return;
    }
    case Familie::Dimax: {
        // Switching on adds 0x20 to the number: F5 on is 0x25, off 0x05. The group words are only
        // kept up to date for the table here.
        g.Dimax_Buf(3) = static_cast<int16_t>(fktNr < 0 ? m : (fktNr | 0x20));
        if (m >= 1 && m <= 16) {
            Lok_Satz& fl = g.Lok_Tab(l.Fkt_LokNr);
            gruppenWort(fl, m) = neueBits(gruppenWort(fl, m), m, fktNr > 0);
        }
        fahren::dimaxAdresse(lokNr);
        g.Dimax_Buf(0) = 0x62;
        Dimax_Out();
        return;
    }
    case Familie::Keine: return;
    }
}

} // namespace

void Lok_Funktion(int16_t& LokNr, int16_t& FktNr)
{
    // Run-time errors: Abort or any other answer leaves, Retry starts over,
    // Ignore ends here too (the operation has no later statement that could
    // go on without the failed one).
    for (;;) {
        try {
            funktion(LokNr, FktNr);
            return;
        } catch (const vb::VbError& e) {
            int16_t antwort = 0;
            Fehler_Box(QStringLiteral("Int/Ft/T"), 3, e, antwort);
            // 4 is the Retry answer. The repeat starts from the first check; setting or clearing
            // the same bit twice yields the same group word.
            if (antwort != 4)
                return;
        }
    }
}

} // namespace kvl
