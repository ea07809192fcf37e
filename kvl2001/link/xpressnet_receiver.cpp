/*
 * Each call of Lenz_Input reads at most one frame itself: it turns the receive threshold and
 * timers off, lets rahmen read and check the frame, and then runs the shared end. The frame lies
 * in Lenz_InBuf, with the header in slot 0, the data and check byte from slot 1 and the running
 * XOR in slot 16. A frame that checks out is first matched to the sent frame that owes it and then
 * goes to the handler of its header. An Abbruch thrown on the way empties the input, and the
 * closing steps still follow. A handler may call Lenz_Input again, as the buffer overflow does, so
 * the buffer's contents do not outlast a handler.
 */
#include "kvl2001/link/xpressnet_receiver.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_data.h"
#include "kvl2001/link/xpressnet_intern.h"
#include "kvl2001/link/xpressnet_owed_answers.h"
#include "kvl2001/link/xpressnet_switch_answer.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/input_waits.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>

namespace kvl {

using namespace lenz;

namespace {

// Column of data byte i: six to a line, from column 30.
int spalte(int i)
{
    // The count starts again at 1 after six bytes: byte 6 stands in column 22 + 48 = 70, byte 7 in
    // column 30 again.
    const int k = i <= 6 ? i : i <= 12 ? i - 6 : i - 12;
    return 22 + 8 * k;
}

enum class Weiter { Ja, Ende };

// LI-USB: every frame starts with FF FE or FF FD; anything else before it
// is dropped.
Weiter praefixSuchen(EinTrace& tr)
{
    for (;;) {
        int b = -1;
        // The count is tested before the read, so an empty port gives -1 and ends the search
        // instead of holding the call.
        Schritt([&] { b = com().inBufferCount() == 0 ? -1 : einByte(); });
        if (b < 0)
            return Weiter::Ende;
        if (b != 0xFF) {
            if (tr.an())
                tr.teil(QString::number(b) + QStringLiteral(" "));
            continue;
        }
        tr.teil(QStringLiteral("F"));
        Schritt([&] { b = com().inBufferCount() == 0 ? -1 : einByte(); });
        if (b < 0)
            return Weiter::Ende;
        if (b == 0xFE || b == 0xFD) {
            tr.teil(b == 0xFE ? QStringLiteral("E") : QStringLiteral("D"));
            return Weiter::Ja;
        }
        if (tr.an())
            tr.teil(QStringLiteral("#") + QString::number(b) + QStringLiteral(" "));
    }
}

void unbekannt(int kopf)
{
    Alarm(frmKVL().slbAblaufMeldung, Txt().Unbekannter_Empfangssbefehl + QStringLiteral(": ") + vb::Str(kopf));
}

// The order decides where headers overlap: the two headers kept in the link data are compared
// before C5, C6 and E3 to E6, so a value set there wins over those fixed groups. Feedback headers
// are even because their data comes in pairs of address and state: 42 holds one pair, 4E seven.
void verteilen(int kopf, const Lenz_Antwort& antwort)
{
    const Link_Daten& l = L();
    if (kopf == 0x01)
        LI_Meldung(antwort);
    else if (kopf == 0x61)
        Byte(1) >= 0x11 && Byte(1) <= 0x13 ? Programmier_Zustand() : Zentralen_Zustand(antwort);
    else if (kopf >= 0x42 && kopf <= 0x4E && kopf % 2 == 0)
        Rueckmeldungen();
    else if (kopf == 0x62)
        Version_62();
    else if (kopf == 0x63)
        Antwort_63();
    else if (kopf == 0x81)
        Nothalt_Meldung();
    else if (kopf == 0x83 || kopf == l.Lenz_LokInfo_Kopf)
        LokInfo_Erste();
    else if (kopf == 0xA3 || kopf == l.Lenz_LokBesetzt_Kopf)
        LokBesetzt_Erste();
    else if (kopf == 0xC5 || kopf == 0xC6)
        Doppeltraktion_Info();
    else if (kopf == 0xE3)
        Lok_E3();
    else if (kopf >= 0xE4 && kopf <= 0xE6)
        LokInfo_Dritte();
    else
        unbekannt(kopf);
}

// Steps 4 to 15 of a call: one frame read, checked and handed on.
void rahmen(EinTrace& tr)
{
    auto& g = G();
    Lenz_Empfang_Daten& d = LE();
    Link_Daten& l = L();
    bool genug = false;
    // Events run once before giving up, as the second byte may come in meanwhile.
    Schritt([&] {
        genug = com().inBufferCount() >= 2;
        if (!genug) {
            vb::letEventsRun();
            genug = com().inBufferCount() >= 2;
        }
    });
    if (!genug)
        return;
    // Only a positive status is cleared. The -1 that Lenz_Lokinfo sets for a pending request stays
    // until a handler changes it.
    if (l.Antwort_Status > 0)
        l.Antwort_Status = 0;
    Schritt([&] {
        vb::Control& m = frmKVL().slbAblaufMeldung;
        // While the track is reported off its words stand.
        if (Zeigt_Alarm(m) && g.Betriebs_Flags[1] != -1) {
            m.setCaption(QString());
            m.setForeColor(Normalfarbe());
        }
    });
    // The XOR must start from 0, or the previous frame's result would spoil this check.
    Schritt([&] { g.Lenz_InBuf(16) = 0; });
    tr.teil(QStringLiteral("Le-In:"));
    // The prefix is taken off before the header is read, so it enters neither the buffer nor the
    // XOR.
    if (g.DigSysNr == 10 && praefixSuchen(tr) == Weiter::Ende)
        return;
    int kopf = -1;
    Schritt([&] { kopf = einByte(); });
    if (kopf <= 0)
        return;
    Schritt([&] {
        g.Lenz_InBuf(0) = static_cast<int16_t>(kopf);
        g.Lenz_InBuf(16) = static_cast<int16_t>(g.Lenz_InBuf(16) ^ kopf);
    });
    if (tr.an())
        tr.teil(vb::Tab{8}, vb::Timer(), vb::Tab{20}, QStringLiteral("Cmd:") + QString::number(kopf));
    // The low half of the header counts the data bytes, without header and check byte: 61 has one,
    // E4 has four.
    const int n = kopf & 0x0F;
    d.Anz_Bytes = static_cast<int16_t>(n);
    // With 15 data bytes the check byte would land in slot 16, on top of the XOR it is compared
    // with.
    if (n == 0 || n == 15) {
        tr.zeile();
        tr.zeile(QStringLiteral(" false length"));
        return;
    }
    bool da = false;
    // More than n bytes must wait: n of data and the check byte. If they do not, up to five waits
    // of 0.05 s give the rest of the frame about a quarter of a second.
    Schritt([&] { da = com().inBufferCount() > n; });
    for (int w = 1; w <= 5 && !da; ++w) {
        Warten_Ereignisse(0.05f);
        Schritt([&] { da = com().inBufferCount() > n; });
    }
    if (!da) {
        tr.schliessen();
        Lenz_Eingang_Leeren();
        Fehlerpfad(7);
        return;
    }
    for (int i = 1; i <= n + 1; ++i) {
        int b = -1;
        Schritt([&] { b = einByte(); });
        if (b < 0) {
            // The count promised more than came: taken as bytes missing.
            tr.schliessen();
            Eingang_Leeren();
            Fehlerpfad(7);
            return;
        }
        // The check byte is stored in slot n + 1 but left out of the XOR, which covers the header
        // and the data only.
        Schritt([&] {
            g.Lenz_InBuf(i) = static_cast<int16_t>(b);
            if (i <= n)
                g.Lenz_InBuf(16) = static_cast<int16_t>(g.Lenz_InBuf(16) ^ b);
        });
        if (tr.an())
            tr.teil(vb::Tab{spalte(i)}, QString::number(i) + QStringLiteral(":") + QString::number(b));
    }
    if (tr.an())
        tr.zeile(vb::Tab{70}, QStringLiteral("16:") + QString::number(g.Lenz_InBuf(16)));
    int rest = 0;
    // Bytes left over belong to later frames. They are only noted in the trace and stay at the
    // port for another call.
    Schritt([&] { rest = com().inBufferCount(); });
    if (rest > 0)
        tr.zeile(vb::Tab{10}, QStringLiteral("In-BUF-Lae=") + QString::number(rest));
    // For 61 01 60 the XOR is 61 xor 01 = 60, equal to the check byte. A frame that fails here is
    // neither matched nor handed on.
    if (g.Lenz_InBuf(n + 1) != g.Lenz_InBuf(16)) {
        Fehlerpfad(6);
        return;
    }
    // Counts time-out messages in a row: one good frame of another kind sets the count back to 0.
    if (kopf == 0x01 && g.Lenz_InBuf(1) == 0x01)
        ++d.LI_Zeitfehler;
    else
        d.LI_Zeitfehler = 0;
    // The frame is matched to the frame that owes it; a refused set frame
    // repeats its switching, rather than resending whatever was sent last,
    // and a power-off report is told by the command it answers.
    Lenz_Antwort antwort;
    // When this returns true the handlers are skipped; otherwise they get the match it filled in.
    if (!Lenz_Antwort_Empfangen(kopf, antwort))
        verteilen(kopf, antwort);
    // Giving up comes after the match: done earlier, it could drop the very frame whose late
    // answer has just been read.
    Lenz_Antworten_Aufgeben();
}

} // namespace

void Lenz_Input()
{
    auto& g = G();
    if (g.ComPortNr == 0)
        return;
    EinTrace tr;
    try {
        Schritt([&] {
            FrmKVL& f = frmKVL();
            // The waits below let events run. With the threshold at 0 the port raises no receive
            // event that would start a second read inside this one.
            com().setRThreshold(0);
            f.trmTimer1.setEnabled(false);
            if (g.Fpl_Aktiv == -1)
                f.trmRMZeit.setEnabled(false);
        });
        rahmen(tr);
    } catch (const Abbruch&) {
        // After an abort the place within the frame is lost, so the remaining bytes are thrown
        // away.
        Eingang_Leeren();
    }
    tr.schliessen();
    // This stands behind the catch because the emptying there may throw a power report away too.
    Lenz_Strommeldung_Nachlesen();
    try {
        // The shared end has a try of its own, so it is reached after an aborted frame and its own
        // abort does not leave the call.
        Schritt(gemeinsamesEnde);
    } catch (const Abbruch&) {
    }
}

void Lenz_Strommeldung_Nachlesen()
{
    try {
        Strommeldung_Nachlesen();
    } catch (const Abbruch&) {
    }
}

void connectXpressNet()
{
    // Lenz_Lok_Holen also reads through this hook and skips its read while the hook is not set.
    linkHooks().Lenz_Input = Lenz_Input;
}

} // namespace kvl
