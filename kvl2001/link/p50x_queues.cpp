#include "kvl2001/link/p50x_queues.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/p50x_answers.h"
#include "kvl2001/link/p50x_read.h"
#include "kvl2001/link/family.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/file_number_text.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kvl {

namespace {

// The power command (an emergency off's xPwrOff, GO's xGo) waiting at the
// queue's front goes out when the line is free (below IB_Notaus).
void leistungSenden();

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

// The xGo at the queue's front waits for the switch-off of a turnout
// switching begun before it was filed.
bool goWartet()
{
    const Link_Daten& l = L();
    if (l.Cmdstack.empty() || l.Cmdstack.front() != Chr(167))
        return false;
    return std::any_of(l.IB_Schaltungen_Offen.begin(), l.IB_Schaltungen_Offen.end(),
                       [&](uint32_t nr) { return nr <= l.IB_Go_Nach; });
}

// The power-offs of the queues, oldest first: IBstack, then Cmdstack.
size_t ausZahl()
{
    const Link_Daten& l = L();
    const QString aus = Chr(166);
    return size_t(std::count(l.IBstack.begin(), l.IBstack.end(), aus) +
                  std::count(l.Cmdstack.begin(), l.Cmdstack.end(), aus));
}

// IB_Aus_Eigen keeps one entry per power-off of the queues: those cleared
// from the queues unanswered (the newest ones: a restart empties Cmdstack)
// take theirs along; one filed for no stop has false.
void ausEintraegeAbgleichen()
{
    std::deque<bool>& eigen = L().IB_Aus_Eigen;
    const size_t n = ausZahl();
    eigen.resize(n, false);
}

// Sends the command at the queue's front under CTS; it awaits its answer
// behind those still owed.
void vorneSenden()
{
    Link_Daten& l = L();
    vb::SerialControl& com = frmKVL().trfCom;
    if (!com.ctsHolding()) {
        keinCts();
        return;
    }
    if (l.Cmdstack.empty() || goWartet())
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
        std::erase(l.IB_Verworfene_Loks, Nr);
        return;
    case 152:
    case 153:
        l.Cmdstack.push_back(Befehl);
        l.Senstack.push_back(Nr);
        return;
    case 82:
    case 136:
    case 166:
        l.Cmdstack.push_back(Befehl);
        ausEintraegeAbgleichen();
        return;
    case 167:
        l.IB_Go_Nach = l.IB_Schaltung_Nr;
        l.Cmdstack.push_back(Befehl);
        return;
    case 160:
    case 162:
    case 165:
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
    vorneSenden();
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
        const size_t tiefe = l.IB_Laufend.size();
        l.IB_Laufend.push_back({eintrag});
        if (Asc(eintrag) < 128) {
            textAntwort();
        } else if (auto& verteilen = linkHooks().IB_Antwort_Verteilen) {
            verteilen(eintrag);
        } else {
            // No answer parser yet: the gate reopens, the bytes stay.
            l.IB_Antwort_Offen = 0;
        }
        bool abgegeben = false;
        if (l.IB_Laufend.size() > tiefe) {
            abgegeben = l.IB_Laufend[tiefe].abgegeben;
            l.IB_Laufend.resize(tiefe);
        }
        if (!abgegeben)
            IB_Stapel_Abbauen();
        else if (!l.IBstack.empty())
            // The command left the stack at the off; those sent while its
            // parser waited are owed.
            l.IB_Antwort_Offen = -1;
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
    // A power command waited for this answer.
    leistungSenden();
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
        l.IB_Alt_Offen = 0;
        l.IB_Aus_Eigen.clear();
        frmKVL().trfCom.setInBufferCount(0);
        // No command awaits an answer any more: a closed gate would never
        // open again. An answer being parsed opens it when it ends.
        if (!l.Antwort_Laeuft)
            l.IB_Antwort_Offen = 0;
        // An XStatus asked for is gone with the queues.
        l.IB_Status_Angefordert = 0;
    }
}

namespace {

bool istLokBefehl(int op)
{
    return op == 128 || op == 132 || op == 133 || op == 140;
}

// A power command (xPwrOff, xGo) waits at the queue's front.
bool leistungFaellig()
{
    const auto& c = L().Cmdstack;
    return !c.empty() && (c.front() == Chr(166) || c.front() == Chr(167));
}

// The last power command filed is a power-off: its answer being read, sent
// and unanswered, or queued. It reaches the station after everything sent
// before it. A power-on filed after it (a GO since) needs a new one.
bool ausUnterwegs()
{
    const Link_Daten& l = L();
    const QString aus = Chr(166);
    const QString ein = Chr(167);
    bool zuletztAus = false;
    auto merken = [&](const QString& e) {
        if (e == aus)
            zuletztAus = true;
        else if (e == ein)
            zuletztAus = false;
    };
    for (const auto& a : l.IB_Laufend)
        merken(a.Befehl);
    for (const QString& e : l.IBstack)
        merken(e);
    for (const QString& e : l.Cmdstack)
        merken(e);
    return zuletztAus;
}

// The emergency off comes while a parser waits for the user or for the
// stop it opened, its answer read: it gives its command up, so that the
// stop's window reads the answers behind it and polls, and the power
// commands go out as the line allows.
void antwortAbgeben()
{
    Link_Daten& l = L();
    if (!l.Antwort_Laeuft || l.IB_Laufend.empty())
        return;
    Link_Daten::Laufende_Antwort& a = l.IB_Laufend.back();
    if (!a.wartet || a.abgegeben)
        return;
    a.abgegeben = true;
    IB_Stapel_Abbauen();
    l.IB_Antwort_Offen = l.IBstack.empty() ? int16_t{0} : int16_t{-1};
    l.Antwort_Laeuft = false;
    l.Antwort_Wartet = false;
}

// Drops the queued xGo and loco commands (speed, function and their
// requests) with their loco entries; keeps the locos whose drive commands
// went.
void verwerfen()
{
    Link_Daten& l = L();
    // The loco entries of the commands sent come first.
    size_t lokEintrag = size_t(std::count_if(l.IBstack.begin(), l.IBstack.end(),
                                             [](const QString& e) { return istLokBefehl(Asc(e)); }));
    std::deque<QString> bleibt;
    for (const QString& eintrag : l.Cmdstack) {
        const int op = Asc(eintrag);
        if (istLokBefehl(op)) {
            if (lokEintrag < l.Locostack.size()) {
                if (op == 128)
                    l.IB_Verworfene_Loks.push_back(l.Locostack[lokEintrag]);
                l.Locostack.erase(l.Locostack.begin() + std::ptrdiff_t(lokEintrag));
            }
            continue;
        }
        if (op == 167 || op == 136)
            continue;
        bleibt.push_back(eintrag);
    }
    l.Cmdstack = std::move(bleibt);
}

bool weckerGestellt = false;

// The answer owed does not come: once its wait has run out the pump drops
// it, and the power-off goes.
void weckerStellen()
{
    if (weckerGestellt || QCoreApplication::instance() == nullptr)
        return;
    const float frist = static_cast<float>(Com_Timeout_ms()) / 1000.0f;
    const float rest = frist - Zeit_Vergangen(L().IB_Sendezeit);
    const int ms = std::clamp(static_cast<int>(std::ceil(rest * 1000.0f)) + 10, 50, Com_Timeout_ms() + 50);
    weckerGestellt = true;
    QTimer::singleShot(ms, QCoreApplication::instance(), [] {
        weckerGestellt = false;
        if (!leistungFaellig())
            return;
        IB_Senden();
        leistungSenden();
    });
}

void leistungSenden()
{
    Link_Daten& l = L();
    if (!leistungFaellig() || !frmKVL().trfCom.portOpen())
        return;
    if (l.Antwort_Laeuft) {
        // A parser waiting for the user or for the stop it opened has its
        // answer on the line already: the station answers in order, so the
        // power-off's answer comes after the parser's bytes, read or not.
        // Any other parser sends the power-off when it has read its answer.
        if (l.Antwort_Wartet)
            vorneSenden();
        return;
    }
    if (l.IB_Antwort_Offen == -1 && l.IB_Bereit == -1 && !l.IBstack.empty()) {
        // The answer owed is read first when it has come; else the
        // power command goes once it comes (the receive event reads it) or
        // its wait has run out.
        if (IB_Wartend() > 0 && !l.Weiche_Wartet)
            IB_Input();
        else
            weckerStellen();
        return;
    }
    IB_Senden();
}

} // namespace

void IB_Stapel_Abbauen()
{
    Link_Daten& l = L();
    if (l.IBstack.empty())
        return;
    ausEintraegeAbgleichen();
    if (l.IBstack.front() == Chr(166) && !l.IB_Aus_Eigen.empty())
        l.IB_Aus_Eigen.pop_front();
    l.IBstack.pop_front();
    if (l.IB_Alt_Offen > 0)
        --l.IB_Alt_Offen;
    // A power-off sent while the answer was read is owed still.
    if (!l.IBstack.empty())
        l.IB_Antwort_Offen = -1;
}

bool IB_Antwort_Vor_Notaus()
{
    const Link_Daten& l = L();
    // A parser that gave its command up at an off knows for itself.
    if (!l.IB_Laufend.empty() && l.IB_Laufend.back().abgegeben)
        return l.IB_Laufend.back().vorNotaus;
    return l.IB_Alt_Offen > 0;
}

void IB_Notaus()
{
    Link_Daten& l = L();
    FrmKVL& f = frmKVL();
    f.trmTimer1.setEnabled(false);
    antwortAbgeben();
    // Read before the queued xGo goes: an off sent before a GO is no off
    // now. With the stop's window standing it is the user's F9 again, and
    // it sends its own.
    const bool unterwegs = ausUnterwegs() && !frmNotaus().visible();
    l.IB_Alt_Offen = static_cast<int16_t>(std::min<size_t>(l.IBstack.size(), 32767));
    for (auto& a : l.IB_Laufend)
        if (a.abgegeben)
            a.vorNotaus = true;
    // Nothing that powers on or drives follows the power-off.
    verwerfen();
    // The power is off from now on, whatever the station answered last: a
    // GO after this always sends xGo, and the station's next power-on report
    // is the one that counts.
    l.IB_Zustand = l.IB_Zustand == 2 || l.IB_Zustand == 3 ? int16_t{3} : int16_t{1};
    const QString aus = Chr(166);
    ausEintraegeAbgleichen();
    if (!unterwegs || std::find(l.Cmdstack.begin(), l.Cmdstack.end(), aus) != l.Cmdstack.end()) {
        // Before whatever waits, once: behind the power-offs sent.
        std::erase(l.Cmdstack, aus);
        l.Cmdstack.push_front(aus);
        ausEintraegeAbgleichen();
        l.IB_Aus_Eigen.back() = false;
    }
    // Each off under way is now one for the stop the program shows: its
    // answer opens no second one.
    if (frmNotaus().visible() || frmKVL().lblHinweis.caption() == Txt().NOTAUS)
        std::fill(l.IB_Aus_Eigen.begin(), l.IB_Aus_Eigen.end(), true);
    leistungSenden();
    // No sleeps waiting for the answer (a held emergency-off key would
    // block the program at every repeat): while an answer is owed (the
    // power-off's, or the one it waits for), the receive event reads it as
    // it comes.
    f.trfCom.setRThreshold(leistungFaellig() || l.IB_Antwort_Offen == -1 ? 1 : 0);
}

void IB_Freigabe()
{
    Link_Daten& l = L();
    const QString ein = Chr(167);
    l.IB_Go_Nach = l.IB_Schaltung_Nr;
    std::erase(l.Cmdstack, ein);
    // Behind an off still queued: the user's GO came after it.
    const bool hinterAus = !l.Cmdstack.empty() && l.Cmdstack.front() == Chr(166);
    l.Cmdstack.insert(l.Cmdstack.begin() + (hinterAus ? 1 : 0), ein);
    leistungSenden();
    vb::SerialControl& com = frmKVL().trfCom;
    if ((leistungFaellig() || l.IB_Antwort_Offen == -1) && com.portOpen() && com.rThreshold() != 1)
        com.setRThreshold(1);
}

void IB_Leitung_Bereit()
{
    leistungSenden();
}

bool IB_Aus_Fuer_Notaus()
{
    Link_Daten& l = L();
    ausEintraegeAbgleichen();
    return !l.IBstack.empty() && l.IBstack.front() == Chr(166) && !l.IB_Aus_Eigen.empty() && l.IB_Aus_Eigen.front();
}

uint32_t IB_Schaltung_Beginn()
{
    Link_Daten& l = L();
    l.IB_Schaltungen_Offen.push_back(++l.IB_Schaltung_Nr);
    return l.IB_Schaltung_Nr;
}

void IB_Schaltung_Ende(uint32_t Nr, bool Senden)
{
    std::erase(L().IB_Schaltungen_Offen, Nr);
    if (Senden)
        leistungSenden();
}

} // namespace kvl
