/*
 * Reads and writes decoder CVs through the active station family and returns only when the
 * exchange is over, while events keep running. The public calls check the port and hand over to
 * one routine per family. For XpressNet and DIMAX a frame is built in the send buffer and the
 * answer is looked for in globals that change during the waits; the P50X read uses the port
 * directly and stores the value itself. CV_Abbruch is looked at between the waits and ends the
 * exchange early. On DIMAX and P50X, CV_FehlerNr keeps the number of the CV that failed.
 */
#include "kvl2001/link/cv_programming.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_lodec.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/interface_start.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/input_waits.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>

namespace kvl {

namespace {

constexpr float CV_Grenze = 10.0f;  // seconds an answer is awaited

// The range keeps a CV number within one frame byte and turns 0 away before it is used as an index
// or reduced by 1 for DIMAX.
bool cvGueltig(int cv)
{
    return cv >= 1 && cv <= 255;
}

// Only the given bytes are replaced; later places of Lenz_Buf keep what an older command left
// there.
void lenz(std::initializer_list<int> bytes)
{
    auto& g = G();
    int i = 0;
    for (int b : bytes)
        g.Lenz_Buf(i++) = static_cast<int16_t>(b);
}

// Unlike lenz(), this clears places 0 to 10 first, so a short command carries no bytes of an older
// one.
void dimax(std::initializer_list<int> bytes)
{
    auto& g = G();
    for (int i = 0; i <= 10; ++i)
        g.Dimax_Buf(i) = 0;
    int i = 0;
    for (int b : bytes)
        g.Dimax_Buf(i++) = static_cast<int16_t>(b);
}

void anzeigen(int16_t cv)
{
    if (auto& h = frmLoDec().Anz_CVs)
        h(cv);
}

// The text bypasses Befehl_senden. With the port closed nothing goes out, yet Befehl_Out still
// holds the text.
void schreibenDirekt(const QString& text)
{
    L().Befehl_Out = text;
    if (frmKVL().trfCom.portOpen())
        frmKVL().trfCom.output(Bytes_Von(text));
}

// --- XpressNet -------------------------------------------------------------

void lenzLesen(int16_t cv)
{
    auto& g = G();
    Link_Daten& l = L();
    if (!cvGueltig(cv))
        return;
    l.CV_AktNr = cv;
    l.CV_Antwort = 0;
    lenz({0x22, 0x15, cv});
    Lenz_Out();
    Warten_Ereignisse(0.111f);
    // Cleared a second time, so that an answer noted while the read command was under way does not
    // count as the result asked for next.
    l.CV_Antwort = 0;
    lenz({0x21, 0x10});
    l.Lenz_Quittung = -1;
    Warten_Ereignisse(1.0f);
    // The ten seconds start only now, after the waits above; with 0.111 s per round that allows
    // about 90 requests.
    const float start = vb::Timer();
    for (;;) {
        Befehl_senden();
        Warten_Ereignisse(0.111f);
        // Tested before the time limit, so a value that arrives in the last round still counts.
        if (l.CV_Abbruch == -1 || l.CV_Antwort != 0)
            break;
        if (Zeit_Vergangen(start) > CV_Grenze) {
            frmLoDec().slbHinweis.setCaption(QStringLiteral("CV") + QString::number(cv) + QStringLiteral(" ") +
                                             Txt().keine_Daten_lesbar_oder_Daten + QStringLiteral("!"));
            vb::letEventsRun();
            break;
        }
        // The interface took the command, or the central gave it no slot:
        // ask again.
        if (g.Lenz_InBuf(0) == 0x01 && (g.Lenz_InBuf(1) == 0x04 || g.Lenz_InBuf(1) == 0x05))
            continue;
        break;
    }
    Warten_Ereignisse(0.1f);
    Warten_Ereignisse(1.0f);
    // An answer, an abort and a time-out all leave the loop to this point, so the interface is
    // started anew in each case.
    Interf_Start(g.Betriebs_Flags[0]);
    g.CV_Lesemodus = -1;
    Warten_Ereignisse(1.0f);
}

// --- DIMAX -----------------------------------------------------------------

// Waits until the central's programming answer (0x80) is in; false on abort
// or after the time-out (then CV_FehlerNr).
enum class Ende { Antwort, Abbruch, Zeit };

// The buffer is tested before the first wait, so an answer that came during the caller's own wait
// returns at once. The caller must clear Dimax_InBuf(0) before sending, or an old 0x80 would end
// the wait.
Ende dimaxAntwort(int16_t cv)
{
    auto& g = G();
    Link_Daten& l = L();
    const float start = vb::Timer();
    while (g.Dimax_InBuf(0) != 0x80) {
        Ereignisse_Abwarten(0.01f);
        if (l.CV_Abbruch == -1)
            return Ende::Abbruch;
        if (Zeit_Vergangen(start) > CV_Grenze) {
            l.CV_FehlerNr = cv;
            return Ende::Zeit;
        }
    }
    return Ende::Antwort;
}

void dimaxLesen(int16_t cv)
{
    auto& g = G();
    Link_Daten& l = L();
    if (!cvGueltig(cv))
        return;
    g.CV_Lesemodus = -1;
    l.CV_AktNr = cv;
    l.CV_Antwort = 0;
    g.Dimax_InBuf(0) = 0;
    // The frame counts CVs from 0: CV 1 goes out as 0 and CV 29 as 28.
    dimax({0x56, 0x00, cv - 1});
    Dimax_Out();
    // The result is not needed here, since a time-out has already left the CV number in
    // CV_FehlerNr.
    dimaxAntwort(cv);
}

// --- P50X ------------------------------------------------------------------

// Waits for the first answer byte, at most until 10 s after the command was
// written; false on abort or time-out (then the box and CV_FehlerNr).
bool p50xWarten(int16_t cv, float geschrieben)
{
    Link_Daten& l = L();
    vb::SerialControl& com = frmKVL().trfCom;
    while (com.inBufferCount() < 1) {
        Ereignisse_Abwarten(0.01f);
        if (l.CV_Abbruch == -1)
            return false;
        if (Zeit_Vergangen(geschrieben) > CV_Grenze) {
            Trace_InOut(QStringLiteral("O"), QStringLiteral("No respond IB read CV ") + vb::Str(cv), 0);
            vb::MsgBox(QStringLiteral("No respond IB read CV"), vb::vbExclamation | vb::vbSystemModal,
                       QStringLiteral("IB Read CV"));
            l.CV_FehlerNr = cv;
            return false;
        }
    }
    return true;
}

QString allesLesen()
{
    // Events run before the count is taken, so bytes that come in during that pass are fetched as
    // well.
    vb::letEventsRun();
    vb::SerialControl& com = frmKVL().trfCom;
    const int n = com.inBufferCount();
    return n > 0 ? Bytes_holen(n) : QString();
}

// The value is the text before the first "=", trimmed; it must be a whole
// number a CV can hold.
int p50xWert(const QString& antwort)
{
    // An answer starting "14 =" gives 14, and so does a bare "14" with a line end, because without
    // "=" the whole text is taken. "300=" or a text that is no number gives -1.
    const QString text = antwort.section(QLatin1Char('='), 0, 0).trimmed();
    bool ok = false;
    const int wert = text.toInt(&ok);
    return ok && wert >= 0 && wert <= 255 ? wert : -1;
}

// The read is a dialogue in fixed order: XPT1 must be answered with "Ok" before xPTRD asks for the
// CV, and XPT0 follows once an answer to that was fetched. It runs only while IB_Syntax is -1.
void p50xLesen(int16_t cv)
{
    auto& g = G();
    Link_Daten& l = L();
    if (g.IB_Syntax != -1 || !cvGueltig(cv))
        return;
    g.CV_Lesemodus = -1;
    l.CV_AktNr = cv;
    l.CV_Antwort = 0;
    schreibenDirekt(QStringLiteral("XPT1\r"));
    float geschrieben = vb::Timer();
    Warten_Ereignisse(1.0f);
    if (!p50xWarten(cv, geschrieben))
        return;
    if (!allesLesen().startsWith(QLatin1String("Ok"))) {
        l.CV_FehlerNr = cv;
        return;
    }
    schreibenDirekt(QStringLiteral("xPTRD") + vb::Str(cv) + QStringLiteral("\r"));
    // The limit counts from the writing, so after the fixed wait of 5 s p50xWarten has about 5 s
    // left.
    geschrieben = vb::Timer();
    Warten_Ereignisse(5.0f);
    if (!p50xWarten(cv, geschrieben))
        return;
    const int wert = p50xWert(allesLesen());
    schreibenDirekt(QStringLiteral("XPT0\r"));
    Warten_Ereignisse(1.0f);
    // Drops what came in after XPT0, so that it is not taken for the start of a later answer.
    frmKVL().trfCom.setInBufferCount(0);
    Warten_Ereignisse(8.0f);
    // A bad value is reported only here, after XPT0 has gone out, and leaves CV_Werte unchanged.
    if (wert < 0) {
        l.CV_FehlerNr = cv;
        return;
    }
    g.CV_Werte(cv) = static_cast<int16_t>(wert);
    anzeigen(cv);
    // A value came, as the receivers report it.
    l.CV_Antwort = -1;
    l.CV_LeseOK = -1;
    l.CV_Gelesen = -1;
}

// --- Writing -----------------------------------------------------------------

QString hinweis(int cv, int wert)
{
    const Texte& t = Txt();
    const QString rest = t.wird_uebertragen + QStringLiteral(" ") + t.mit + QStringLiteral(" ") + t.Wert +
                         QStringLiteral(" =") + vb::Str(wert) + QStringLiteral(" !");
    if (cv == 17 || cv == 18)
        return QStringLiteral("CV") + QString::number(cv) + QStringLiteral(" ") + rest;
    // lblEprom is indexed by the CV number itself; only these CVs are named by their label.
    if ((cv >= 1 && cv <= 5) || cv == 9)
        return frmLoDec().lblEprom[cv].caption() + QStringLiteral(" ") + rest;
    if (cv == 29)
        return t.Konfiguration + QStringLiteral(" CV29 ") + rest;
    if (cv >= 67 && cv <= 94)
        return t.Fahr_Kennlinie + QStringLiteral(" CV") + QString::number(cv) + QStringLiteral(" ") + rest;
    return QStringLiteral("CV") + QString::number(cv) + QStringLiteral(" ") + rest;
}

bool langeAdresse(int cv)
{
    auto& g = G();
    // All four conditions must hold. CV29 above 31 means that bit 5 (32) or a higher one is set:
    // 38 passes, 6 does not. The scroll bar holds the address negated, so -1234 stands for 1234.
    return cv == 1 && g.CV_Werte(29) > 31 && g.CV_Direktmodus == -1 && -frmLoDec().vscEWert[1].value() > 127;
}

// false: abort, nothing more is written.
bool lenzSchreiben(int16_t cv)
{
    auto& g = G();
    const int wert = g.CV_Werte(cv);
    // CV_Direktmodus picks the command byte, 0x12 or 0x16; CV number and value follow unchanged in
    // both.
    if (g.CV_Direktmodus == 0)
        lenz({0x23, 0x12, cv, wert});
    else
        lenz({0x23, 0x16, cv, wert});
    frmLoDec().slbHinweis.setCaption(hinweis(cv, wert));
    Lenz_Out();
    Warten_Ereignisse(2.0f);
    // The GO frame is built in the same buffer as the write frame. The four bytes are put back
    // afterwards, so Lenz_Buf ends with the write command whether or not a GO was sent.
    int16_t sicherung[4];
    for (int i = 0; i < 4; ++i)
        sicherung[i] = g.Lenz_Buf(i);
    // Back to operation is a GO: none while GO is barred.
    if (!GO_Gesperrt()) {
        lenz({0x21, 0x81});
        Lenz_Out();
    }
    for (int i = 0; i < 4; ++i)
        g.Lenz_Buf(i) = sicherung[i];
    Warten_Ereignisse(0.111f);
    return true;
}

// cv picks the value, the hint and the error number, while kopfCv is the number sent, one lower:
// CV17 goes as 0x10, CV18 as 0x11.
bool dimaxSchreiben(int16_t cv, int kopfCv)
{
    auto& g = G();
    Link_Daten& l = L();
    const int wert = g.CV_Werte(cv);
    frmLoDec().slbHinweis.setCaption(hinweis(cv, wert));
    l.CV_FehlerNr = 0;
    // An old answer must not pass for the answer to this write.
    g.Dimax_InBuf(0) = 0;
    dimax({0x75, 0x00, kopfCv, wert});
    Dimax_Out();
    // dimaxAntwort starts its own ten seconds after this wait, so a missing answer is reported
    // after about 14 s.
    Warten_Ereignisse(4.0f);
    switch (dimaxAntwort(cv)) {
    case Ende::Abbruch: return false;
    // A time-out still returns true, as does a refused write below: only an abort keeps CV18 from
    // following CV17.
    case Ende::Zeit: return true;
    case Ende::Antwort:
        if (g.Dimax_InBuf(1) != 0x90)
            l.CV_FehlerNr = cv;
        return true;
    }
    return true;
}

} // namespace

void CV_Lesen(int16_t& CVNr)
{
    auto& g = G();
    if (g.ComPortNr == 0)
        return;
    switch (Familie_Aktuell()) {
    case Familie::XpressNet: Lenz_CV_Lesen(CVNr); break;
    case Familie::Dimax: dimaxLesen(CVNr); break;
    case Familie::P50X: p50xLesen(CVNr); break;
    // The other families have no CV read; the call returns without a mark or a hint.
    default: break;
    }
}

void Lenz_CV_Lesen(int16_t& CVNr)
{
    lenzLesen(CVNr);
}

// For a long address the values come from CV_Werte(17) and CV_Werte(18), not from CV1, so both
// must be stored before the call. On P50X nothing is written.
void CV_Programmieren(int16_t& CVNr)
{
    auto& g = G();
    Link_Daten& l = L();
    if (g.ComPortNr == 0 || !cvGueltig(CVNr))
        return;
    const Familie fam = Familie_Aktuell();
    if (fam == Familie::XpressNet) {
        l.CV_AktNr = CVNr;
        g.CV_Lesemodus = -1;
        // Outside direct mode only CVs 1 to 4 are written.
        if (g.CV_Direktmodus == 0 && CVNr > 4)
            return;
        // CVs 6 to 8 are not written to an XpressNet decoder.
        if (CVNr >= 6 && CVNr <= 8)
            return;
        if (langeAdresse(CVNr)) {
            lenzSchreiben(17);
            // An abort during CV17 must be asked for here, before CV18 is sent.
            if (l.CV_Abbruch != -1)
                lenzSchreiben(18);
        } else {
            lenzSchreiben(CVNr);
        }
        return;
    }
    if (fam == Familie::Dimax) {
        if (langeAdresse(CVNr)) {
            if (dimaxSchreiben(17, 0x10))
                dimaxSchreiben(18, 0x11);
        } else {
            dimaxSchreiben(CVNr, CVNr - 1);
        }
    }
}

} // namespace kvl
