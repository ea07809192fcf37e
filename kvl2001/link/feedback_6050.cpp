/*
 * Receives the 6050 feedback reply and turns it into the reading the engine works with. Mae_Input
 * disarms the receive event and trmTimer1, lets antwortPruefen judge the waiting bytes by their
 * number, and arms both again at the end. A reply of the right length goes to annehmen, which
 * moves the image buffers in G() on by one and calls the RM_Uebernehmen hook if the reading
 * changed; a wrong length ends in laengenFehler. The poll reads the outcome from Antwort_Status
 * and RM_Erhalten in L().
 */
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/feedback.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "platform/file_table.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

namespace kvl {

namespace {

int volleLaenge()
{
    return 2 * G().MaxRM_real;
}

// The trace of a reply: its length and, for a complete one, its bytes in
// columns of four; for the Intellibox surplus every byte of the buffer.
void traceZeile(const QByteArray& bytes, bool alleBytes)
{
    if (G().TraceInOut != -1 || !vb::files().isOpen(TraceInOutDateiNr))
        return;
    vb::FileChannel& f = vb::file(TraceInOutDateiNr);
    // The length comes from Anz_Input, not from bytes, so the caller must set it first; an empty
    // array then traces the length alone.
    const int16_t anzahl = L().Anz_Input;
    f.printPart(QStringLiteral("Mä-In:"), vb::Tab{8}, vb::Timer(), vb::Tab{20},
                QStringLiteral("LenIn:") + QString::number(anzahl));
    if (alleBytes) {
        f.printPart(vb::Tab{30});
        for (const char b : bytes)
            f.printPart(QString::number(static_cast<uint8_t>(b)) + QStringLiteral(" "));
        f.print(QStringLiteral(" "));
        return;
    }
    if (anzahl != volleLaenge()) {
        f.print();
        f.print(QStringLiteral(" "));
        return;
    }
    int spalte = 30;
    for (const char b : bytes) {
        // Columns 30 to 70 in steps of 4 hold eleven values; the twelfth starts a new line.
        if (spalte > 70) {
            f.print(QStringLiteral(" "));
            spalte = 30;
        }
        f.printPart(vb::Tab{spalte}, QString::number(static_cast<uint8_t>(b)));
        spalte += 4;
    }
    f.print(QStringLiteral(" "));
}

void annehmen()
{
    auto& g = G();
    // Each buffer is saved before it is overwritten: BufTrn has to reach BufTra before the new
    // BufTr replaces it, or the comparison below would find no change.
    g.BufRMa = g.BufRM;
    g.BufTra = g.BufTrn;
    g.BufTrn = g.BufTr;
    // Pads the reply to the size of the full image, 2 * MaxRM + 1. With MaxRM 5 and MaxRM_real 3,
    // the 6 bytes read get 5 zeros and make 11.
    const int null = g.MaxRM > g.MaxRM_real ? (g.MaxRM - g.MaxRM_real) * 2 + 1 : 1;
    g.BufTrn.append(QByteArray(null, '\0'));
    L().RM_Erhalten = -1;
    if (g.BufTrn != g.BufTra)
        if (auto& h = linkHooks().RM_Uebernehmen)
            h();
}

void laengenFehler()
{
    // A value above 0 is what the poll takes as a failed request.
    L().Antwort_Status = 7;
    int16_t antwort = 0;
    Fehler_Melden(26026, L().Com_Ereignis, 0, G().ComName + QStringLiteral("(LEN)"), antwort);
    frmKVL().trfCom.setInBufferCount(0);
}

// Steps 3 to 8; the caller restores the threshold and timers afterwards.
void antwortPruefen()
{
    auto& g = G();
    Link_Daten& l = L();
    FrmKVL& f = frmKVL();
    vb::SerialControl& com = f.trfCom;
    const uint32_t fehlerFarbe = g.Farb_Tab(0, 4);
    // The error colour marks a message as an error report; text in another colour is left
    // standing.
    if (f.slbAblaufMeldung.foreColor() == fehlerFarbe) {
        f.slbAblaufMeldung.setCaption(QString());
        f.slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 1));
    }
    l.Anz_Input = static_cast<int16_t>(com.inBufferCount());
    if (l.Mae_Bereit == 0) {
        // What came before the station was known to answer is dropped.
        l.Mae_Bereit = -1;
        traceZeile({}, false);
        // Lets the next poll send its request: with 0 here, contact control would skip it and
        // schedule control would start the interface anew.
        l.RM_Erhalten = -1;
        com.setInBufferCount(0);
        return;
    }
    // Nothing waiting is no length error; the status and RM_Erhalten stay as the request left
    // them.
    if (l.Anz_Input == 0)
        return;
    const int voll = volleLaenge();
    auto lesen = [&](int n) {
        com.setInputLen(n);
        const QByteArray b = com.input();
        com.setInputLen(0);
        return b;
    };
    if (l.Anz_Input == voll) {
        g.BufTr = lesen(voll);
        l.Antwort_Status = 0;
        traceZeile(g.BufTr, false);
        annehmen();
        return;
    }
    if (l.Anz_Input < voll) {
        traceZeile({}, false);
        // Late bytes: no receive event is armed meanwhile, so the reply
        // cannot be taken twice; a reply completed in time is read here.
        Warten_Ereignisse(g.Magn_Pause / 18.0f);
        // Only the exact length counts after the wait (half a second for a Magn_Pause of 9). A
        // count that has grown past it is an error too, even for type 5.
        l.Anz_Input = static_cast<int16_t>(com.inBufferCount());
        if (l.Anz_Input == voll) {
            g.BufTr = lesen(voll);
            l.Antwort_Status = 0;
            traceZeile(g.BufTr, false);
            annehmen();
            return;
        }
        traceZeile({}, false);
        laengenFehler();
        return;
    }
    f.slbAblaufMeldung.setForeColor(fehlerFarbe);
    if (g.DigSysNr == 5) {
        // The Intellibox sends more than asked: the reading is its first
        // part, the rest is dropped with it.
        const QByteArray alles = lesen(l.Anz_Input);
        traceZeile(alles, true);
        g.BufTr = alles.left(voll);
        l.Antwort_Status = 0;
        annehmen();
        return;
    }
    laengenFehler();
    traceZeile({}, false);
}

} // namespace

void Mae_Input()
{
    auto& g = G();
    if (g.ComPortNr == 0 || g.DigSysNr == 3 || g.DigSysNr >= 7)
        return;
    FrmKVL& f = frmKVL();
    // 0 switches the receive event off. Without that, the event-running wait in antwortPruefen
    // could enter this function again for the same reply.
    f.trfCom.setRThreshold(0);
    f.trmTimer1.setEnabled(false);
    for (;;) {
        try {
            antwortPruefen();
            break;
        } catch (const vb::VbError& e) {
            Port_Fehler_Melden(e, 2, g.Antwort);
            if (g.Antwort == 4)
                continue;
            try {
                // The port may be the very thing that failed, so an error here is swallowed; the
                // threshold and timers below must still be restored.
                f.trfCom.setInBufferCount(0);
            } catch (const vb::VbError&) {
            }
            break;
        }
    }
    f.trfCom.setRThreshold(volleLaenge());
    if (g.Fpl_Aktiv == -1 || g.Fpl_Betrieb == 0)
        f.trmRMZeit.setEnabled(true);
    f.trmTimer1.setEnabled(true);
}

} // namespace kvl
