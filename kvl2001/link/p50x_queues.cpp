#include "kvl2001/link/p50x_queues.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/p50x_answers.h"
#include "kvl2001/link/p50x_read.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "platform/file_number_text.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"

#include <cmath>

namespace kvl {

namespace {

// Reads the one answer byte of a turnout command; -1 when none came within
// the time-out (already reported).
int weichenAntwort()
{
    Link_Daten& l = L();
    vb::SerialControl& com = frmKVL().trfCom;
    // No receive event meanwhile: the byte belongs to this command, not to a
    // queued one.
    const int schwelle = com.rThreshold();
    com.setRThreshold(0);
    l.Weiche_Wartet = true;
    const float start = vb::Timer();
    const float grenze = G().Com_Timeout / 1000.0f;
    while (com.portOpen() && com.inBufferCount() < 1 && Zeit_Vergangen(start) <= grenze)
        Ereignisse_Abwarten(grenze - Zeit_Vergangen(start));
    int byte = -1;
    if (com.portOpen() && com.inBufferCount() >= 1) {
        const QString b = Bytes_holen(1);
        if (!b.isEmpty())
            byte = Asc(b);
    } else {
        Antwort_Fehlt(0);
    }
    l.Weiche_Wartet = false;
    com.setRThreshold(schwelle == 0 ? 1 : schwelle);
    return byte;
}

void weicheSenden(const QString& befehl)
{
    auto& g = G();
    int wiederholung = 0;
    for (;;) {
        L().Befehl_Out = QStringLiteral("X") + befehl;
        IB_Out();
        const int byte = weichenAntwort();
        vb::Control& bez = frmKVL().lblMagnBez;
        switch (byte) {
        case -1:
        case 0: return;
        case 2:
        case 6:
        case 14:
        case 64: bez.setCaption(g.FehlerTexte_Zentrale(byte)); return;
        case 9:
        case 16:
            if (wiederholung < 2) {
                vb::Sleep(500);
                ++wiederholung;
                continue;
            }
            bez.setCaption(g.FehlerTexte_Zentrale(byte));
            return;
        case 8:
        case 72: bez.setCaption(QStringLiteral("Power On")); return;
        default: bez.setCaption(QStringLiteral("Error ") + QString::number(byte)); return;
        }
    }
}

void schreiben(const QString& text)
{
    Trace_InOut(QStringLiteral("O"), text, -1);
    frmKVL().trfCom.output(Bytes_Von(text));
}

int16_t partnerVon(int lok)
{
    const auto& g = G();
    if (lok < 0 || lok > g.MaxLok || lok > g.Lok_Tab.ubound())
        return DoppelLok_Keine;
    return g.Lok_Tab(lok).DoppelLok;
}

int16_t wendezeitVon(int lok)
{
    const auto& g = G();
    if (lok < 0 || lok > g.MaxLok || lok > g.Lok_Tab.ubound())
        return 0;
    return g.Lok_Tab(lok).Wendezeit;
}

// XLok: a reversal right after a stop holds the next command for the loco's
// turnaround time; the write itself is not held.
void xlokSenden(const QString& eintrag)
{
    Link_Daten& l = L();
    const int lok = AscAt(eintrag, 2) * 256 + AscAt(eintrag, 1);
    const int16_t richtung = static_cast<int16_t>(AscAt(eintrag, 4) & 32);
    const int16_t partner = partnerVon(lok);
    const bool wenden = lok == l.XLok_LokNr && l.XLok_Fahrstufe == 0 && richtung != l.XLok_Richtung &&
                        !(partner < DoppelLok_Keine && l.XLok_Paar != 0);
    if (partner <= DoppelLok_Keine) {
        l.XLok_LokNr = static_cast<int16_t>(lok);
        l.XLok_Richtung = richtung;
        l.XLok_Paar = 0;
    } else if (l.XLok_Paar == 0) {
        l.XLok_LokNr = static_cast<int16_t>(lok);
        l.XLok_Richtung = richtung;
        l.XLok_Paar = 1;
    } else {
        l.XLok_Paar = 0;
    }
    l.XLok_Fahrstufe = static_cast<int16_t>(AscAt(eintrag, 3));
    schreiben(QStringLiteral("X") + eintrag);
    if (wenden) {
        const float dauer = wendezeitVon(lok) / 1000.0f;
        const float faellig = l.XLok_Zeit + dauer;
        for (;;) {
            const float rest = std::fmod(faellig - vb::Timer() + 86400.0f, 86400.0f);
            if (Zeit_Erreicht(faellig) || rest > dauer)
                break;
            Ereignisse_Abwarten(rest);
        }
    }
    l.XLok_Zeit = vb::Timer();
}

void keinCts()
{
    Link_Daten& l = L();
    l.CTS_Summe += frmKVL().trmTimer1.interval();
    if (l.CTS_Summe < 2200 || l.CTS_Ignorieren != 0)
        return;
    const int a = vb::MsgBox(QStringLiteral("No CTS signal for more then 2 seconds!, Close program (Yes)? or Wait "
                                            "for CTS to come active (NO)"),
                             vb::vbYesNo | vb::vbSystemModal, QStringLiteral("No CTS signal"));
    if (a == vb::vbYes) {
        if (auto& ende = drawingHooks().DatMen_Click)
            ende(9);
        return;
    }
    l.CTS_Ignorieren = -1;
    l.CTS_Summe = 0;
}

// Collects a text answer up to its closing "]".
void textAntwort()
{
    Link_Daten& l = L();
    vb::SerialControl& com = frmKVL().trfCom;
    l.IB_Text.clear();
    com.setInputLen(1);
    const float start = vb::Timer();
    const float grenze = G().Com_Timeout / 1000.0f;
    while (!l.IB_Text.endsWith(QLatin1Char(']'))) {
        if (!com.portOpen())
            break;
        if (com.inBufferCount() >= 1) {
            l.IB_Text += Text_Von(com.input());
            continue;
        }
        if (Zeit_Vergangen(start) > grenze) {
            Antwort_Fehlt(static_cast<int>(l.IB_Text.size()));
            break;
        }
        vb::clock().sleep(0.01);
    }
    l.IB_Antwort_Offen = 0;
    if (G().TraceInOut != -1)
        return;
    if (l.IB_Text.size() > 15 && l.IB_Text.startsWith(QLatin1String("Unknown command")))
        Trace_InOut(QStringLiteral("M"), QStringLiteral("Last out is = ") + l.IB_Text.left(15) + QStringLiteral(" + CR"),
                    0);
    else
        Trace_InOut(QStringLiteral("I"), l.IB_Text, 0);
}

} // namespace

void IB_Befehl_Ablegen(const QString& Befehl, int16_t Nr)
{
    Link_Daten& l = L();
    const int op = Asc(Befehl);
    switch (op) {
    case 128:
    case 132:
    case 133:
    case 140:
        l.Cmdstack.push_back(Befehl);
        l.Locostack.push_back(Nr);
        return;
    case 152:
    case 153:
        l.Cmdstack.push_back(Befehl);
        l.Senstack.push_back(Nr);
        return;
    case 82:
    case 136:
    case 160:
    case 162:
    case 165:
    case 166:
    case 167:
    case 200:
    case 201:
    case 202:
    case 203:
    case 206:
    case 226:
    case 240: l.Cmdstack.push_back(Befehl); return;
    case 144:
    case 148:
    case 149: weicheSenden(Befehl); return;
    default:
        G().Antwort = static_cast<int16_t>(vb::MsgBox(QStringLiteral("No used IB command\n\r") + QString::number(op) +
                                                          QStringLiteral(" = X'") +
                                                          QString::number(op, 16).toUpper() + QStringLiteral("'"),
                                                      vb::vbExclamation | vb::vbSystemModal, QStringLiteral("Error")));
        return;
    }
}

void IB_Senden()
{
    Link_Daten& l = L();
    if (l.IB_Antwort_Offen == -1 && l.IB_Bereit == -1) {
        // An answer that does not come would hold the gate for good: after
        // Com_Timeout its command is read out or dropped.
        if (l.Antwort_Laeuft || l.Weiche_Wartet || l.IBstack.empty() ||
            Zeit_Vergangen(l.IB_Sendezeit) * 1000.0f <= static_cast<float>(Com_Timeout_ms()))
            return;
        if (frmKVL().trfCom.inBufferCount() > 0)
            IB_Input();
        else
            IB_Antwort_Verfallen();
        if (l.IB_Antwort_Offen == -1)
            return;
    }
    if (l.Cmdstack.empty())
        IB_Befehl_Ablegen(Chr(200), 0);
    vb::SerialControl& com = frmKVL().trfCom;
    if (!com.ctsHolding()) {
        keinCts();
        return;
    }
    if (l.Cmdstack.empty())
        return;
    l.IB_Antwort_Offen = -1;
    l.IB_Sendezeit = vb::Timer();
    const QString eintrag = l.Cmdstack.front();
    l.IBstack.push_back(eintrag);
    l.Cmdstack.pop_front();
    const int op = Asc(eintrag);
    if (op < 128)
        schreiben(QStringLiteral("X") + eintrag + QStringLiteral("\r"));
    else if (op == 128)
        xlokSenden(eintrag);
    else
        schreiben(QStringLiteral("X") + eintrag);
}

void IB_Input()
{
    Link_Daten& l = L();
    // A parser that lets events run must not be entered again by the
    // receive event: the bytes are its own.
    if (l.Weiche_Wartet || l.Antwort_Laeuft)
        return;
    if (!l.IBstack.empty()) {
        if (l.IBstack.size() > 100) {
            vb::MsgBox(QStringLiteral("Stack.count > 100"), vb::vbExclamation | vb::vbSystemModal,
                       QStringLiteral("Error"));
            IB_Stack_Trace();
        }
    }
    if (!l.IBstack.empty()) {
        const QString eintrag = l.IBstack.front();
        if (Asc(eintrag) < 128) {
            textAntwort();
        } else if (auto& verteilen = linkHooks().IB_Antwort_Verteilen) {
            verteilen(eintrag);
        } else {
            // No answer parser yet: the gate reopens, the bytes stay.
            l.IB_Antwort_Offen = 0;
        }
        if (!l.IBstack.empty())
            l.IBstack.pop_front();
    } else {
        // No command awaits an answer: what waits (line noise, a surplus
        // after an answer) is nobody's, and re-arming the threshold below
        // would raise the receive event for it again and again.
        IB_Eingang_Leeren();
    }
    // Setting the threshold raises the receive event again while bytes
    // wait; bytes nobody asked for must not keep the receiver busy.
    vb::SerialControl& com = frmKVL().trfCom;
    if (com.rThreshold() != 1)
        com.setRThreshold(1);
}

void IB_Stack_Trace(bool Leeren)
{
    Link_Daten& l = L();
    auto zaehlen = [Leeren](auto& stapel) {
        const auto n = stapel.size();
        if (Leeren)
            stapel.clear();
        return QString::number(n);
    };
    QString zeile = QStringLiteral("Cmd=") + zaehlen(l.Cmdstack);
    zeile += QStringLiteral("  Sta=") + zaehlen(l.IBstack);
    zeile += QStringLiteral("  Loc=") + zaehlen(l.Locostack);
    zeile += QStringLiteral("  Def=") + zaehlen(l.Defstack);
    zeile += QStringLiteral("  Sen=") + zaehlen(l.Senstack);
    zeile += QStringLiteral("  Nbr=") + zaehlen(l.Nbrstack);
    if (G().TraceInOut == -1)
        Trace_InOut(QStringLiteral("M"), zeile, 0);
    if (Leeren) {
        frmKVL().trfCom.setInBufferCount(0);
        // No command awaits an answer any more: a closed gate would never
        // open again. An answer being parsed opens it when it ends.
        if (!l.Antwort_Laeuft)
            l.IB_Antwort_Offen = 0;
        // An XStatus asked for is gone with the queues.
        l.IB_Status_Angefordert = 0;
    }
}

} // namespace kvl
