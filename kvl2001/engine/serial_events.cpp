/*
 * Takes each event of the serial control and sorts it by its code: received data, a change of the
 * CTS line, a CTS time-out or a port error. What happens then depends on the selected system
 * number, tested through three family predicates. Both CTS paths can end in one shared wait loop,
 * whose progress is kept in Kurzschluss_Zahl and CTS_Wartebeginn outside the function, so a later
 * event finds it there. Port errors are traced where tracing is on, and the buffer concerned is
 * emptied. VB errors are caught at the entry point and do not reach the control.
 */
#include "kvl2001/engine/serial_events.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "platform/file_channel.h"
#include "platform/file_table.h"
#include "platform/serial_codes.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

// How often the CTS wait looks at the line once it no longer lets events run.
constexpr double CtsBlick = 0.01;

// Systems 4 to 6 satisfy familie6050 as well, so code that treats them differently has to ask p50x
// first, as empfangen does.
bool p50x(const Glob& g) { return g.DigSysNr >= 4 && g.DigSysNr <= 6 && g.IB_Syntax == -1; }
bool familie6050(const Glob& g) { return g.DigSysNr == 1 || g.DigSysNr == 2 || (g.DigSysNr >= 4 && g.DigSysNr <= 6); }
bool xpressNet(const Glob& g) { return g.DigSysNr == 3 || (g.DigSysNr >= 7 && g.DigSysNr <= 10); }

// Both the switch and the open file are needed, since the trace lines are printed to the file
// number directly.
bool fehlerTrace() { return G().TraceError == -1 && vb::files().isOpen(TraceErrorDateiNr); }

// Character codes of the first and the last byte of the last command sent;
// 0 while nothing was sent.
int letzterBefehlErstes()
{
    const QString& b = L().Befehl_Out;
    return b.isEmpty() ? 0 : b.front().unicode();
}
int letzterBefehlLetztes()
{
    const QString& b = L().Befehl_Out;
    return b.isEmpty() ? 0 : b.back().unicode();
}

void fehlerZeile(const QString& text)
{
    if (!fehlerTrace())
        return;
    vb::file(TraceErrorDateiNr)
        .print(vb::Timer(), text, QStringLiteral("  LastOUT="), letzterBefehlErstes(), QStringLiteral(" INBuf="),
               frmKVL().trfCom.inBufferCount(), QStringLiteral("  ErrZae="), G().Kurzschluss_Zahl);
}

void ctsZeile()
{
    if (!fehlerTrace())
        return;
    vb::file(TraceErrorDateiNr)
        .print(vb::Timer(), QStringLiteral("  CTSTO + ErrZae<>1-4 !"), QStringLiteral("  LastOUTl="),
               letzterBefehlErstes(), QStringLiteral(" LastOUTr="), letzterBefehlLetztes(), QStringLiteral(" LOut="),
               static_cast<int>(L().Befehl_Out.size()), QStringLiteral(" INBuf="), frmKVL().trfCom.inBufferCount(),
               QStringLiteral("  ErrZae="), G().Kurzschluss_Zahl);
}

// An answer has come: the state is 0 unless a receiver left an error code
// for the requester.
void antwortGekommen()
{
    Link_Daten& l = L();
    if (l.Antwort_Status <= 0)
        l.Antwort_Status = 0;
}

// An event with an empty buffer is ignored. The expected answer is two bytes per module: with
// MaxRM_real at 3, any count but 6 is traced as a wrong length. The bytes are still handed on; the
// length only decides about the trace line.
void empfangen()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    const int wartend = f.trfCom.inBufferCount();
    if (wartend == 0)
        return;
    const bool falscheLaenge = wartend != 2 * g.MaxRM_real;
    if (g.DigSysNr == 1 || g.DigSysNr == 2) {
        if (falscheLaenge)
            fehlerZeile(QStringLiteral("  RECEIVE !"));
        Interf_Input();
        antwortGekommen();
    } else if (p50x(g)) {
        // A threshold of 0 stops further receive events, so IB_Input is not interrupted by one for
        // the bytes it is about to read.
        f.trfCom.setRThreshold(0);
        IB_Input();
    } else if (familie6050(g)) {
        // The bytes wait for the cycle, which reads a complete answer.
        if (falscheLaenge)
            fehlerZeile(QStringLiteral("  RECEIVE !"));
    } else if (xpressNet(g) || g.DigSysNr == 11) {
        Interf_Input();
        antwortGekommen();
    }
}

enum class Warteform { CtsWechsel, CtsZeitueberschreitung };

// Waits until CTS is back or the time limit is over. The first round, with Kurzschluss_Zahl at 0,
// lets events run; it then raises the count, and the later rounds only look at the line every 10
// ms with the feedback timer off. When the limit passes in those rounds, error 26027 is reported
// and Kurzschluss_Melden(-1) called.
void ctsWarten(Warteform form)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    Engine_Daten& e = E();
    // Com_Timeout is in milliseconds, the clock in seconds: 2500 gives 2.5.
    const float frist = g.Com_Timeout / 1000.0f;
    // With a count other than 0 the start time already kept goes on counting, so a repeated event
    // does not extend the limit.
    if (g.Kurzschluss_Zahl == 0)
        e.CTS_Wartebeginn = vb::Timer();
    for (;;) {
        if (g.Kurzschluss_Zahl == 0) {
            if (const auto& doEvents = drawingHooks().DoEvents)
                doEvents();
            const bool darfGehen =
                form == Warteform::CtsZeitueberschreitung || f.trfCom.rtsEnable() || f.trfCom.ctsHolding();
            // The events just let in may have used up the whole limit. The wait then ends without
            // a report, but after a CTS change only if RTS or CTS is on by now.
            if (darfGehen && Zeit_Vergangen(e.CTS_Wartebeginn) > frist)
                return;
            ++g.Kurzschluss_Zahl;
        } else {
            f.trmRMZeit.setEnabled(false);
            if (Zeit_Vergangen(e.CTS_Wartebeginn) > frist) {
                if (form == Warteform::CtsZeitueberschreitung || g.Betriebs_Flags[0] == -1)
                    ctsZeile();
                Fehler_Melden(26027, L().Com_Ereignis, 0, g.ComName + QStringLiteral("(CTS)"), g.Antwort);
                Kurzschluss_Melden(-1);
                return;
            }
        }
        if (f.trfCom.ctsHolding())
            break;
        if (g.Kurzschluss_Zahl != 0)
            vb::clock().sleep(CtsBlick);
    }
    // Reached only through the break above, that is with CTS back. The count returns to 0 so that
    // the next wait starts with a new time.
    g.Kurzschluss_Zahl = 0;
    if (form == Warteform::CtsWechsel) {
        if (g.Betriebs_Flags[1] == -1)
            g.Betriebs_Flags[1] = 0;
        return;
    }
    L().Com_Ereignis = 0;
    if (p50x(g))
        g.Antwort = static_cast<int16_t>(
            vb::MsgBox(QStringLiteral("Stop OnComm"), vb::vbExclamation | vb::vbSystemModal, QStringLiteral("Check")));
    else
        Mae_Out();
}

// With RTS or CTS on there is no waiting: the 6050 family just notes whether the line is there
// and, if not, since when. With both off, that family and system 11 do nothing, and the remaining
// systems wait for the line.
void ctsWechsel()
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    Engine_Daten& e = E();
    // A power command (an emergency off, its GO) held for CTS goes now.
    if (p50x(g) && f.trfCom.ctsHolding())
        IB_Leitung_Bereit();
    if (f.trfCom.rtsEnable() || f.trfCom.ctsHolding()) {
        if (!familie6050(g))
            return;
        if (f.trfCom.ctsHolding()) {
            e.CTS_Ok = -1;
            e.CTS_Verlustzeit = 0.0f;
            L().CTS_Zaehler = 0;
            // A short circuit reported earlier is taken back, and its message cleared, as soon as
            // CTS returns.
            if (g.Betriebs_Flags[1] == -1) {
                Kurzschluss_Melden(0);
                f.slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 1));
                f.slbAblaufMeldung.setCaption(QString());
            }
        } else {
            e.CTS_Ok = 0;
            e.CTS_Verlustzeit = vb::Timer();
        }
        return;
    }
    if (familie6050(g) || g.DigSysNr == 11 || f.trfCom.ctsHolding())
        return;
    ctsWarten(Warteform::CtsWechsel);
}

// No wait starts while Betriebs_Flags[1] is -1, nor for XpressNet while CVs are being read.
void ctsZeitueberschreitung()
{
    Glob& g = G();
    if (g.Betriebs_Flags[1] == -1)
        return;
    if (g.CV_Lesemodus == -1 && xpressNet(g))
        return;
    ctsWarten(Warteform::CtsZeitueberschreitung);
}

void eingangLeeren() { Eingang_Verwerfen(); }

void ereignis(int code)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    switch (code) {
    case vb::comEvReceive:
        empfangen();
        break;
    case vb::comEvCTS:
        ctsWechsel();
        break;
    case vb::comEventCTSTO:
        ctsZeitueberschreitung();
        break;
    case vb::comEventFrame:
        // On port 1 a framing error is passed over for these systems; in the other cases the input
        // is thrown away and the interface started again.
        if (g.ComPortNr == 1 && (xpressNet(g) || g.DigSysNr == 11))
            break;
        eingangLeeren();
        Interf_Start(g.Betriebs_Flags[0]);
        break;
    case vb::comEventOverrun:
        fehlerZeile(QStringLiteral("Port-Overrun!"));
        eingangLeeren();
        break;
    case vb::comEventRxOver:
        fehlerZeile(QStringLiteral("In-Buffer to small!"));
        eingangLeeren();
        break;
    case vb::comEventRxParity:
        f.slbAblaufMeldung.setCaption(g.Interface_Antworten(6));
        fehlerZeile(g.Interface_Antworten(6));
        eingangLeeren();
        break;
    case vb::comEventTxFull:
        if (fehlerTrace())
            vb::file(TraceErrorDateiNr)
                .print(vb::Timer(), QStringLiteral("Out-Buffer to small!"), QStringLiteral("  LastOUT="),
                       letzterBefehlErstes(), QStringLiteral(" OUTBuf="), f.trfCom.outBufferCount(),
                       QStringLiteral("  ErrZae="), g.Kurzschluss_Zahl);
        // Emptied after the trace line, which is to show how full the buffer was. The bytes not
        // yet sent are lost.
        f.trfCom.setOutBufferCount(0);
        break;
    default:
        break;
    }
}

} // namespace

void frmKVL_trfCom_OnComm()
{
    FrmKVL& f = frmKVL();
    const int code = f.trfCom.commEvent();
    // The control's error events have codes above 1000: a CTS time-out, 1002, is kept, while
    // received data, 2, stores 0.
    L().Com_Ereignis = static_cast<int16_t>(code > 1000 ? code : 0);
    try {
        ereignis(code);
    } catch (const vb::VbError& fehler) {
        Fehler_Melden(static_cast<int16_t>(fehler.number()), L().Com_Ereignis, 2, QStringLiteral("trfCom"),
                      G().Antwort);
        // Input and output left over from the failed event must not be mixed with the next
        // exchange.
        try {
            f.trfCom.setInBufferCount(0);
            f.trfCom.setOutBufferCount(0);
        } catch (const vb::VbError&) {
            // A closed port has no buffers to empty.
        }
    }
}

} // namespace kvl
