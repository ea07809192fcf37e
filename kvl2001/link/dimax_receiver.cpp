#include "kvl2001/link/dimax_receiver.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/dimax_data.h"
#include "kvl2001/link/dimax_info_window.h"
#include "kvl2001/link/dimax_intern.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "platform/file_number_text.h"
#include "platform/input_waits.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>

namespace kvl {

using namespace dimax;

namespace {

// How a frame read ended: with a message code, given up (faulty, bytes
// missing, check failed: the error path), or cut off before it began.
struct Gelesen {
    enum Art { Code, Fehler, Ende } art = Ende;
    int code = 0;
};

Gelesen fehler() { return {Gelesen::Fehler, 0}; }
Gelesen ende() { return {Gelesen::Ende, 0}; }

// Data bytes 1 to n into the buffer, each XORed into the accumulator and
// traced; false when fewer than n wait.
bool datenLesen(int n, EinTrace& tr)
{
    auto& g = G();
    bool genug = false;
    Schritt([&] { genug = com().inBufferCount() >= n; });
    if (!genug)
        return false;
    for (int i = 1; i <= n; ++i) {
        int b = -1;
        Schritt([&] { b = einByte(); });
        if (b < 0)
            return false;
        Schritt([&] {
            g.Dimax_InBuf(i) = static_cast<int16_t>(b);
            g.Dimax_InBuf(10) = static_cast<int16_t>(g.Dimax_InBuf(10) ^ b);
        });
        if (tr.an())
            tr.teil(QStringLiteral("D") + QString::number(i) + QStringLiteral(":") + QString::number(b) +
                    QStringLiteral("  "));
    }
    return true;
}

// The length byte of the headers that carry one: into Dimax_InLaenge and
// the accumulator; -1 when none came.
int laengeLesen()
{
    auto& g = G();
    int n = -1;
    Schritt([&] { n = einByte(); });
    if (n < 0)
        return -1;
    L().Dimax_InLaenge = static_cast<int16_t>(n);
    Schritt([&] { g.Dimax_InBuf(10) = static_cast<int16_t>(g.Dimax_InBuf(10) ^ n); });
    return n;
}

void plTrace(EinTrace& tr, int n)
{
    tr.teil(QStringLiteral("PL:") + QString::number(n) + QStringLiteral("  "));
}

// Header 0x00: the central's own messages, by their length.
Gelesen kopf00(EinTrace& tr)
{
    const int n = laengeLesen();
    if (n < 0)
        return ende();
    plTrace(tr, n);
    // The buffer holds nine data bytes: a longer frame is faulty unread.
    if (n > 9 || !datenLesen(n, tr))
        return fehler();
    DX().Anz_Bytes = static_cast<int16_t>(n);
    switch (n) {
    case 1: {
        const int d1 = G().Dimax_InBuf(1);
        if (d1 & 0x80)
            return {Gelesen::Code, 1};
        if (d1 & 0x20)
            return {Gelesen::Code, 3};
        return fehler();
    }
    case 2: return {Gelesen::Code, 2};
    case 5: L().Dimax_Erstantwort = -1; return {Gelesen::Code, 4};
    default: return fehler();
    }
}

// Header 0x20: a length byte 1 announces one data byte (321); any other
// third byte is the data byte itself (320).
Gelesen kopf20(EinTrace& tr)
{
    auto& g = G();
    const int b3 = laengeLesen();
    if (b3 < 0)
        return ende();
    if (b3 == 1) {
        plTrace(tr, 1);
        if (!datenLesen(1, tr))
            return fehler();
        DX().Anz_Bytes = 1;
        return {Gelesen::Code, 321};
    }
    Schritt([&] { g.Dimax_InBuf(1) = static_cast<int16_t>(b3); });
    tr.teil(QStringLiteral("D1:") + QString::number(b3) + QStringLiteral("  "));
    DX().Anz_Bytes = static_cast<int16_t>((0x20 & 0xE0) / 32);
    return {Gelesen::Code, 320};
}

// Headers 0x40, 0x60 and 0x80: a length byte that must be one the header
// allows.
Gelesen mitLaenge(int kopf, EinTrace& tr)
{
    const int n = laengeLesen();
    if (n < 0)
        return ende();
    plTrace(tr, n);
    int code = 0;
    if (kopf == 0x40)
        code = n == 8 ? 641 : n == 4 ? 642 : 0;
    else if (kopf == 0x60)
        code = n == 3 ? 961 : 0;
    else
        code = n == 2 ? 1281 : n == 4 ? 1282 : 0;
    if (code == 0 || !datenLesen(n, tr))
        return fehler();
    DX().Anz_Bytes = static_cast<int16_t>(n);
    return {Gelesen::Code, code};
}

// Any other header: the command in bits 4 to 0, the count in bits 7 to 5.
Gelesen einfach(int kopf, EinTrace& tr)
{
    const int n = (kopf & 0xE0) / 32;
    DX().Anz_Bytes = static_cast<int16_t>(n);
    if (!datenLesen(n, tr))
        return fehler();
    return {Gelesen::Code, kopf * 10};
}

// The error path: what still waits is traced and dropped, the requester
// learns of the failure and the last frame sent goes out once more (at
// most five times before a command sends a frame of its own).
void fehlerpfad(int kopf)
{
    Link_Daten& l = L();
    int rest = 0;
    Schritt([&] { rest = com().inBufferCount(); });
    if (rest > 0 && traceAn())
        Meldung(QStringLiteral("In-BUF-Lae=") + vb::Str(rest));
    l.Antwort_Status = static_cast<int16_t>(kopf == 0 ? 1 : kopf);
    Eingang_Leeren();
    const QString befehl = l.Befehl_Out;
    if (befehl.isEmpty() || l.Dimax_Wiederholt >= 5 || !com().portOpen())
        return;
    Schritt([&] { com().output(Bytes_Von(befehl)); });
    ++l.Dimax_Wiederholt;
    Trace_InOut(QStringLiteral("O"), befehl, -1);
}

void unbekannt()
{
    Trace_Zeile(Bit_Zeile(QStringLiteral("Befehl: 32 "), Byte(2), Byte(2), 4) +
                QStringLiteral(" (Unknown command)= noch keine Input-Routine!"));
}

void verteilen(int code)
{
    switch (code) {
    case 1: Zentralen_Zustand(); break;
    case 2:
    case 3: Zentralen_Meldung(); break;
    case 4: Systemdaten(); break;
    case 160: GO_Gemeldet(); break;
    case 170: Notaus_Gemeldet(); break;
    case 180:
    case 961: break;
    case 220: Trace_Zeile(QStringLiteral("Befehl: 22 = noch keine Input-Routine!")); break;
    case 290: Trace_Zeile(QStringLiteral("Befehl: 29 = noch keine Input-Routine!")); break;
    case 320: Anmeldung_320(); break;
    case 321: Parity_Zentrale(); break;
    case 641: Lokdaten_641(); break;
    case 642: Anmeldung_642(); break;
    case 690: Trace_Zeile(QStringLiteral("Befehl: 69 = noch keine Input-Routine!")); break;
    case 740: Magnet_Meldung(); break;
    case 750: Kontakt_Meldung(); break;
    case 840: Trace_Zeile(QStringLiteral("Befehl: 'Programming Register' über Navigator!")); break;
    case 860: Trace_Zeile(QStringLiteral("Befehl: 'Read back CV value' über Navigator!")); break;
    case 970: Lok_Fahrt(); break;
    case 980: Lok_Funktion(); break;
    case 1000: Lok_Belegt(); break;
    case 1170: Trace_Zeile(QStringLiteral("Befehl: 'Programming CV value' über Navigator!")); break;
    case 1200: Trace_Zeile(QStringLiteral("Befehl: 120 = noch keine Input-Routine!")); break;
    case 1281: Prog_Fehler_1281(); break;
    case 1282: CV_Antwort_1282(); break;
    case 1330: Lokdaten_1330(); break;
    case 1370: Rueckmeldung_1370(); break;
    case 1810: Trace_Zeile(QStringLiteral("Befehl: 'Programming POM' über Navigator!")); break;
    case 1840: Trace_Zeile(QStringLiteral("Befehl: 184 = noch keine Input-Routine!")); break;
    case 2110: Trace_Zeile(QStringLiteral("Befehl: 211 = noch keine Input-Routine!")); break;
    default: unbekannt(); break;
    }
}

// One frame: read, checked and handed on, or the error path.
void rahmen(EinTrace& tr)
{
    auto& g = G();
    Link_Daten& l = L();
    bool genug = false;
    Schritt([&] {
        genug = com().inBufferCount() >= 2;
        if (!genug) {
            vb::letEventsRun();
            genug = com().inBufferCount() >= 2;
        }
    });
    if (!genug)
        return;
    if (l.Antwort_Status > 0)
        l.Antwort_Status = 0;
    Schritt([&] {
        vb::Control& m = frmKVL().slbAblaufMeldung;
        if (Zeigt_Alarm(m)) {
            m.setCaption(QString());
            m.setForeColor(Normalfarbe());
        }
    });
    Schritt([&] {
        for (int i = 0; i <= 10; ++i)
            g.Dimax_InBuf(i) = 0;
    });
    l.Dimax_InLaenge = 0;
    DX().Rahmen_Anfang = com().readUpTo();
    int kopf = -1;
    Schritt([&] { kopf = einByte(); });
    if (kopf < 0)
        return;
    Schritt([&] {
        g.Dimax_InBuf(0) = static_cast<int16_t>(kopf);
        g.Dimax_InBuf(10) = static_cast<int16_t>(g.Dimax_InBuf(10) ^ kopf);
    });
    if (tr.an())
        tr.teil(QStringLiteral("Di-In:"), vb::Tab{8}, vb::Timer(), vb::Tab{20}, QStringLiteral("Cmd:") + QString::number(kopf),
                vb::Tab{30});
    int pruef = -1;
    Schritt([&] { pruef = einByte(); });
    if (pruef < 0)
        return;
    vb::Sleep(20);
    Gelesen r;
    switch (kopf) {
    case 0x00: r = kopf00(tr); break;
    case 0x20: r = kopf20(tr); break;
    case 0x40:
    case 0x60:
    case 0x80: r = mitLaenge(kopf, tr); break;
    case 0xA0:
    case 0xC0:
    case 0xE0: r = fehler(); break;
    default: r = einfach(kopf, tr); break;
    }
    if (r.art == Gelesen::Ende)
        return;
    if (r.art == Gelesen::Fehler) {
        fehlerpfad(kopf);
        return;
    }
    if (tr.an())
        tr.zeile(vb::Tab{70}, QStringLiteral("XOR:") + QString::number(pruef));
    if (pruef != g.Dimax_InBuf(10)) {
        g.Antwort = static_cast<int16_t>(vb::MsgBox(QStringLiteral("Parity-Error"),
                                                    vb::vbRetryCancel | vb::vbCritical | vb::vbSystemModal,
                                                    QStringLiteral("Dimax-INPUT")));
        fehlerpfad(kopf);
        return;
    }
    // A run-time error inside a handler goes to the same trap: Retry runs
    // the handler again.
    Schritt([&] { verteilen(r.code); });
}

// The system data, asked for once when the central has not sent them yet.
void systemdatenAnfordern()
{
    auto& g = G();
    Link_Daten& l = L();
    if (l.Dimax_Erstantwort != 0 || l.Dimax_Anmeldung != 0)
        return;
    Schritt([&] {
        for (int i = 1; i <= 7; ++i)
            g.Dimax_Buf(i) = 0;
        g.Dimax_Buf(0) = 0xB8;
        g.Dimax_Buf(1) = 1;
        g.Dimax_Buf(4) = 18;
        g.Dimax_Buf(5) = 103;
    });
    l.Dimax_Anmeldung = -1;
    Dimax_Out();
    Warten_Ereignisse(0.666f);
}

} // namespace

void Dimax_Input()
{
    auto& g = G();
    if (g.ComPortNr == 0)
        return;
    EinTrace tr;
    try {
        systemdatenAnfordern();
        bool leer = true;
        Schritt([&] { leer = com().inBufferCount() == 0; });
        if (leer)
            return;
        Schritt([&] {
            FrmKVL& f = frmKVL();
            com().setRThreshold(0);
            f.trmTimer1.setEnabled(false);
            f.trmRMZeit.setEnabled(false);
        });
        rahmen(tr);
    } catch (const Abbruch&) {
        Eingang_Leeren();
    }
    try {
        Schritt(gemeinsamesEnde);
    } catch (const Abbruch&) {
    }
}

void connectDimax()
{
    linkHooks().Dimax_Input = Dimax_Input;
    frmDxInf_Verbinden();
    coreHooks().Laufzustand_Ruecksetzen.push_back(Dimax_Laufzustand_Ruecksetzen);
}

} // namespace kvl
