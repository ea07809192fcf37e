/*
 * Asks the station for the state of the feedback contacts, for schedule control and contact
 * control alike. Both entry points run through abfrage, which checks port and track power,
 * prepares BufRM and picks the request by station type. A 6050 request is one command whose reply
 * comes in through Interf_Input; XpressNet is asked group by group while waits let the answers
 * arrive, and the finished image goes to the RM_Uebernehmen hook. Antwort_Status links request and
 * receiver: -1 means still open, above 0 means failed.
 */
#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/feedback.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"

#include <algorithm>

namespace kvl {

namespace {

enum class Variante { Fahrplan, Kontakt };

// Two bytes for each unit of MaxRM, 16 contacts, plus one spare byte: MaxRM 4 gives 9 bytes.
QByteArray leeresBild()
{
    return QByteArray(2 * G().MaxRM + 1, '\0');
}

void uebernehmen()
{
    if (auto& h = linkHooks().RM_Uebernehmen)
        h();
}

bool fehlerTraceAn()
{
    return G().TraceError == -1 && vb::files().isOpen(TraceErrorDateiNr);
}

void meldung(int16_t code, const QString& zusatz, const QString& traceText)
{
    auto& g = G();
    if (fehlerTraceAn())
        vb::file(TraceErrorDateiNr).print(vb::Timer(), traceText);
    int16_t antwort = 0;
    Fehler_Melden(code, L().Com_Ereignis, 0, g.ComName + zusatz, antwort);
}

void fehlerAusgang(Variante v)
{
    if (fehlerTraceAn())
        vb::file(TraceErrorDateiNr)
            .print(vb::Timer(),
                   v == Variante::Fahrplan ? QStringLiteral("RM-Fehler  26026 /E  FeCode=")
                                           : QStringLiteral("RM-Error  26026 /E  FeCode="),
                   L().Antwort_Status);
    int16_t antwort = 0;
    // The answer to the message is not used: the failed poll is not repeated here. Str puts a
    // blank before a positive number, so 5 bytes read "/E: 5".
    Fehler_Melden(26026, L().Com_Ereignis, 0, G().ComName + QStringLiteral("/E:") + vb::Str(L().Anz_Input), antwort);
}

// Contact control keeps the image: contacts that free themselves lose their
// bit before the poll, so only a module still reporting them keeps them.
void kontaktBildVorbereiten()
{
    auto& g = G();
    const int hoechster = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int k = 1; k <= hoechster; ++k) {
        const Kont_Satz& kont = g.Kont_Tab(k);
        // A SperrEnde of 86400, the seconds of a day, or more does not count as reached, so such a
        // contact is not freed by time.
        const bool freiZeit = kont.AutoFrei == -1 && kont.SperrEnde < 86400.0f && Zeit_Erreicht(kont.SperrEnde);
        if (kont.KontArt > 2 || freiZeit)
            kontaktBitSetzen(g.BufRM, k, false);
    }
}

void anfrage6050(Variante v)
{
    Link_Daten& l = L();
    vb::SerialControl& com = frmKVL().trfCom;
    // The reply to the last request is still owed. Contact control skips this round; schedule
    // control starts the interface again and then goes on with its request.
    if (l.RM_Erhalten == 0) {
        if (v == Variante::Kontakt)
            return;
        Interf_Start(G().Betriebs_Flags[0]);
    }
    if (Familie_Aktuell() == Familie::P50X) {
        if (v == Variante::Fahrplan)
            IB_Befehl_Ablegen(Chr(200), 0);
        return;
    }
    // Old bytes would add to the count of the new reply, and Mae_Input accepts a reply by its
    // exact length.
    com.setInBufferCount(0);
    // The command carries the number of units to report: MaxRM_real 3 sends 131.
    l.Befehl_Out = Chr(128 + G().MaxRM_real);
    Mae_Out();
    l.Antwort_Status = -1;
    l.RM_Erhalten = 0;
    Interf_Input();
    if (l.Antwort_Status > 0)
        fehlerAusgang(v);
}

void anfrageXpressNet(Variante v)
{
    auto& g = G();
    Link_Daten& l = L();
    // Schedule control reads by request only until contact control has completed a full read,
    // which sets this flag below.
    if (v == Variante::Fahrplan && l.Lenz_RM_Gelesen == -1)
        return;
    g.BufTr = leeresBild();
    const int gruppen = 2 * g.MaxRM;
    for (int m = 1; m <= gruppen; ++m) {
        bool belegt = false;
        // Group m covers contacts 8m-7 to 8m, so m = 3 covers 17 to 24 and is sent as address 2. A
        // group without a defined contact is not asked, which saves two requests.
        for (int k = 8 * m - 7; k <= 8 * m && !belegt; ++k)
            belegt = k <= highestContact() && k <= g.Kont_Tab.ubound() && g.Kont_Tab(k).Art != 0;
        if (!belegt)
            continue;
        // An XpressNet answer carries four contacts, so each group takes two requests, 0x80 for
        // the lower half and 0x81 for the upper.
        for (int h = 0; h <= 1; ++h) {
            g.Lenz_Buf(0) = 0x42;
            g.Lenz_Buf(1) = static_cast<int16_t>(m - 1);
            g.Lenz_Buf(2) = static_cast<int16_t>(0x80 + h);
            // Set before sending, so an answer that arrives during Lenz_Out is not overwritten.
            l.Antwort_Status = -1;
            Lenz_Out();
            // Waits at most 6 times 0.05 s for each half. A half still unanswered then is passed
            // over without an error, while a reported failure ends the whole poll and leaves
            // BufTrn untouched.
            for (int i = 0; i < 6 && l.Antwort_Status == -1; ++i)
                Warten_Ereignisse(0.05f);
            if (l.Antwort_Status > 0) {
                fehlerAusgang(v);
                return;
            }
        }
    }
    // Matters when no group held a contact: the loop sent nothing, and the status is still the one
    // from before this call.
    if (l.Antwort_Status > 0) {
        fehlerAusgang(v);
        return;
    }
    if (v == Variante::Kontakt)
        l.Lenz_RM_Gelesen = -1;
    g.BufRMa = g.BufRM;
    g.BufTra = g.BufTrn;
    g.BufTrn = g.BufTr;
    // An unchanged reading is handed over as well as long as BufAusw differs from it.
    if (g.BufTrn != g.BufTra || g.BufAusw != g.BufTrn)
        uebernehmen();
}

void abfrage(Variante v)
{
    auto& g = G();
    Link_Daten& l = L();
    // An inactive schedule does not poll, except at version 2 with a poll interval of 0.
    if (v == Variante::Fahrplan && g.Fpl_Aktiv == 0 && !(g.RMAbfr == 0 && l.Lenz_Version == 2))
        return;
    // Without a port the engine still gets a reading, with all contacts free.
    if (g.ComPortNr == 0) {
        g.BufTrn = leeresBild();
        l.Antwort_Status = 0;
        uebernehmen();
        return;
    }
    FrmKVL& f = frmKVL();
    if (!f.picNothalt.enabled())
        return;
    if (!f.trfCom.portOpen()) {
        meldung(26026, QStringLiteral("(O)"), QStringLiteral(" RM  26026 (O)"));
        return;
    }
    // Schedule control starts each poll from an empty image; contact control keeps the old one
    // apart from the contacts that free themselves.
    if (v == Variante::Fahrplan) {
        g.BufRM = leeresBild();
        g.BufRMa = g.BufRM;
    } else {
        kontaktBildVorbereiten();
        g.BufRMa = g.BufRM;
    }
    if (g.Betriebs_Flags[1] == -1) {
        meldung(26027, QStringLiteral("(CTS)"), QStringLiteral(" RM  26027 (CTS)"));
        return;
    }
    switch (g.DigSysNr) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6: anfrage6050(v); break;
    case 3:
    case 7:
    case 8:
    case 9:
    case 10: anfrageXpressNet(v); break;
    case 11:
        // No request is sent for type 11: schedule control only takes in what has arrived, and
        // contact control does nothing here.
        if (v == Variante::Fahrplan) {
            l.Antwort_Status = -1;
            Interf_Input();
            if (l.Antwort_Status > 0)
                fehlerAusgang(v);
        }
        break;
    default: break;
    }
}

} // namespace

void RM_Abfragen()
{
    if (G().Fpl_Betrieb != 0)
        RM_Abfrage1();
    else
        RM_Abfrage2();
}

void RM_Abfrage1()
{
    abfrage(Variante::Fahrplan);
}

void RM_Abfrage2()
{
    abfrage(Variante::Kontakt);
}

} // namespace kvl
