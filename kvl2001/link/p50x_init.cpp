/*
 * Opens the serial link to the station and prepares it for queued commands. IB_Init sets the port
 * up and calls verbinden, which sends a break, scans for the rate, moves both sides to the
 * station's own rate and reads some options. In that phase commands go straight to the port and
 * the answers are polled. After success the first commands go through the queues, which abarbeiten
 * works off, and IB_Bereit is set. A serial error leaves verbinden by exception and can be retried
 * from the start, while Abbruch ends the attempt.
 */
#include "kvl2001/link/p50x_init.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/serial_codes.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

namespace kvl {

namespace {

vb::SerialControl& com() { return frmKVL().trfCom; }

QString name() { return Txt().Zentrale_Produkt; }

void meldung(const QString& text) { frmKVL().slbAblaufMeldung.setCaption(text); }

// Writes past the command queues, so no answer is expected on its behalf: the caller has to fetch
// the reply itself before it sends again.
void schreiben(const QString& text)
{
    L().Befehl_Out = text;
    Trace_InOut(QStringLiteral("O"), text, -1);
    com().output(Bytes_Von(text));
}

// Everything buffered, traced as received.
QString allesLesen()
{
    com().setInputLen(0);
    const QString text = Text_Von(com().input());
    Trace_InOut(QStringLiteral("I"), text, -1);
    return text;
}

// Lets events run until a byte is buffered; false (reported) when none came
// within Com_Timeout.
bool aufByteWarten()
{
    const float start = vb::Timer();
    // Com_Timeout is in milliseconds, the timer in seconds: 3000 becomes 3.0.
    const float grenze = G().Com_Timeout / 1000.0f;
    while (com().inBufferCount() < 1) {
        if (Zeit_Vergangen(start) > grenze) {
            Antwort_Fehlt(0);
            return false;
        }
        Ereignisse_Abwarten(0.01f);
    }
    return true;
}

void traceWert(const char* text, int wert)
{
    if (G().TraceInOut == -1)
        Trace_InOut(QStringLiteral("M"), QString::fromLatin1(text) + QStringLiteral(" ") + QString::number(wert), 0);
}

// Gives an empty text for a number that is not listed; the message box then shows the number
// alone.
QString fehlerName(int nummer)
{
    switch (nummer) {
    case 8000:
    case 8002: return QStringLiteral("comPortInvalid");
    case 8005: return QStringLiteral("comPortAlreadyOpen");
    case 8012: return QStringLiteral("comNoOpen");
    case 8015: return QStringLiteral("comSetCommStateFailed");
    case 8018: return QStringLiteral("comPortNotOpen");
    case 8020: return QStringLiteral("comReadError");
    case 8021: return QStringLiteral("comDCBError");
    default: return {};
    }
}

// Turns the value of the station's rate option into bit/s. A 5 means 57600 only with DigSysNr 6;
// any value without a rate of its own falls back to 2400.
int rateVonOption(int v)
{
    switch (v) {
    case 0: return 2400;
    case 1: return 4800;
    case 2: return 9600;
    case 3: return 19200;
    case 4: return 38400;
    case 5: return G().DigSysNr == 6 ? 57600 : 2400;
    default: return 2400;
    }
}

// Only Fertig lets IB_Init go on. Fehler is the starting value there, before verbinden has
// returned.
enum class Ausgang { Fertig, Abbruch, Fehler };

struct Option {
    int16_t nummer;
    QString nomen;
    const char* trace;
};

// Steps 5 to 17: serial errors leave by exception.
Ausgang verbinden()
{
    auto& g = G();
    Link_Daten& l = L();
    const Texte& t = Txt();
    const QString init = t.Initialisierung + name() + QStringLiteral(", ");

    // The break.
    com().setSettings(QStringLiteral("2400") + g.ComParameter);
    com().setPortOpen(true);
    com().setBreak(true);
    Ereignisse_Abwarten(0.0f);
    vb::Sleep(1000);
    com().setBreak(false);
    Ereignisse_Abwarten(0.0f);
    vb::Sleep(500);
    g.Antwort = 0;
    // Whatever the break left in the buffer is thrown away, as the scan below decides by the
    // number of bytes received.
    com().setInBufferCount(0);
    com().setPortOpen(false);

    meldung(init + t.ermitteln_Protokoll + QStringLiteral("!"));

    // The rate scan; the limit rate itself is not probed.
    const int grenze = g.DigSysNr == 6 ? 57600 : 38400;
    // The rate doubles after each miss. With the limit 38400 the probes run at 2400, 4800, 9600
    // and 19200; with 57600 also at 38400, after which 76800 ends the loop.
    int rate = 2400;
    bool erkannt = false;
    QString modusText;
    QString letzte;  // what the last unrecognised probe buffered
    do {
        com().setSettings(QString::number(rate) + g.ComParameter);
        com().setPortOpen(true);
        schreiben(Chr(223));
        vb::Sleep(250);
        Ereignisse_Abwarten(0.0f);
        const int n = com().inBufferCount();
        // The number of bytes buffered decides: two mean P50, one means P50X, and anything else
        // counts as a wrong rate. IB_Modus is only provisional here and is set again after the
        // text command.
        if (n == 2) {
            modusText = QStringLiteral("P50");
            l.IB_Modus = 0;
            l.IB_Roh = allesLesen();
            vb::Sleep(250);
            erkannt = true;
        } else if (n == 1) {
            l.IB_Roh = allesLesen();
            if (Asc(l.IB_Roh) != 0)
                vb::MsgBox(QStringLiteral("Fehler Gerät"), vb::vbOKOnly);
            vb::Sleep(250);
            modusText = QStringLiteral("P50X");
            l.IB_Modus = 1;
            schreiben(QStringLiteral("x") + QStringLiteral("ZzA0"));
            erkannt = true;
        } else {
            com().setInputLen(0);
            letzte = n > 0 ? Text_Von(com().input()) : QString();
            rate *= 2;
            vb::Sleep(100);
        }
        // Closed after a hit as well; the settings stay, so the next opening uses the rate just
        // found.
        com().setPortOpen(false);
        vb::Sleep(100);
    } while (!erkannt && rate < grenze);

    if (!erkannt) {
        QString fehler;
        if (letzte.isEmpty()) {
            fehler = QStringLiteral("NO DATA");
        } else {
            l.IB_Roh = letzte;
            Trace_InOut(QStringLiteral("I"), letzte, -1);
            vb::Sleep(250);
            if (Asc(letzte) != 0)
                fehler = QStringLiteral(" ") + QString::number(Asc(letzte));
        }
        // When the last probe did deliver bytes and the first was 0, the text stays empty and the
        // connection is tried in spite of the failed scan. As erkannt remains false, a missing
        // rate option then ends it further down.
        if (!fehler.isEmpty()) {
            // The choice between retry and cancel is only stored in g.Antwort; the attempt ends
            // here either way.
            g.Antwort = static_cast<int16_t>(vb::MsgBox(
                t.Keine_Kommunikation_mit + name() + QStringLiteral("! \r\n") + t.Pruefe_Kabel_Spannung +
                    QStringLiteral("\r\n") + t.Fehlercode + QStringLiteral("=") + fehler,
                vb::vbRetryCancel | vb::vbCritical | vb::vbSystemModal,
                name() + QStringLiteral(" ") + t.Initialisierung));
            return Ausgang::Abbruch;
        }
    } else {
        meldung(name() + QStringLiteral(" ") + t.gefunden + QStringLiteral(" ") + QString::number(rate) +
                QStringLiteral(" bit/s"));
    }

    // The empty text command tells how the station answers texts.
    g.Baud_Wert = static_cast<float>(rate);
    com().setPortOpen(true);
    schreiben(QStringLiteral("X\r"));
    vb::Sleep(100);
    if (!aufByteWarten())
        return Ausgang::Abbruch;
    vb::Sleep(50);  // the rest of the text
    const int n = com().inBufferCount();
    com().setInBufferCount(0);
    // Only the length of the reply counts: 2 or 3 bytes give mode 2, more than 10 give mode 1,
    // everything else 0.
    l.IB_Modus = (n == 2 || n == 3) ? 2 : (n > 10 ? 1 : 0);

    // The station's own rate.
    int16_t so = 1;
    const int16_t v = IB_SO_Lesen(so);
    meldung(init + t.festlegen + QStringLiteral(" ") + t.Datenrate_Baud + QStringLiteral(" !"));
    // Without a usable option value a scanned rate is kept. If the scan failed too, ComPortNr goes
    // to 0, which makes IB_Init return at once from then on.
    if (v == -1) {
        meldung(t.Keine_sinnvolle_Baudzahl_in_IB);
        if (!erkannt) {
            g.ComPortNr = 0;
            return Ausgang::Abbruch;
        }
    } else {
        rate = rateVonOption(v);
    }
    traceWert("SO 1 =", v);

    g.Baud_Wert = static_cast<float>(rate);
    g.BaudZahl = QString::number(rate);
    // The command and its confirmation still run at the old rate, so the port must not be switched
    // before the closing bracket has arrived.
    schreiben(QStringLiteral("XB") + g.BaudZahl + QStringLiteral("\r"));
    vb::Sleep(250);
    Ereignisse_Abwarten(0.0f);
    // The confirmation ends with "]"; it is collected until then or the
    // time-out.
    QString antwort;
    const float start = vb::Timer();
    const float bis = g.Com_Timeout / 1000.0f;
    for (;;) {
        com().setInputLen(0);
        antwort += Text_Von(com().input());
        if (antwort.endsWith(QLatin1Char(']')) || Zeit_Vergangen(start) > bis)
            break;
        Ereignisse_Abwarten(0.01f);
    }
    Trace_InOut(QStringLiteral("I"), antwort, -1);
    if (!antwort.endsWith(QLatin1Char(']'))) {
        meldung(t.Fehler_Doppelpunkt + t.Datenrate_Baud + QStringLiteral("!"));
        g.ComPortNr = 0;
        return Ausgang::Abbruch;
    }

    meldung(t.Datenrate_Baud + QStringLiteral(": ") + g.BaudZahl + QStringLiteral(" bits/s  ") + modusText +
            QStringLiteral(" ") + t.Modus);
    // The station has confirmed, so the port follows: it is closed and opened again with the new
    // rate.
    com().setPortOpen(false);
    com().setSettings(g.BaudZahl + g.ComParameter);
    com().setPortOpen(true);
    vb::Sleep(250);

    if (g.DigSysNr != 6) {
        const Option optionen[] = {
            {10, t.ermitteln_Protokoll, "SO 10 ="},
            {15, t.ermitteln + t.Spannung, "SO 15 ="},
            {19, t.ermitteln + t.Status, "SO 19 ="},
            {16, t.ermitteln_Programmiergleis, "SO 16 ="},
            {663, t.ermitteln_Programmiergleis, "SO 663 ="},
        };
        // A value that fits none of the cases leaves the stored setting as it was, except for
        // option 10, where everything outside 0 to 9, a failed read (-1) included, is stored as
        // 10. Option 663 is read for the trace alone.
        for (const Option& o : optionen) {
            meldung(init + o.nomen + QStringLiteral("!"));
            int16_t nr = o.nummer;
            const int16_t wert = IB_SO_Lesen(nr);
            vb::Sleep(100);
            switch (o.nummer) {
            case 10: l.IB_Datenformat = (wert >= 0 && wert <= 9) ? wert : int16_t{10}; break;
            case 15:
                if (wert == 0)
                    l.IB_Spannung = QStringLiteral(" N");
                else if (wert == 1)
                    l.IB_Spannung = QStringLiteral(" H0");
                break;
            case 19:
                if (wert >= 0 && wert <= 2)
                    l.IB_Lokdaten = wert;
                break;
            case 16:
                if (wert == 0 || wert == 1)
                    l.IB_Prog_Gleis = wert;
                break;
            default: break;
            }
            traceWert(o.trace, wert);
        }
    }
    return Ausgang::Fertig;
}

// Step 19: the queued commands are sent and their answers read until both
// queues are empty, each answer bounded by the readers.
void abarbeiten()
{
    Link_Daten& l = L();
    // Each run sends one command and reads its answer; a station that
    // keeps reporting events could keep it going, so the runs are counted.
    for (int runde = 0; runde < 200; ++runde) {
        Ereignisse_Abwarten(0.0f);
        if (l.Cmdstack.empty() && l.IBstack.empty())
            return;
        // Set again in each run, because the answers are fetched here by IB_Input and not through
        // receive events.
        com().setRThreshold(0);
        if (!l.Cmdstack.empty())
            IB_Senden();
        Warten(0.055f);
        IB_Input();
        Warten_Ereignisse(0.3f);
    }
    // Reached only when 200 runs did not empty the queues. The stacks are traced and IB_Init
    // carries on.
    IB_Stack_Trace();
}

} // namespace

// Asks the station for one option and returns its value, or -1 when no byte came, the first byte
// is not 0 or the value is missing. It needs an open port and nothing else outstanding, since it
// takes everything that is buffered as its own reply.
int16_t IB_SO_Lesen(int16_t& SO)
{
    Link_Daten& l = L();
    // The option number goes out low byte first: 663 is sent as 151 and 2, since 2 * 256 + 151 =
    // 663.
    schreiben(QStringLiteral("X") + Chr(164) + Chr(SO & 255) + Chr((SO / 256) & 255));
    vb::Sleep(100);
    if (!aufByteWarten()) {
        l.IB_Text.clear();
        return -1;
    }
    com().setInputLen(0);
    l.IB_Text = Text_Von(com().input());
    // "00 vv": the value may follow a moment after the 0.
    if (l.IB_Text.size() == 1 && Asc(l.IB_Text) == 0 && aufByteWarten())
        l.IB_Text += Text_Von(com().input());
    Trace_InOut(QStringLiteral("I"), l.IB_Text, -1);
    if (Asc(l.IB_Text) != 0 || l.IB_Text.size() < 2)
        return -1;
    // The value is the last byte of the reply, so the bytes 0 and 3 give 3.
    return static_cast<int16_t>(AscAt(l.IB_Text, static_cast<int>(l.IB_Text.size()) - 1));
}

void IB_Init()
{
    auto& g = G();
    Link_Daten& l = L();
    const Texte& t = Txt();
    FrmKVL& f = frmKVL();
    // Only a retry after a serial error comes round again, and it repeats everything, beginning
    // with the port number.
    for (;;) {
        if (g.ComPortNr == 0)
            return;
        l.IB_Antwort_Offen = 0;
        f.setMousePointer(vbHourglass);
        l.IB_Roh.clear();
        meldung(t.Bitte_warten + QStringLiteral(", ") + t.Initialisierung + name() + QStringLiteral("!"));
        f.trmTimer1.setEnabled(false);
        // The port number can be changed only while the port is closed.
        if (com().portOpen())
            com().setPortOpen(false);
        com().setCommPort(g.ComPortNr);
        com().setHandshaking(vb::comRTS);
        com().setRtsEnable(true);
        com().setSThreshold(0);
        // With a threshold of 0 no receive events are raised, so no handler takes the bytes that
        // verbinden polls for.
        com().setRThreshold(0);
        com().setInputLen(0);
        com().setInputMode(0);
        meldung(t.Initialisierung + name() + QStringLiteral(", ") + t.ermitteln + t.Datenrate_Baud +
                QStringLiteral("!"));
        Ausgang ausgang = Ausgang::Fehler;
        try {
            ausgang = verbinden();
        } catch (const vb::VbError& e) {
            // The port's own description goes to the message line, the number and its name into
            // the box.
            meldung(e.description());
            const int a = vb::MsgBox(t.Fehler_Doppelpunkt + QStringLiteral("RS232 ") + name() +
                                         QStringLiteral("! \r\n") + t.Fehlercode + QStringLiteral("=") +
                                         QString::number(e.number()) + QStringLiteral("= ") + fehlerName(e.number()),
                                     vb::vbRetryCancel | vb::vbCritical | vb::vbSystemModal,
                                     name() + QStringLiteral(" ") + t.Initialisierung);
            if (a == vb::vbRetry)
                continue;
            g.Antwort = static_cast<int16_t>(a);
            if (g.TraceInOut == -1)
                Trace_InOut(QStringLiteral("M"), QStringLiteral("ENDE Initialisierung"), 0);
            f.setMousePointer(vbDefault);
            return;
        }
        // The mouse pointer is put back, and the start-up commands below are not filed.
        if (ausgang != Ausgang::Fertig) {
            f.setMousePointer(vbDefault);
            return;
        }
        break;
    }

    // From here on each received byte raises an event; the commands that follow go through the
    // queues.
    com().setRThreshold(1);
    const QString init = t.Initialisierung + name() + QStringLiteral(", ");
    // The answers to 167, 162 and 160 come back through IB_Antwort_Verteilen, which sets the power
    // state, the status byte and the version texts.
    IB_Befehl_Ablegen(Chr(167), 0);
    if (g.DigSysNr != 6)
        IB_Befehl_Ablegen(QStringLiteral("RT4"), 0);
    meldung(init + t.ermitteln + t.Status + QStringLiteral("!"));
    IB_Befehl_Ablegen(Chr(162), 0);
    Warten_Ereignisse(0.3f);
    meldung(init + t.ermitteln_Version + QStringLiteral("!"));
    IB_Befehl_Ablegen(Chr(160), 0);
    Warten_Ereignisse(0.3f);
    abarbeiten();

    f.slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 1));
    f.DokMen[2].setEnabled(true);
    f.DokMen[2].setVisible(true);
    // Set only after abarbeiten has returned, when the start-up commands have had their turn.
    l.IB_Bereit = -1;
    if (g.TraceInOut == -1)
        Trace_InOut(QStringLiteral("M"), g.DigSysNr == 6 ? QStringLiteral("EC-INIT OK") : QStringLiteral("IB-INIT OK"),
                    0);
    f.setMousePointer(vbDefault);
}

} // namespace kvl
