/*
 * Runs the schedules of the slots side by side by executing one command line of one slot per
 * visit. Fahrplan_Ablauf starts the run, repeats Fpl_Durchlauf while Fpl_Aktiv is -1, and then
 * winds up. A pass picks the next running slot in rotation, moves its LaufZeile on and passes the
 * line to the routine for its command letter. The parts share their state through G() and FL():
 * Fpl_AktNr is the slot, Fpl_AktZeile[0] the line and Fpl_AktZeile[1] the flag of a run in
 * progress. Errors go to a message box whose answer retries, carries on or ends the run.
 */
#include "kvl2001/schedule/interpreter.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/schedule/loader.h"
#include "kvl2001/schedule/run.h"
#include "kvl2001/schedule/schedule_data.h"
#include "kvl2001/schedule/schedule_text.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/waits.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/ui_port.h"
#include "platform/vb_clock.h"

#include <algorithm>

namespace kvl {

namespace {

constexpr uint32_t Grau = FplFarbe_Grau;
constexpr uint32_t Blau = FplFarbe_Blau;
constexpr uint32_t Schwarz = FplFarbe_Schwarz;

void labelFarbe(int slot, uint32_t farbe) { Fpl_Label_Farbe(slot, farbe); }

bool sechsNullFuenfzig()
{
    switch (G().DigSysNr) {
    case 1: case 2: case 4: case 5: case 6:
        return true;
    default:
        return false;
    }
}

// Turns the request of each slot into its new state: 1 starts afresh, 2 stops, 3 empties, 0
// resumes what was active. gezaehlt is raised for starts, stops and resumptions; if it stays 0
// there is nothing to run.
void anfragenAnwenden(int& gezaehlt)
{
    Glob& g = G();
    FplLauf& l = FL();
    for (int i = 1; i <= g.AnzFpl; ++i) {
        Fpl_Satz& s = g.Fpl_Tab(i);
        const int16_t anfrage = g.Fpl_StartStop(i);
        if (anfrage == 1) {
            // A slot without a name holds no schedule, so its start request is not counted.
            if (vb::Trim(g.Fpl_Namen(i)).isEmpty()) {
                s.Status = FplStatus_Beendet;
                s.LaufZeile = 0;
                labelFarbe(i, Grau);
                continue;
            }
            ++gezaehlt;
            g.Fpl_VerzZeit(i) = 0;
            g.Fpl_WdhZahl(i) = 0;
            g.Fpl_WdhStart(i) = 0;
            g.Fpl_Ruecksprung(i) = 0;
            g.Fpl_WdhLauf(i) = 0;
            g.Fpl_Wartet(i) = 0;
            for (int q = 0; q <= g.Fpl_QueueAnzahl; ++q)
                for (int f = 0; f <= g.Fpl_QueueLaenge; ++f)
                    g.Fpl_Queue(q, f, i) = 0;
            s.Status = FplStatus_Laeuft;
            // One before the first line, because a visit adds 1 before it fetches.
            s.LaufZeile = static_cast<int16_t>(s.ErsteZeile - 1);
            s.WarteZeile = 0;
            l.Fpl_LetzterKontakt.at(i) = 0;
            labelFarbe(i, Blau);
        } else if (anfrage == 2) {
            s.Status = FplStatus_Beendet;
            s.LaufZeile = 0;
            labelFarbe(i, Schwarz);
            // A stop counts too, so the start goes through even if no slot runs; the first pass
            // then finds none and ends the run.
            ++gezaehlt;
        } else if (anfrage == 3) {
            // The upper end is included, matching the limit that besuchen tests.
            for (int z = s.ErsteZeile; z <= s.ErsteZeile + s.Kapazitaet; ++z)
                FplZeile_Leeren(z);
            s.Status = FplStatus_Leer;
            s.LaufZeile = 0;
            s.LetzteZeile = 0;
            s.WarteZeile = 0;
            s.TraceAn = 0;
            g.Fpl_Namen(i).clear();
            g.Fpl_Dateien(i).clear();
            g.Fpl_VerzZeit(i) = 0;
            g.Fpl_WdhZahl(i) = 0;
            g.Fpl_WdhStart(i) = 0;
            g.Fpl_Ruecksprung(i) = 0;
            g.Fpl_WdhLauf(i) = 0;
            g.Fpl_Wartet(i) = 0;
            for (int q = 1; q <= g.Fpl_QueueAnzahl; ++q)
                for (int f = 0; f <= g.Fpl_QueueLaenge; ++f)
                    g.Fpl_Queue(q, f, i) = 0;
            FrmKVL& k = frmKVL();
            if (k.vsbFplName.value() == -i) {
                k.lblFplName.setForeColor(Grau);
                k.lblFplName.setCaption(vb::Str(i) + QStringLiteral(":"));
            }
        } else if (anfrage == 0) {
            if (s.Status < 1) {
                labelFarbe(i, Grau);
                continue;
            }
            ++gezaehlt;
            if (l.Fpl_AktNr > 0)
                l.Fpl_AktNr = static_cast<int16_t>(i);
            s.Status = FplStatus_Laeuft;
            // The interrupted line is fetched again: 110 becomes 109, and the visit returns to
            // 110. It does not go back further than one before the first line.
            s.LaufZeile = s.ErsteZeile < s.LaufZeile ? static_cast<int16_t>(s.LaufZeile - 1)
                                                     : static_cast<int16_t>(s.ErsteZeile - 1);
            g.Fpl_Wartet(i) = 0;
            labelFarbe(i, Blau);
        }
    }
}

int fehlerAntwort(const vb::VbError& fehler, int16_t knoepfe, const QString& text)
{
    int16_t antwort = 0;
    Fehler_Melden(static_cast<int16_t>(fehler.number()), 0, knoepfe, text, antwort);
    return antwort;
}

// The box of the main loop and the commands.
int ablaufFehler(const vb::VbError& fehler)
{
    const Texte& t = Txt();
    return fehlerAntwort(fehler, vb::vbAbortRetryIgnore, t.Ablauf + t.Fahrplan);
}

QString startText()
{
    const Texte& t = Txt();
    return t.Start + QStringLiteral(" ") + t.Fahrplan;
}

bool laufendeSlots()
{
    const Glob& g = G();
    for (int i = 1; i <= g.AnzFpl; ++i)
        if (g.Fpl_Tab(i).Status == FplStatus_Laeuft)
            return true;
    return false;
}

int laufendeAnzahl()
{
    const Glob& g = G();
    int n = 0;
    for (int i = 1; i <= g.AnzFpl; ++i)
        n += g.Fpl_Tab(i).Status == FplStatus_Laeuft ? 1 : 0;
    return n;
}

// The CTS watchdog of the 6050 family: a line held low too long is a fault
// of the interface, reported like a short circuit.
void ctsWaechter()
{
    Glob& g = G();
    Engine_Daten& e = E();
    if (!sechsNullFuenfzig() || g.ComPortNr <= 0 || e.CTS_Ok != 0 || g.Vorgang_aktiv == -1)
        return;
    // The limit is in seconds: a Com_Timeout of 5000 allows 2 s. A loss time of 0 means that no
    // loss is being timed.
    if (e.CTS_Verlustzeit == 0.0f || Zeit_Vergangen(e.CTS_Verlustzeit) <= g.Com_Timeout / 2500.0f)
        return;
    Link_Daten& ld = L();
    // The check runs once per command line. The first two findings are merely counted, and from
    // the third on the line is examined more closely.
    ld.CTS_Zaehler = static_cast<int16_t>(ld.CTS_Zaehler + 1);
    if (ld.CTS_Zaehler <= 2)
        return;
    // Five waits of 0.055 s, about 0.28 s together, give the line a last chance. If it recovers,
    // flag, time and counter are all reset and no fault is reported.
    for (int i = 0; i < 5; ++i) {
        Warten_Ereignisse(0.055f);
        if (frmKVL().trfCom.ctsHolding()) {
            e.CTS_Ok = vb::True;
            e.CTS_Verlustzeit = 0.0f;
            ld.CTS_Zaehler = 0;
            return;
        }
    }
    int16_t antwort = 0;
    Fehler_Melden(26027, ld.Com_Ereignis, 0, g.ComName + QStringLiteral("(CTS)"), antwort);
    Kurzschluss_Melden(-1);
    const Texte& t = Txt();
    FrmKVL& k = frmKVL();
    k.lblHinweis.setForeColor(g.Farb_Tab(0, 4));
    k.lblHinweis.setCaption(t.Fehler + QStringLiteral(" ") + t.Interface + QStringLiteral("!"));
    vb::Beep();
}

void ausfuehren(FplZeile_Satz& z)
{
    const Texte& t = Txt();
    // The letter was set by the compiler blocks. Errors from these routines are not handled here
    // but pass up to besuchen.
    switch (z.Befehl) {
    case '!': case 'U': case 'E': case 'G': case 'R': case 'V': case 'W':
        Fpl_Ablauf_Ausfuehren(z);
        break;
    case '/':
        Fpl_Bedienung_Ausfuehren(z);
        break;
    case 'A': case 'D': case 'M': case 'S':
        Fpl_Magnet_Ausfuehren(z);
        break;
    case 'B': case 'H': case 'K':
        Fpl_Kontakt_Ausfuehren(z);
        break;
    case 'C': case 'L':
        Fpl_Lok_Ausfuehren(z);
        break;
    case 'F':
        Fpl_Bedingung_Ausfuehren();
        break;
    case 'I': case 'Q':
        Fpl_Zufall_Ausfuehren(z);
        break;
    case 'N':
        Fpl_Laden_Ausfuehren(z);
        break;
    case 'P': case 'Z':
        Fpl_Verzoegerung_Ausfuehren(z);
        break;
    case 'T':
        Fpl_Uhr_Ausfuehren(z);
        break;
    case 'X': case 'Y':
        Fpl_FSt_Ausfuehren(z);
        break;
    default:
        FL().Fpl_AnzText += QStringLiteral("(") + t.unausgefuehrt + QStringLiteral(")");
        Fpl_Zeigen();
        break;
    }
}

enum class Besuch { Weiter, Ende };

// Ignore goes on with the schedule, while other answers end the run. Retry is dealt with before
// this is called.
Besuch verlassen(int antwort) { return antwort == vb::vbIgnore ? Besuch::Weiter : Besuch::Ende; }

// One visit of the current slot; Ende when an error answer ends the call.
Besuch besuchen()
{
    Glob& g = G();
    FplLauf& l = FL();
    Fpl_Satz& s = Fpl_Akt();
    for (;;) {
        s.LaufZeile = static_cast<int16_t>(s.LaufZeile + 1);
        // Running past the last line or the slot's space ends this schedule alone; Weiter lets the
        // other slots go on.
        if (s.LaufZeile > s.ErsteZeile + s.Kapazitaet || s.LaufZeile > s.LetzteZeile) {
            s.Status = FplStatus_Beendet;
            return Besuch::Weiter;
        }
        l.Fpl_AktZeile[0] = s.LaufZeile;
        l.TraceZeile = s.LaufZeile;
        // The condition state belongs to one line and must not reach the next.
        l.Fpl_BedAkku = 0;
        l.Fpl_BedVerkn = 0;
        l.Einzug = false;
        FplZeile_Satz& z = g.FplZeilen(s.LaufZeile);
        // These lines are shown and traced, then passed over within the same visit, so they cost
        // the slot no turn.
        if (z.Befehl == '*') {
            l.Fpl_AnzText = z.Anzeige;
            try {
                Fpl_Zeigen();
            } catch (const Fpl_Verlassen& v) {
                return verlassen(v.Antwort);
            }
            continue;
        }
        // Kept for a retry, since a command may already have moved LaufZeile, as Fpl_Bleiben does.
        const int16_t zeile = s.LaufZeile;
        l.Fpl_AnzText = z.Anzeige;
        try {
            // A step of its own, apart from the command, so that an error in the watchdog is
            // answered before the line is executed.
            Fpl_Schritt(ctsWaechter);
        } catch (const Fpl_Verlassen& v) {
            return verlassen(v.Antwort);
        }
        for (;;) {
            try {
                // Set again on each attempt, because a command can append to the text, as the
                // branch for unknown letters does.
                l.Fpl_AnzText = z.Anzeige;
                ausfuehren(z);
                return Besuch::Weiter;
            } catch (const Fpl_Verlassen& v) {
                return verlassen(v.Antwort);
            } catch (const vb::VbError& fehler) {
                const int antwort = ablaufFehler(fehler);
                if (antwort != vb::vbRetry)
                    return verlassen(antwort);
                // Nothing with an effect has run (such statements trap
                // themselves): the line again, from the state it was fetched in.
                Fpl_Satz& wieder = g.Fpl_Tab(l.Fpl_AktNr);
                wieder.LaufZeile = zeile;
                l.Fpl_AktZeile[0] = zeile;
                l.TraceZeile = zeile;
                l.Fpl_BedAkku = 0;
                l.Fpl_BedVerkn = 0;
                l.Einzug = false;
            }
        }
    }
}

// The earliest end of a running delay, seconds from now; 1 s when none.
float ruheZeit()
{
    const Glob& g = G();
    float rest = 1.0f;
    for (int i = 1; i <= g.AnzFpl; ++i) {
        const Fpl_Satz& s = g.Fpl_Tab(i);
        if (s.Status != FplStatus_Laeuft || g.Fpl_VerzZeit(i) == 0.0f || s.WarteZeile <= 0)
            continue;
        const FplZeile_Satz& z = g.FplZeilen(s.WarteZeile);
        // Other lines that keep a slot waiting have no known end and do not shorten the rest.
        if (z.Befehl != 'Z')
            continue;
        // Modus counts tenths of a second: 50 with 4.2 s elapsed leaves 0.8 s.
        const float bis = z.Modus / 10.0f - Zeit_Vergangen(g.Fpl_VerzStart(i));
        // The floor of 0.001 keeps the wait positive when a delay is already over.
        rest = std::min(rest, std::max(bis, 0.001f));
    }
    return rest;
}

// True while the emergency stop control is disabled or a short circuit is counted.
bool haltAktiv()
{
    return !frmKVL().picNothalt.enabled() || G().Kurzschluss_Zahl > 0;
}

} // namespace

// Returning means "try again". Other answers leave the command by an exception, which besuchen
// turns into going on or ending.
void Fpl_Schritt_Melden(const vb::VbError& Fehler)
{
    const int antwort = ablaufFehler(Fehler);
    if (antwort != vb::vbRetry)
        throw Fpl_Verlassen{antwort};
}

// Prepares a run in a sequence of trapped steps. False means that no run came about and that
// Fpl_Ablauf_Ende has already been called.
bool Fpl_Ablauf_Start()
{
    Glob& g = G();
    FplLauf& l = FL();
    FrmKVL& k = frmKVL();
    int gezaehlt = 0;
    bool weiter = true;
    vb::Trap trap;
    trap.report = [](const vb::VbError& fehler, int) {
        return fehlerAntwort(fehler, vb::vbRetryCancel, startText());
    };
    const int antwort = vb::runSteps(trap, {
        [&] { k.lblHinweis.setCaption(QString()); },
        [&] { anfragenAnwenden(gezaehlt); },
        [&] {
            if (gezaehlt == 0) {
                l.Fpl_AktZeile[1] = 0;
                k.vsbFplName.setVisible(false);
                k.vsbFplName.setEnabled(false);
                k.lblFplName.setVisible(false);
                // weiter marks an early exit, as opposed to a sequence given up after an error,
                // which shows in antwort.
                weiter = false;
                vb::exitRoutine();
            }
        },
        [&] {
            k.vsbFplName.setVisible(true);
            k.vsbFplName.setEnabled(true);
            k.lblFplName.setVisible(true);
            Fpl_Anzeige();
            frmAbl().sevFplMsg.setTag(QStringLiteral("0"));
            l.MeldungSlot = 0;
            l.Fpl_AktZeile[1] = vb::True;
            if (l.Fpl_AktNr == 0)
                l.Fpl_AktNr = 1;
        },
        [&] {
            // The run flag is already set at this point, which lets the code after the steps tell
            // a failed trace from an empty start.
            if (!Fpl_Trace_Oeffnen()) {
                weiter = false;
                vb::exitRoutine();
            }
        },
        [&] {
            g.Fpl_Aktiv = vb::True;
            k.slbAblaufMeldung.setForeColor(g.Farb_Tab(0, 1));
            l.Fpl_AktZeile[0] = static_cast<int16_t>(g.Fpl_Tab(l.Fpl_AktNr).ErsteZeile - 1);
            l.Durchlauf = 0;
        },
        [&] {
            // Bounded by the array as well as by the highest contact, so a smaller bTime is not
            // overrun.
            for (int c = 1; c <= std::min<int>(highestContact(), g.bTime.ubound()); ++c)
                g.bTime(c) = 0.0f;
        },
        [&] {
            // Done once: RM_Abfrage_Ein stays set and spares later starts the setting.
            if (sechsNullFuenfzig() && l.RM_Abfrage_Ein != -1) {
                k.trfCom.setRThreshold(2 * g.MaxRM_real);
                l.RM_Abfrage_Ein = vb::True;
            }
        },
        [&] {
            // The feedback is due at once: the last poll lies one interval back.
            k.trmRMZeit.setTag(vb::Str(vb::Timer() - k.trmRMZeit.interval() / 1000.0f));
            k.trmRMZeit.setEnabled(true);
            // The first pass moves on before it executes, so stepping back makes it begin with
            // this slot: 3 becomes 2, then 3; 1 becomes 0, which wraps to 1.
            l.Fpl_AktNr = static_cast<int16_t>(l.Fpl_AktNr - 1);
        },
    });
    l.WartendeBesuche = 0;
    l.Abgebrochen = false;
    if (antwort != vb::trapCompleted) {
        Fpl_Ablauf_Ende(true);
        return false;
    }
    if (!weiter) {
        // With nothing to run the flag is 0 and this is a normal end; after a failed trace it is
        // still set and counts as broken off.
        Fpl_Ablauf_Ende(l.Fpl_AktZeile[1] != 0);
        return false;
    }
    return true;
}

void Fpl_Durchlauf()
{
    Glob& g = G();
    FplLauf& l = FL();
    // A halt is waited out in slices of one second, with a look at Fpl_Aktiv before each, so the
    // run can still be ended meanwhile.
    while (haltAktiv()) {
        if (g.Fpl_Aktiv != -1)
            return;
        l.Warten(1.0f);
    }
    // Events are served on every third pass: the counter goes 1, 2, 3 and back to 0.
    if (++l.Durchlauf > 2) {
        Fpl_Ereignisse();
        l.Durchlauf = 0;
    }
    frmKVL().trmRMZeit.setEnabled(true);
    // Also protects the search below, which would not end without a running slot.
    if (!laufendeSlots()) {
        g.Fpl_Aktiv = 0;
        return;
    }
    do {
        // With 4 slots, 4 is followed by 1, and slots that are not running are skipped.
        l.Fpl_AktNr = static_cast<int16_t>(l.Fpl_AktNr >= g.AnzFpl || l.Fpl_AktNr < 1 ? 1 : l.Fpl_AktNr + 1);
    } while (g.Fpl_Tab(l.Fpl_AktNr).Status != FplStatus_Laeuft);

    const int slot = l.Fpl_AktNr;
    const int16_t vorher = g.Fpl_Tab(slot).LaufZeile;
    if (besuchen() == Besuch::Ende) {
        l.Abgebrochen = true;
        g.Fpl_Aktiv = 0;
        return;
    }
    const Fpl_Satz& s = g.Fpl_Tab(slot);
    // An unchanged LaufZeile means that the line stepped back to be repeated, so the slot is
    // waiting. After as many such visits in a row as there are running slots, the pass rests until
    // the next delay is due, at most 1 s.
    if (s.Status == FplStatus_Laeuft && s.LaufZeile == vorher) {
        if (++l.WartendeBesuche >= laufendeAnzahl()) {
            l.WartendeBesuche = 0;
            // The visit may have ended the run, and then there must be no more waiting.
            if (g.Fpl_Aktiv == -1)
                l.Warten(ruheZeit());
        }
    } else {
        // Progress in one slot can release others, so the count begins anew.
        l.WartendeBesuche = 0;
    }
}

void Fpl_Ablauf_Ende(bool abgebrochen)
{
    Glob& g = G();
    FplLauf& l = FL();
    FrmKVL& k = frmKVL();
    // A run broken off keeps its flag, and with it the current line in Fpl_AktZeile[0]; a normal
    // end clears both.
    if (!abgebrochen && l.Fpl_AktZeile[1] != 0) {
        l.Fpl_AktZeile[1] = 0;
        k.trmRMZeit.setEnabled(false);
        if (g.Fpl_Betrieb == 1 && l.Fpl_AktNr > -1 && l.Fpl_AktNr <= g.AnzFpl &&
            g.Fpl_Tab(std::max<int>(l.Fpl_AktNr, 0)).TraceAn == -1)
            Fpl_Trace_Schliessen_Ende();
    }
    if (l.Fpl_AktZeile[1] == 0)
        l.Fpl_AktZeile[0] = 0;
    // Grey marks an empty slot and is left as it is.
    if (k.lblFplName.foreColor() != Grau)
        k.lblFplName.setForeColor(Schwarz);
    k.picFpl.setEnabled(true);
    k.trmRMZeit.setEnabled(false);
    vb::Control& panel = frmAbl().picFplMsg;
    if (panel.visible())
        panel.setVisible(false);
}

void Fahrplan_Ablauf(int16_t&)
{
    // A failed start has already wound itself up, so the closing call is skipped.
    if (!Fpl_Ablauf_Start())
        return;
    while (G().Fpl_Aktiv == -1)
        Fpl_Durchlauf();
    Fpl_Ablauf_Ende(FL().Abgebrochen);
}

} // namespace kvl
