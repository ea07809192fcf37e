/*
 * Parses the bytes a P50X station sends back and carries them into the program's state: loco
 * records, the s88 buffers, accessory reports, the power state and the version texts. The
 * dispatcher gets the text of the answered command, runs the matching parser and afterwards tidies
 * up whatever the parser left behind. Parsers pull their bytes one by one with IB_Byte, which
 * leaves by exception when a byte is missing. The fronts of Locostack and Senstack tell which loco
 * or module an answer is about, as the answer itself does not say. IB_Zustand gathers the power
 * state from the halt, power, status and event answers, and a change in it can open or end the
 * emergency stop.
 */
#include "kvl2001/link/p50x_answers.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/accessory_drawing.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/byte_text.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/loco_drive_internal.h"
#include "kvl2001/link/off_mark.h"
#include "kvl2001/link/p50x_queues.h"
#include "kvl2001/link/p50x_read.h"
#include "kvl2001/link/p50x_status.h"
#include "kvl2001/link/senders.h"
#include "kvl2001/services/trace_files.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/rare32.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"
#include "platform/vb_error.h"

#include <utility>

namespace kvl {

namespace {

QString zahl(int n) { return QString::number(n); }

void traceI(const QString& text) { Trace_InOut(QStringLiteral("I"), text, 0); }
void traceM(const QString& text) { Trace_InOut(QStringLiteral("M"), text, 0); }

// Gives the record of a loco, or null when the number lies outside the table, so callers must test
// the result. The -1 that aeltesteLok returns for an empty stack ends up as null here too.
Lok_Satz* lokSatz(int lok)
{
    auto& g = G();
    if (lok < 0 || lok > g.MaxLok || lok > g.Lok_Tab.ubound())
        return nullptr;
    return &g.Lok_Tab(lok);
}

// The cycle counts as running while trmTimer1 is enabled; xhaltAntwort ends it by disabling that
// timer.
bool zyklusLaeuft() { return frmKVL().trmTimer1.enabled(); }

// The parser waits for the user (a box) or for the emergency stop it opened.
// With its answer read (gelesen), an emergency off meanwhile takes its
// command from it (IB_Notaus), and it goes on reading when the wait ends.
// With bytes of its own still unread it reads nothing meanwhile: an
// emergency off goes on the line at once.
class Wartet {
public:
    // The old value of Antwort_Wartet is kept and put back at the end, so a wait inside another
    // wait does not clear the flag too early.
    explicit Wartet(bool gelesen = true) : vorher_(std::exchange(L().Antwort_Wartet, true))
    {
        Link_Daten& l = L();
        // Only the newest running answer is marked, and only when it is neither waiting nor handed
        // over already. An inner Wartet therefore leaves the mark of the outer one alone.
        if (gelesen && l.Antwort_Laeuft && !l.IB_Laufend.empty() && !l.IB_Laufend.back().wartet &&
            !l.IB_Laufend.back().abgegeben) {
            // The position is kept instead of a reference, because IB_Laufend may grow or shrink
            // while the wait lasts.
            stelle_ = l.IB_Laufend.size() - 1;
            l.IB_Laufend.back().wartet = true;
        }
    }
    ~Wartet()
    {
        Link_Daten& l = L();
        l.Antwort_Wartet = vorher_;
        // This covers two cases: nothing was marked (size_t(-1) is larger than any size), or the
        // list was shortened during the wait and the entry is gone.
        if (stelle_ >= l.IB_Laufend.size())
            return;
        Link_Daten::Laufende_Antwort& a = l.IB_Laufend[stelle_];
        a.wartet = false;
        // The answer was handed over during the wait; this parser now reads on, so an answer is in
        // progress again.
        if (a.abgegeben)
            l.Antwort_Laeuft = true;
    }
    Wartet(const Wartet&) = delete;
    Wartet& operator=(const Wartet&) = delete;

private:
    bool vorher_;
    size_t stelle_ = size_t(-1);
};

// Pass gelesen as false when the caller has bytes of its answer still to read after the box
// closes.
int box(const QString& text, int knoepfe, const QString& titel = QString(), bool gelesen = true)
{
    Wartet wartet(gelesen);
    return vb::MsgBox(text, knoepfe, titel);
}

// Recognised by the caption alone: the stop counts as shown only while lblHinweis carries exactly
// the text Txt().NOTAUS.
bool notausAngezeigt() { return frmKVL().lblHinweis.caption() == Txt().NOTAUS; }

// The loco of the oldest loco command, -1 when none is filed.
int aeltesteLok()
{
    const auto& s = L().Locostack;
    return s.empty() ? -1 : s.front();
}

// An empty stack is allowed, since the queues can be emptied while a parser is still waiting for
// its bytes.
void lokstapelAbbauen()
{
    auto& s = L().Locostack;
    if (!s.empty())
        s.pop_front();
}

// The direction the station reported (vorwaerts), with the arrows turned
// where it changed.
void richtungMelden(int lok, Lok_Satz& satz, bool vorwaerts)
{
    // The arrows are turned only when the stored direction is the opposite one. A record whose
    // direction is neither 1 nor -1 just takes over the reported value, without a turn.
    if (vorwaerts) {
        if (satz.Fahrtrichtung == -1)
            fahren::richtungspfeile(lok, 1);
        satz.Fahrtrichtung = 1;
    } else {
        if (satz.Fahrtrichtung == 1)
            fahren::richtungspfeile(lok, -1);
        satz.Fahrtrichtung = -1;
    }
    satz.FahrtrichtungAlt = satz.Fahrtrichtung;
}

// The panel for the current loco, else its button in the loco bar.
void anzeigen(int lok, const Lok_Satz& satz)
{
    // The speed shown is g.AktGeschw, not the step in the record, and the choice of display hangs
    // on g.AktLokNr. The caller has to set the current loco first.
    auto& g = G();
    if (fahren::amFahrpult(g.AktLokNr))
        fahren::fahrpultAnzeigen(g.AktGeschw);
    else
        fahren::lokleisteStand(lok, g.AktGeschw, satz.Fahrtrichtung);
}

void notausKlicken()
{
    auto& g = G();
    Link_Daten& l = L();
    // Three conditions keep a second stop from opening: none is wanted by the program, the form is
    // not up yet, and Betriebs_Flags[0] is -1. The guard spans the whole call, so the answer
    // counts as waiting until the stop returns.
    if (l.Stop_Gewollt == 0 && !frmNotaus().visible() && g.Betriebs_Flags[0] == -1) {
        Wartet wartet;
        Notaus_Der_Station([] { frmKVL().picNotaus.click(); });
    }
}

void xfuncStsAntwort()
{
    auto& g = G();
    // The function byte follows only after status 0. With another status the answer is one byte
    // long, and a second read would run into the time-out.
    const int status = IB_Byte();
    if (status == 0) {
        const int fkt = IB_Byte();
        if (g.AktLokNr > 0) {
            if (Lok_Satz* satz = lokSatz(g.AktLokNr)) {
                // One byte carries eight functions: the low four bits go to Fkt1_4, the high four
                // to Fkt5_8. For example 163 gives 163 & 15 = 3 and 163 / 16 = 10.
                satz->Fkt1_4 = static_cast<int16_t>(fkt & 15);
                satz->Fkt5_8 = static_cast<int16_t>((fkt / 16) & 15);
            }
        }
        if (frmAbl().picSonderf.visible())
            if (auto& h = linkHooks().txtFAdr_Change)
                h();
    }
    lokstapelAbbauen();
}

void xhaltAntwort()
{
    Link_Daten& l = L();
    // A halt that arrives while the power is off (1) gives 3, which stands for both; from any
    // other state it gives 2.
    l.IB_Zustand = l.IB_Zustand == 1 ? 3 : 2;
    // State and timer are set before the byte is read, so the cycle stops even when IB_Byte leaves
    // by exception.
    frmKVL().trmTimer1.setEnabled(false);
    // The station's one byte is awaited, so it cannot come late and be
    // taken as the next command's answer.
    IB_Byte();
    IB_Eingang_Leeren();
    traceI(QStringLiteral("Halt"));
}

void xpwrOffAntwort()
{
    Link_Daten& l = L();
    // The answer to a power-off the program sent for a stop it shows or
    // has ended since: the station only did as asked. It opens no second
    // stop (which would drop the xGo that ended the first) and leaves
    // Notaus_Zentrale alone. Each power-off knows this for itself: the
    // user's offs may be several under way.
    const bool eigen = IB_Aus_Fuer_Notaus();
    // The halt is kept: from 2 or 3 the state becomes 3, otherwise 1.
    l.IB_Zustand = l.IB_Zustand == 2 || l.IB_Zustand == 3 ? 3 : 1;
    traceI(QStringLiteral("Power Off"));
    // Taken before the byte is read, so the decision below rests on the cycle as it was when the
    // answer arrived.
    const bool zyklus = zyklusLaeuft();
    IB_Byte();
    // The state is already updated and the byte read at this point; only the opening of a stop is
    // skipped.
    if (!zyklus || eigen)
        return;
    if (l.Stop_Gewollt == 0 && !frmNotaus().visible() && G().Betriebs_Flags[0] == -1) {
        {
            // The inner block ends the wait before Notaus_Zentrale is set. That flag marks a stop
            // that came from the station, not from the program.
            Wartet wartet;
            Notaus_Der_Station([] { frmKVL().picNotaus.click(); });
        }
        l.Notaus_Zentrale = -1;
    }
}

void xpwrOnAntwort()
{
    Link_Daten& l = L();
    if (IB_Antwort_Vor_Notaus()) {
        // The answer to an xGo sent before the newest emergency off: the
        // power-off follows it to the station. It is no GO of the station's
        // and ends no emergency stop.
        IB_Byte();
        traceM(QStringLiteral("Power On before the emergency off"));
        return;
    }
    // Power on clears 1 and 3. A plain halt (2) stays as it is.
    if (l.IB_Zustand == 1 || l.IB_Zustand == 3)
        l.IB_Zustand = 0;
    IB_Byte();
    traceM(QStringLiteral("Power On"));
    // The stop is ended through its own button, so it takes the same path as when the user presses
    // it.
    if (notausAngezeigt())
        frmNotaus().sevNotGo.click();
}

void xeventAntwort()
{
    vb::Sleep(10);
    // Read in every case: left in the buffer, the bytes would become the
    // next command's answer. They are evaluated only while the cycle runs or
    // the emergency stop is shown.
    const bool auswerten = notausAngezeigt() || zyklusLaeuft();
    int16_t b1 = static_cast<int16_t>(IB_Byte());
    // Bit 7 of each byte announces one more byte. A first byte of 5 ends the answer, while 133
    // (128 + 5) makes the second be read; a byte that was not announced counts as 0.
    int16_t b2 = (b1 & 128) ? static_cast<int16_t>(IB_Byte()) : int16_t{0};
    int16_t b3 = (b2 & 128) ? static_cast<int16_t>(IB_Byte()) : int16_t{0};
    if (b3 & 128) {
        const int b4 = IB_Byte();
        if (auswerten)
            box(QStringLiteral("intByte4 gefunden! ") + zahl(QString::number(b4).at(0).unicode()), vb::vbOKOnly);
    }
    // A first byte of 0, or one with bit 64 alone, is not passed on.
    if (!auswerten || b1 == 0 || b1 == 64)
        return;
    Link_Daten& l = L();
    // Kept because IB_Status_Event may change IB_Zustand. Only a change to 0 is taken back below;
    // a reported halt or power-off stays in force.
    const int16_t zustand = l.IB_Zustand;
    IB_Status_Event(b1, b2, b3);
    // Asked before the newest emergency off: a power-on it reports is not
    // the station's now and ends no stop.
    if (IB_Antwort_Vor_Notaus() && l.IB_Zustand == 0)
        l.IB_Zustand = zustand;
}

void xsensOffAntwort()
{
    // The byte is read only to empty the line. If it does not come, the exception skips the
    // removal below and the dispatcher removes the entry instead.
    IB_Byte();
    auto& s = L().Senstack;
    if (!s.empty())
        s.pop_front();
}

// Waits a moment for the rest of an answer that is not read and drops it.
void verwerfen()
{
    vb::Sleep(10);
    IB_Eingang_Leeren();
}

// Returns null for a status that is not listed; the caller then traces the raw character. With 65
// and 66 the command was accepted, so these are notes and not refusals.
const char* xlokText(int status)
{
    switch (status) {
    case 2: return "Illegal Par. value";
    case 8: return "Loco cmd buffer full";
    case 11: return "No slot available";
    case 12: return "Illegal Locnbr for this protocol";
    case 13: return "Loco controlled by other device";
    case 65: return "Cmd accepted but in Halt mode";
    case 66: return "Cmd accepted but Power off";
    default: return nullptr;
    }
}

QString xlokStsText(int status, int lok)
{
    switch (status) {
    case 2: return QStringLiteral("Illegal parameter value");
    case 8: return QStringLiteral("No loco space in IB cmd buffer");
    case 10: return QStringLiteral("No loco status available");
    case 11: return QStringLiteral("No slot available");
    case 12: return QStringLiteral("Loco # ") + zahl(lok) + QStringLiteral(" is illegal for this protocol");
    case 13: return QStringLiteral("Loco # ") + zahl(lok) + QStringLiteral(" already controlled by another device");
    case 65: return QStringLiteral("Loco status update but IB in 'Halt' mode");
    case 66: return QStringLiteral("Loco status update but IB in 'Power Off' mode");
    default:
        return QStringLiteral("Unknown event byte of loco #  ") + zahl(lok) + QStringLiteral(":  ") + zahl(status);
    }
}

// The same code names different formats depending on the station: with DigSysNr 6 a 3 is DCC and a
// 2 Märklin-II, otherwise a 3 is FMZ and a 2 DCC.
QString formatText(int p)
{
    const bool ec = G().DigSysNr == 6;
    switch (p) {
    case 0: return QStringLiteral(" = Märklin");
    case 1: return ec ? QStringLiteral(" = Märklin-I") : QStringLiteral(" = Selectrix");
    case 2: return ec ? QStringLiteral(" = Märklin-II") : QStringLiteral(" = DCC");
    case 3: return ec ? QStringLiteral(" = DCC") : QStringLiteral(" = FMZ");
    default: return QStringLiteral(" = unknown");
    }
}

QString letzteAcht(int byte)
{
    return vb::Num2Bin(byte).right(8);
}

} // namespace

void IB_Antwort_Verteilen(const QString& Befehl)
{
    Link_Daten& l = L();
    const int op = Asc(Befehl);
    // The sizes before parsing show afterwards whether the parser removed its own entry. With 3
    // entries before and 2 after, nothing is left to do; if an exception struck before the removal
    // there are still 3, and the dispatcher takes one away.
    const size_t loks = l.Locostack.size();
    const size_t sensoren = l.Senstack.size();
    const bool lokBefehl = op == 128 || op == 132 || op == 133 || op == 140;
    const bool sensorBefehl = op == 152 || op == 153;
    l.Antwort_Laeuft = true;
    try {
        switch (op) {
        case 128: IB_XLok_Antwort(); break;
        case 132: IB_XLokSts_Antwort(); break;
        case 133: IB_XLokCfg_Antwort(); break;
        case 136: IB_XFunc_Antwort(Befehl); break;
        case 140: IB_XFuncSts_Antwort(); break;
        case 152:
            // The box comes up before any byte of this answer is read, hence the false at the end
            // of the call.
            box(QStringLiteral("Stop command XSensor"), vb::vbExclamation | vb::vbSystemModal, QStringLiteral("Check"),
                false);
            IB_XSensor_Antwort();
            break;
        case 153: xsensOffAntwort(); break;
        case 160:
            if (G().DigSysNr == 6)
                EC_Version();
            else
                IB_Version();
            break;
        case 162: IB_XStatus_Antwort(); break;
        case 165: IB_XHalt_Antwort(); break;
        case 166: IB_XPwrOff_Antwort(); break;
        case 167: IB_XPwrOn_Antwort(); break;
        case 200: IB_XEvent_Antwort(); break;
        case 201:
            // With the power off (1 or 3) loco events are not evaluated; their bytes are thrown
            // away unread.
            if (l.IB_Zustand == 1 || l.IB_Zustand == 3)
                verwerfen();
            else
                IB_XEvtLok_Antwort();
            break;
        case 202: IB_XEvtTrn_Antwort(); break;
        case 203:
            vb::Sleep(10);
            IB_XEvtSen_Antwort();
            break;
        case 206: IB_XEvtPT_Antwort(); break;
        // The single byte is taken off the line and has no further effect.
        case 226: IB_Byte(); break;
        case 240: IB_PT_Antwort(); break;
        // The length of an unlisted answer is not known here, so all that arrives within the short
        // wait is dropped.
        default: verwerfen(); break;
        }
    } catch (const IB_Antwort_Fehlt&) {
        // Reported by the reader; what came of the answer is dropped.
        IB_Eingang_Leeren();
    } catch (const vb::VbError& e) {
        // The error ends here and is not passed on, because the stack and gate clean-up below has
        // to run for a failed answer too.
        traceM(QStringLiteral("IB answer error ") + zahl(e.number()));
        IB_Eingang_Leeren();
    }
    // One stack entry per command, answered or dropped (unless the queues
    // were emptied meanwhile).
    if (lokBefehl && loks > 0 && l.Locostack.size() == loks)
        l.Locostack.pop_front();
    if (sensorBefehl && sensoren > 0 && l.Senstack.size() == sensoren)
        l.Senstack.pop_front();
    // A status answer, read or dropped, lets the next status change ask again.
    if (op == 162)
        l.IB_Status_Angefordert = 0;
    // Cleared last, when the stacks match the outstanding commands again; a parser that fails with
    // one of the two caught exceptions gets here as well.
    l.Antwort_Laeuft = false;
    l.IB_Antwort_Offen = 0;
}

void IB_Antwort_Verfallen()
{
    Link_Daten& l = L();
    // With no command outstanding there is nothing to drop, and only the gate has to be opened.
    if (l.IBstack.empty()) {
        l.IB_Antwort_Offen = 0;
        return;
    }
    // The opcode must be read before IB_Stapel_Abbauen removes the command it belongs to.
    const int op = Asc(l.IBstack.front());
    IB_Stapel_Abbauen();
    if ((op == 128 || op == 132 || op == 133 || op == 140) && !l.Locostack.empty())
        l.Locostack.pop_front();
    if ((op == 152 || op == 153) && !l.Senstack.empty())
        l.Senstack.pop_front();
    if (op == 162)
        l.IB_Status_Angefordert = 0;
    // The number of bytes that did arrive goes into the report, so it is taken before the buffer
    // is emptied.
    Antwort_Fehlt(IB_Wartend());
    IB_Eingang_Leeren();
    // The gate stays shut while other commands still wait for their answers.
    if (l.IBstack.empty())
        l.IB_Antwort_Offen = 0;
}

void IB_XLok_Antwort()
{
    Link_Daten& l = L();
    if (l.Locostack.empty()) {
        box(QStringLiteral("Locostack count = 0"), vb::vbOKCancel | vb::vbExclamation | vb::vbSystemModal,
            QStringLiteral("Error"), false);
        // The byte is the answer all the same; left, it would be the next one's.
        IB_Byte();
        return;
    }
    // The number is only looked at here. The entry goes after the byte is read, so a missing byte
    // leaves it for the dispatcher to remove.
    const int lok = aeltesteLok();
    const int status = IB_Byte();
    // Every status but 0 is traced, including 65 and 66, where the station did accept the command.
    if (status != 0) {
        const char* text = xlokText(status);
        traceI(QStringLiteral("L#") + zahl(lok) + QStringLiteral(" ") +
               (text ? QString::fromLatin1(text) : Chr(status)));
    }
    lokstapelAbbauen();
}

void IB_XLokSts_Antwort()
{
    auto& g = G();
    const int lok = aeltesteLok();
    const int status = IB_Byte();
    // Status 0 is followed by three more bytes, any other status by none.
    if (status == 0) {
        IB_Byte();  // speed, not used
        const int f = IB_Byte();
        const int v = IB_Byte();
        Lok_Satz* satz = lokSatz(lok);
        // All bytes are read by now, so an unknown or undefined loco can be skipped without
        // leaving anything in the buffer.
        if (satz && satz->Definiert != 0) {
            g.AktLokNr = static_cast<int16_t>(lok);
            // In this byte bit 32 stands for forwards and bit 16 for the light.
            richtungMelden(lok, *satz, (f & 32) != 0);
            satz->Licht = (f & 16) ? int16_t{-1} : int16_t{0};
            // The reported value lies one above the program's step, with 0 and 1 both meaning
            // standstill. With MinStufe 2 and MaxStufe 15, a 10 becomes step 9, while 40 is out of
            // range and falls back to MinStufe, 2.
            if (v < 2)
                satz->Fahrstufe = 0;
            else if (v >= satz->MinStufe && v <= satz->MaxStufe)
                satz->Fahrstufe = static_cast<int16_t>(v - 1);
            else
                satz->Fahrstufe = satz->MinStufe;
            if (fahren::amFahrpult(g.AktLokNr)) {
                g.AktGeschw = satz->Fahrstufe;
                fahren::fahrpultAnzeigen(g.AktGeschw);
            } else {
                fahren::lokleisteStand(g.AktLokNr, g.AktGeschw, satz->Fahrtrichtung);
            }
        }
    } else {
        traceI(xlokStsText(status, lok));
    }
    lokstapelAbbauen();
}

void IB_XLokCfg_Antwort()
{
    auto& g = G();
    const int lok = aeltesteLok();
    // Only status 0 brings the four further bytes. Status 2 is traced, and other values are passed
    // over without a message.
    const int status = IB_Byte();
    if (status == 2)
        traceI(QStringLiteral("Lok ") + zahl(lok) + QStringLiteral(" = illegaler Parameter"));
    if (status == 0) {
        const int p = IB_Byte();
        traceI(QStringLiteral("Lok ") + zahl(lok) + formatText(p));
        const int n = IB_Byte();
        traceI(QStringLiteral("Speedsteps = ") + zahl(n));
        // These two bytes are used for the trace only, but they must be read or they would be
        // taken for the next answer.
        const int q = IB_Byte();
        const int r = IB_Byte();
        if (IB_Trace())
            traceM(QStringLiteral("L#") + zahl(lok) + QStringLiteral("B1:0B2:") + zahl(p) + QStringLiteral("B3:") +
                   zahl(n) + QStringLiteral("B4:") + zahl(q) + QStringLiteral("B5:") + zahl(r));
        Lok_Satz* satz = lokSatz(lok);
        if (satz == nullptr) {
            traceM(QStringLiteral("L#") + zahl(lok) + QStringLiteral(" out of range"));
        } else if (satz->Definiert != 0) {
            g.AktLokNr = static_cast<int16_t>(lok);
            satz->Datenformat = static_cast<int16_t>(p);
            // The one reported number of speed steps fills all three fields, so they agree after
            // this answer.
            satz->StufenCodeZentrale = static_cast<int16_t>(n);
            satz->StufenCode = static_cast<int16_t>(n);
            satz->Fahrstufen = static_cast<int16_t>(n);
            anzeigen(lok, *satz);
        }
    }
    lokstapelAbbauen();
}

void IB_XFunc_Antwort(const QString& Befehl)
{
    const int status = IB_Byte();
    // The loco number comes from the command itself, low byte first: 44 and 1 give 44 + 256 = 300.
    // XFunc has no entry in Locostack, so nothing is removed here.
    const int lok = AscAt(Befehl, 1) + 256 * AscAt(Befehl, 2);
    switch (status) {
    case 2: traceI(QStringLiteral("Illegal parameter value")); break;
    case 11: traceI(QStringLiteral("No slot available")); break;
    case 12: traceI(QStringLiteral("Loco # ") + zahl(lok) + QStringLiteral(" is illegal for this protocol")); break;
    default: break;
    }
}

void IB_XFuncSts_Antwort() { xfuncStsAntwort(); }
void IB_XHalt_Antwort() { xhaltAntwort(); }
void IB_XPwrOff_Antwort() { xpwrOffAntwort(); }
void IB_XPwrOn_Antwort() { xpwrOnAntwort(); }
void IB_XEvent_Antwort() { xeventAntwort(); }

void IB_XSensor_Antwort()
{
    auto& s = L().Senstack;
    // The answer holds just the two contact bytes, so the module number comes from the stack. An
    // empty stack gives 0, which S88_Auswerten reports as illegal after both bytes have been read.
    int16_t modul = s.empty() ? int16_t{0} : s.front();
    int16_t b1 = static_cast<int16_t>(IB_Byte());
    int16_t b2 = static_cast<int16_t>(IB_Byte());
    S88_Auswerten(modul, b1, b2);
    if (!s.empty())
        s.pop_front();
}

void S88_Auswerten(int16_t& Modul, int16_t& Byte1, int16_t& Byte2)
{
    auto& g = G();
    // Modules count from 1. The check also protects the index sums below, which would be negative
    // for module 0.
    if (Modul < 1 || Modul > g.MaxRM) {
        const QString text = QStringLiteral("S88 #") + zahl(Modul) + QStringLiteral(" = illegal number");
        frmKVL().slbAblaufMeldung.setCaption(text);
        if (IB_Trace())
            traceM(text);
        IB_Stack_Trace();
        return;
    }
    // Each module takes two bytes: module 3 uses positions 4 and 5. The buffer is extended to the
    // full length first, so both writes fall inside it.
    const int laenge = 2 * g.MaxRM;
    if (g.BufTr.size() < laenge)
        g.BufTr.append(QByteArray(laenge - g.BufTr.size(), '\0'));
    g.BufTr[2 * Modul - 2] = static_cast<char>(Byte1 & 255);
    g.BufTr[2 * Modul - 1] = static_cast<char>(Byte2 & 255);
    // The evaluated reading moves to BufRMa and BufRM starts again with zeros, even when the hook
    // below is not called.
    g.BufRMa = g.BufRM;
    g.BufRM = QByteArray(laenge + 1, '\0');
    // BufTra takes the previous reading and BufTrn the new one, so the order of these two lines
    // matters: reversed, the comparison would find no change.
    g.BufTra = g.BufTrn;
    g.BufTrn = g.BufTr;
    // With Fpl_Betrieb at 1 the hook is called for an unchanged reading as well.
    if (g.Fpl_Betrieb == 1 || g.BufTrn != g.BufTra)
        if (auto& h = linkHooks().RM_Uebernehmen)
            h();
}

void IB_XStatus_Antwort()
{
    Link_Daten& l = L();
    const int b1 = IB_Byte();
    // As with the event answer, bit 7 announces a further byte.
    const int b2 = (b1 & 128) ? IB_Byte() : 0;
    if (b2 & 128)
        IB_Byte();  // byte 3, not used
    if (IB_Antwort_Vor_Notaus()) {
        // Asked before the newest emergency off: the power it shows is not
        // the station's now.
        l.IB_Status_Angefordert = 0;
        l.IB_Statusbyte = static_cast<int16_t>(b1);
        return;
    }
    // Bit 8 stands for power on and bit 16 for halt: 24 gives 2, 16 alone 3, 8 alone 0, and
    // neither gives 1. The test for both bits must come first, or the next branch would catch 24.
    if ((b1 & 24) == 24) {
        l.IB_Zustand = 2;
    } else if (b1 & 16) {
        l.IB_Zustand = 3;
    } else if (b1 & 8) {
        l.IB_Zustand = 0;
    } else {
        l.IB_Zustand = 1;
        // A power-off the program wanted opens no stop. The mark is used up by this one answer, so
        // a later power-off counts as unexpected.
        if (l.Stop_Gewollt == 0)
            notausKlicken();
        else
            l.Stop_Gewollt = 0;
    }
    l.IB_Status_Angefordert = 0;
    l.IB_Statusbyte = static_cast<int16_t>(b1);
}

void IB_Version()
{
    Link_Daten& l = L();
    auto& f = frmKVL();
    int fehler = 0;
    // The answer is a chain of blocks, each led by its length. The lambda lets each check leave at
    // once with its number in fehler, while the report and the clean-up stay in one place below.
    [&] {
        int n = IB_Byte();
        if (n == 0) {
            fehler = 1;
            return;
        }
        if (n != 2) {
            // A block of unexpected length is still read in full and kept in IB_Roh.
            l.IB_Roh = IB_Bytes(n);
            fehler = 2;
            return;
        }
        vb::Sleep(30);
        const int a = IB_Byte();
        vb::Sleep(30);
        const int b = IB_Byte();
        // Both bytes hold two decimal digits each, one per half. With a = 5 and b = 32 (hex 20)
        // this gives z = "5" and the version "2.05".
        const QString z = zahl((a >> 4) * 10 + (a & 15));
        l.IB_SW_Version = zahl(b >> 4) + QStringLiteral(".") + zahl(b & 15) + z;
        f.slbAblaufMeldung.setCaption(Txt().Software_Version + QStringLiteral(": ") + l.IB_SW_Version);
        if (IB_Trace())
            traceM(QStringLiteral("SW-Version=") + l.IB_SW_Version);
        n = IB_Byte();
        if (n == 0) {
            fehler = 3;
            return;
        }
        if (n == 2)
            IB_Bytes(2);
        else
            l.IB_Roh = IB_Bytes(n);
        // A block of length 0 here means the answer ended too early; the three blocks give the
        // error numbers 4, 5 and 6.
        for (int block = 3; block <= 5; ++block) {
            n = IB_Byte();
            if (n == 0) {
                fehler = block + 1;
                return;
            }
            if (n == 1)
                IB_Byte();
            else
                l.IB_Roh = IB_Bytes(n);
        }
        n = IB_Byte();
        if (n == 0) {
            fehler = 7;
            return;
        }
        // Two hex digits per byte in the order received, with a leading zero: the bytes 1 and 171
        // become "01AB".
        QString nummer;
        for (int i = 0; i < n; ++i)
            nummer += QStringLiteral("%1").arg(IB_Byte(), 2, 16, QLatin1Char('0')).toUpper();
        l.IB_Seriennummer = nummer;
        f.slbAblaufMeldung.setCaption(Txt().Seriennummer + QStringLiteral(": ") + l.IB_Seriennummer);
        traceM(QStringLiteral("Seriennummer:") + l.IB_Seriennummer);
        // A length of 0 is the regular end here. If another block follows, it is read so that it
        // does not stay in the buffer.
        n = IB_Byte();
        if (n != 0)
            l.IB_Roh = IB_Bytes(n);
    }();
    if (fehler == 0)
        return;
    if (IB_Trace()) {
        const QString text = fehler == 2 ? QStringLiteral("Fehler#2? IB-Version")
                                         : QStringLiteral("Fehler #%1? IB-Version").arg(fehler);
        traceM(text + l.IB_Seriennummer);
    }
    // The rest of a damaged answer would be the next command's.
    verwerfen();
}

void IB_XEvtLok_Antwort()
{
    auto& g = G();
    Link_Daten& l = L();
    int lok = 0;
    int b[6] = {0, 0, 0, 0, 0, 0};
    try {
        for (;;) {
            // Events run between two records, so the power may go off in the middle of the list.
            // The state is therefore checked anew each time round, and the rest of the list is
            // dropped.
            Ereignisse_Abwarten(0.0f);
            if (l.IB_Zustand == 1 || l.IB_Zustand == 3) {
                verwerfen();
                return;
            }
            const int erstes = IB_Byte();
            // The list has no count: 128 closes it, a smaller value is the first byte of the next
            // five-byte record.
            if (erstes == 128)
                break;
            if (erstes > 128) {
                traceI(QStringLiteral("X'") + QString::number(erstes, 16).toUpper() +
                       QStringLiteral("' = Nicht unterstützter Lokbefehl"));
                IB_Stack_Trace();
                return;
            }
            b[1] = erstes;
            for (int i = 2; i <= 5; ++i)
                b[i] = IB_Byte();
            // The address is split: b[3] has the low eight bits, the lower six bits of b[4] the
            // rest. With b[3] = 44 and b[4] = 193 the loco is 1 * 256 + 44 = 300, running forwards
            // (bit 128) with the light off and on decided by bit 64, which is set here.
            lok = (b[4] & 63) * 256 + b[3];
            Lok_Satz* satz = lokSatz(lok);
            // The record is read completely before it is skipped, so the next read starts on a
            // record boundary.
            if (satz == nullptr)
                continue;
            richtungMelden(lok, *satz, (b[4] & 128) != 0);
            satz->Licht = (b[4] & 64) ? int16_t{-1} : int16_t{0};
            satz->Fahrstufe = b[5] >= 2 ? static_cast<int16_t>(b[5] - 1) : int16_t{0};
            // A loco on the panel becomes the current one, and the label says that another device
            // is driving it. Any other loco only changes its button in the bar.
            if (fahren::amFahrpult(lok)) {
                g.AktLokNr = static_cast<int16_t>(lok);
                g.AktGeschw = satz->Fahrstufe;
                fahren::fahrpultAnzeigen(g.AktGeschw);
                vb::Control& bez = frmKVL().slbLokBez;
                bez.setForeColor(g.Farb_Tab(0, 4));
                bez.setCaption(Txt().Lok_Nr + QStringLiteral(" ") + zahl(lok) + QStringLiteral(" ") + Txt().bei +
                               Txt().anderem_Fahrgeraet + QStringLiteral("!"));
            } else {
                fahren::lokleisteStand(lok, satz->Fahrstufe, satz->Fahrtrichtung);
            }
            satz->Fkt1_4 = static_cast<int16_t>(b[2] & 15);
            satz->Fkt5_8 = static_cast<int16_t>((b[2] / 16) & 15);
            FrmAbl& a = frmAbl();
            // The function display is refreshed only when its window is open and shows this very
            // loco.
            if (a.picSonderf.visible() && a.txtFAdr.text().trimmed() == zahl(lok))
                if (auto& h = linkHooks().Anz_Fkt)
                    h();
        }
        if (IB_Trace())
            traceM(QStringLiteral("L#") + zahl(lok) + QStringLiteral("B1:") + zahl(b[1]) + QStringLiteral("B2:") +
                   zahl(b[2]) + QStringLiteral("B3:") + zahl(b[3]) + QStringLiteral("B4:") + zahl(b[4]) +
                   QStringLiteral("B5:") + zahl(b[5]) + QStringLiteral(" End:128"));
    } catch (const IB_Antwort_Fehlt&) {
        // Caught here and not in the dispatcher, so that the label can name the loco. It is the
        // last one decoded, or 0 when the first record already failed.
        frmKVL().slbLokBez.setCaption(Txt().Fehler_IB_Rueckmeldung + Txt().Lok_Ereignis + QStringLiteral(":  ") +
                                      zahl(lok));
        IB_Eingang_Leeren();
    } catch (const vb::VbError&) {
        frmKVL().slbLokBez.setCaption(Txt().Fehler_IB_Rueckmeldung + Txt().Lok_Ereignis + QStringLiteral(":  ") +
                                      zahl(lok));
        IB_Eingang_Leeren();
    }
}

void IB_XEvtTrn_Antwort()
{
    auto& g = G();
    const int n = IB_Byte();
    for (int i = 0; i < n; ++i) {
        const int a = IB_Byte();
        const int h = IB_Byte();
        // The low byte comes first and the lower three bits of the second complete the address: a
        // = 5 and h = 193 give 1 * 256 + 5 = 261. The two top bits of h carry the position.
        int16_t adresse = static_cast<int16_t>((h & 7) * 256 + a);
        // 0 is the editors' working row, not an accessory.
        if (adresse < 1 || adresse > g.MaxMag || adresse > g.Mag_Tab.ubound()) {
            traceM(QStringLiteral("Trn #") + zahl(adresse) + QStringLiteral(" = illegal number"));
            // Both bytes of the entry are read already, so the loop can go on with the next one.
            continue;
        }
        auto& melden = linkHooks().Magn_Rueckmeldung;
        if ((h & 192) == 192) {
            if (melden)
                melden(adresse, 2, 0);
            int16_t gruen = 2;
            Magn_Zeichnen(adresse, gruen);
        } else if ((h & 192) == 64) {
            if (melden)
                melden(adresse, 3, 0);
        }
    }
}

void IB_XEvtSen_Antwort()
{
    auto& g = G();
    if (!zyklusLaeuft()) {
        // Not taken now; dropped so it cannot become the next answer.
        verwerfen();
        return;
    }
    int16_t modul = static_cast<int16_t>(IB_Byte());
    // The list consists of a module number with two contact bytes each, and module number 0 closes
    // it.
    while (modul != 0) {
        int16_t b1 = static_cast<int16_t>(IB_Byte());
        int16_t b2 = static_cast<int16_t>(IB_Byte());
        // S88_Auswerten takes the number by reference; the copy keeps what was actually received
        // for the trace.
        const int16_t gelesen = modul;
        S88_Auswerten(modul, b1, b2);
        if (modul < 1 || modul > g.MaxRM)
            return;
        const int16_t naechstes = static_cast<int16_t>(IB_Byte());
        Trace_InOut(QStringLiteral("I"), Chr(gelesen) + Chr(b1) + Chr(b2) + Chr(naechstes), -1);
        // The trace names the contacts of the module, sixteen each: module 3 covers 16 * 3 - 15 =
        // 33 to 48.
        if (IB_Trace())
            traceM(QStringLiteral("S88 #") + zahl(modul) + QStringLiteral(" (") + zahl(16 * modul - 15) +
                   QStringLiteral("-") + zahl(16 * modul) + QStringLiteral(") -> ") + letzteAcht(b1) +
                   QStringLiteral(" ") + letzteAcht(b2));
        modul = naechstes;
    }
}

void IB_XEvtPT_Antwort()
{
    // Read before the trace setting is checked, since the byte has to leave the buffer in either
    // case.
    const int status = IB_Byte();
    if (!IB_Trace())
        return;
    switch (status) {
    case 0: traceI(QStringLiteral("PT accepted")); break;
    case 2: traceI(QStringLiteral("PT false parameter")); break;
    case 128: traceI(QStringLiteral("PT is busy")); break;
    default: break;
    }
}

void IB_PT_Antwort()
{
    // Counted before IB_Byte takes one byte away.
    const bool zwei = IB_Wartend() >= 2;
    const int x = IB_Byte();
    if (zwei)
        box(QStringLiteral("IB_PT-read\r\n") + zahl(QString::number(x).at(0).unicode()),
            vb::vbExclamation | vb::vbSystemModal, QStringLiteral("IB PT"));
}

} // namespace kvl
