/*
 * Sends commands in the syntax of the station's family and reads answers of a fixed length.
 * Befehl_senden picks the sender by family; the senders frame the command, trace it and write it
 * to the serial control. Their steps run under senderSchritt, so a run-time error leads to the
 * user's choice between a retry and giving up. Befehl_Out in Link_Daten holds the command text and
 * Befehl_Alt the one saved at the start of a send. On the way in, Interf_Input hands over to the
 * family's parser, and Bytes_holen waits for a given number of bytes.
 */
#include "kvl2001/link/senders.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/feedback.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/xpressnet_owed_answers.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "platform/file_number_text.h"
#include "platform/file_table.h"
#include "platform/input_waits.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

#include <QCoreApplication>

namespace kvl {

namespace {

// Runs one step of a sender under its trap: Retry runs the step again (on a
// port whose device had gone, opened again first), any other answer
// discards what has not gone out and ends the send (false).
template <class Step>
bool senderSchritt(Step step)
{
    for (;;) {
        try {
            step();
            return true;
        } catch (const vb::VbError& e) {
            auto& g = G();
            Port_Fehler_Melden(e, 2, g.Antwort);
            if (g.Antwort == 4)
                continue;
            // Clearing the buffer can fail on the same broken port. That error is swallowed, so
            // the caller still gets its false.
            try {
                frmKVL().trfCom.setOutBufferCount(0);
            } catch (const vb::VbError&) {
            }
            return false;
        }
    }
}

void gemeinsamerStart()
{
    L().Com_Ereignis = 0;
    // Lenz_Out and Dimax_Out build Befehl_Out later, so for them this saves the previous frame.
    // For Mae_Out and IB_Out the caller has already filled Befehl_Out, and this is the command now
    // going out.
    G().Befehl_Alt = L().Befehl_Out;
}

void sendePause()
{
    // volatile keeps the compiler from removing the empty loop. Sende_Pause counts turns, not a
    // time, so the length of the pause depends on the machine.
    volatile int16_t zaehler = 0;
    for (int i = 1; i <= G().Sende_Pause; ++i)
        zaehler = static_cast<int16_t>(i);
    (void)zaehler;
}

bool traceAn()
{
    return G().TraceInOut == -1 && vb::files().isOpen(TraceInOutDateiNr);
}

vb::FileChannel& trace()
{
    return vb::file(TraceInOutDateiNr);
}

bool portOffen()
{
    return frmKVL().trfCom.portOpen();
}

// A code above 255 still passes if Bytes_Von finds a byte for it; a returned "?" marks one it
// cannot convert. A genuine "?" has code 63 and is never put to this test. The error raised is
// caught by senderSchritt around the call.
void schreiben(const QString& text)
{
    // A character that is no byte cannot go out: the write fails as a
    // conversion does, before anything reaches the port.
    for (int i = 0; i < text.size(); ++i)
        if (text[i].unicode() > 255 && Bytes_Von(text.mid(i, 1)) == QByteArray("?"))
            vb::raise(vb::errIllegalCall);
    frmKVL().trfCom.output(Bytes_Von(text));
}

} // namespace

void Befehl_senden()
{
    auto& g = G();
    if (g.ComPortNr == 0 || g.DigSysNr < 1 || g.DigSysNr > 11)
        return;
    switch (Familie_Aktuell()) {
    case Familie::M6050: Mae_Out(); break;
    case Familie::XpressNet: Lenz_Out(); break;
    case Familie::Dimax: Dimax_Out(); break;
    case Familie::P50X:
        Trace_InOut(QStringLiteral("O"), QStringLiteral("false Call for IB: ") + L().Befehl_Out, -1);
        g.Antwort = static_cast<int16_t>(vb::MsgBox(
            QStringLiteral("false Call for IB ") + QString::number(Asc(L().Befehl_Out)),
            vb::vbExclamation | vb::vbSystemModal, QStringLiteral("IB-Stop")));
        break;
    case Familie::Keine: break;
    }
}

void Mae_Out()
{
    if (Familie_Aktuell() == Familie::XpressNet || Familie_Aktuell() == Familie::Dimax)
        return;
    Link_Daten& l = L();
    // Must be read before gemeinsamerStart, which overwrites Befehl_Alt with the present command;
    // the spacing below needs the one before it.
    const QString vorher = G().Befehl_Alt;
    gemeinsamerStart();
    const QString& befehl = l.Befehl_Out;
    // The result is left unused: giving up on the trace line does not keep the command from being
    // sent.
    senderSchritt([&] {
        if (!traceAn())
            return;
        vb::FileChannel& f = trace();
        QString cmd = QStringLiteral("Cmd:") + QString::number(Asc(befehl));
        if (befehl.size() > 1)
            cmd += QStringLiteral(" ; ") + QString::number(AscAt(befehl, befehl.size() - 1));
        f.print(QStringLiteral("Mä-Out:"), vb::Tab{8}, vb::Timer(), vb::Tab{20}, cmd, vb::Tab{70},
                QStringLiteral("LenOut:") + QString::number(befehl.size()));
    });
    // Spacing: after a loco or solenoid-off command (or none) the next one
    // waits until 55 ms after Befehl_Zeit; the solenoid-off byte itself and
    // anything after an accessory, function, GO, STOP or feedback command go
    // at once.
    const bool vorherFrei = !vorher.isEmpty() && Asc(vorher) > 32;
    if (!vorherFrei && befehl != Chr(32)) {
        Warten_Bis(l.Befehl_Zeit + 0.055f, Laengster_Abstand);
        // Moves on by the planned 55 ms, not to the clock's present time: from 100.000 the wait
        // aims at 100.055, and that value is kept.
        l.Befehl_Zeit += 0.055f;
    }
    if (!portOffen())
        return;
    if (!senderSchritt([&] { schreiben(befehl); }))
        return;
    sendePause();
}

void IB_Out()
{
    const Familie fam = Familie_Aktuell();
    if (fam == Familie::XpressNet || fam == Familie::Dimax)
        return;
    // Hands over before gemeinsamerStart, which Mae_Out runs itself. Run twice, it would make the
    // present command look like the previous one and spoil the spacing.
    if (fam == Familie::M6050 && G().DigSysNr >= 4) {
        Mae_Out();
        return;
    }
    gemeinsamerStart();
    Trace_InOut(QStringLiteral("O"), L().Befehl_Out, -1);
    if (!portOffen())
        return;
    senderSchritt([] { schreiben(L().Befehl_Out); });
}

void Lenz_Out()
{
    auto& g = G();
    Link_Daten& l = L();
    gemeinsamerStart();
    if (g.CV_Lesemodus == -1)
        vb::letEventsRun();
    const int kopf = g.Lenz_Buf(0);
    if (kopf == 0)
        return;
    // The low four bits of the header count the data bytes. 0x21 with 0x80 in slot 1 goes out as
    // 21 80 A1; the header 128 (0x80) is the one allowed without data and goes out as 80 80. Slot
    // 10 is kept for the XOR byte, so data must end at slot 9.
    const int n = kopf & 15;
    if (n == 0 && kopf != 128)
        return;
    const bool tr = traceAn();
    if (tr) {
        vb::FileChannel& f = trace();
        f.printPart(QStringLiteral("Le-Out:"), vb::Tab{8}, vb::Timer(), vb::Tab{20},
                    QStringLiteral("Cmd:") + QString::number(kopf));
        for (int i = 1; i <= n; ++i)
            f.printPart(vb::Tab{8 * i + 22},
                        QStringLiteral(" ") + QString::number(i) + QStringLiteral(":") + QString::number(g.Lenz_Buf(i)));
    }
    QString rahmen;
    if (!senderSchritt([&] {
            // Text and XOR slot are reset inside the step because a retry runs all of it again and
            // would otherwise add to a half-built frame.
            rahmen.clear();
            g.Lenz_Buf(10) = 0;
            for (int i = 0; i <= n; ++i) {
                g.Lenz_Buf(10) = static_cast<int16_t>(g.Lenz_Buf(10) ^ g.Lenz_Buf(i));
                rahmen += Chr(g.Lenz_Buf(i));
            }
            rahmen += Chr(g.Lenz_Buf(10));
        })) {
        if (tr)
            trace().print();
        return;
    }
    l.Befehl_Out = rahmen;
    if (tr)
        trace().printPart(vb::Tab{70}, QStringLiteral("10:") + QString::number(g.Lenz_Buf(10)));
    if (!portOffen())
        return;
    const bool usb = g.DigSysNr == 10;
    // The prefix is added for the write only. Befehl_Out keeps the bare frame, which is what
    // Lenz_Rahmen_Gesendet is given, and only once the write has gone through.
    if (!senderSchritt([&] { schreiben(usb ? ByteText({255, 254}) + l.Befehl_Out : l.Befehl_Out); })) {
        if (tr)
            trace().print();
        return;
    }
    Lenz_Rahmen_Gesendet(Bytes_Von(l.Befehl_Out));
    if (tr)
        trace().print(usb ? QStringLiteral(" FE") : QStringLiteral(" "));
    sendePause();
}

void Dimax_Out()
{
    auto& g = G();
    Link_Daten& l = L();
    gemeinsamerStart();
    const int kopf = g.Dimax_Buf(0);
    if (kopf == 0)
        return;
    // The top three bits of the header count the data bytes: 64 gives 2, while 17 gives 0, so that
    // frame is just 17 and its XOR byte, again 17.
    const int n = (kopf / 32) & 7;
    const bool tr = traceAn();
    if (tr) {
        vb::FileChannel& f = trace();
        f.printPart(QStringLiteral("Di-Out:"), vb::Tab{8}, vb::Timer(), vb::Tab{20},
                    QStringLiteral("Cmd:") + QString::number(kopf), vb::Tab{30});
        for (int i = 1; i <= n; ++i)
            f.printPart(QStringLiteral("D") + QString::number(i) + QStringLiteral(":") +
                        QString::number(g.Dimax_Buf(i)) + QStringLiteral("  "));
    }
    QString rahmen;
    const bool gebaut = senderSchritt([&] {
        g.Dimax_Buf(10) = static_cast<int16_t>(kopf);
        for (int i = 1; i <= n; ++i)
            g.Dimax_Buf(10) = static_cast<int16_t>(g.Dimax_Buf(10) ^ g.Dimax_Buf(i));
        // The XOR byte goes out second, ahead of the data, so it has to be complete before the
        // text is put together.
        rahmen = Chr(kopf) + Chr(g.Dimax_Buf(10));
        for (int i = 1; i <= n; ++i)
            rahmen += Chr(g.Dimax_Buf(i));
    });
    if (tr)
        trace().print(vb::Tab{70}, QStringLiteral("Xor:") + QString::number(g.Dimax_Buf(10)));
    if (!gebaut)
        return;
    l.Befehl_Out = rahmen;
    l.Dimax_Wiederholt = 0;
    if (!portOffen())
        return;
    if (!senderSchritt([&] { schreiben(l.Befehl_Out); }))
        return;
    sendePause();
}

void Interf_Input()
{
    auto& g = G();
    if (g.ComPortNr == 0 || g.DigSysNr < 1 || g.DigSysNr > 11)
        return;
    switch (Familie_Aktuell()) {
    case Familie::M6050: Mae_Input(); break;
    case Familie::P50X: IB_Input(); break;
    case Familie::XpressNet:
        // The hook may be unset; then nothing is done with the input here.
        if (auto& h = linkHooks().Lenz_Input)
            h();
        break;
    case Familie::Dimax:
        if (auto& h = linkHooks().Dimax_Input)
            h();
        break;
    case Familie::Keine: break;
    }
}

QString Bytes_holen(int32_t n)
{
    auto& g = G();
    vb::SerialControl& com = frmKVL().trfCom;
    // Limits the read to n bytes, so that bytes of a following block stay in the buffer for the
    // next call.
    com.setInputLen(n);
    const float start = vb::Timer();
    // Com_Timeout is in milliseconds, the timer in seconds: 500 becomes 0.5. The limit covers all
    // n bytes together, not the gap between two.
    const float grenze = g.Com_Timeout / 1000.0f;
    while (com.portOpen() && com.inBufferCount() < n) {
        if (Zeit_Vergangen(start) > grenze) {
            // The station stopped short: take what came, so the next answer
            // starts clean, and say so.
            const int gekommen = com.inBufferCount();
            // Length 0 makes the control hand over its whole buffer; n is put back afterwards.
            com.setInputLen(0);
            const QString teil = gekommen > 0 ? Text_Von(com.input()) : QString();
            com.setInputLen(n);
            Trace_InOut(QStringLiteral("I"), teil, -1);
            Antwort_Fehlt(gekommen);
            return teil;
        }
        vb::clock().sleep(0.01);
    }
    // A port closed during the wait gives an empty text without a message or trace line. Callers
    // must therefore check the length, as IB_Byte and IB_Bytes do.
    if (!com.portOpen())
        return {};
    const QString text = Text_Von(com.input());
    Trace_InOut(QStringLiteral("I"), text, -1);
    return text;
}

void Antwort_Fehlt(int Gekommen)
{
    L().Antwort_Status = 7;
    // The user's answer goes into a local variable and is dropped, so G().Antwort keeps the value
    // that senderSchritt checks for a retry.
    int16_t antwort = 0;
    Fehler_Melden(26026, L().Com_Ereignis, 0, G().ComName + QStringLiteral("/E:") + vb::Str(Gekommen), antwort);
}

} // namespace kvl
