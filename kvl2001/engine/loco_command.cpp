/*
 * Breaks one loco command into timed jobs in Lok_Auftrag_Tab: speed ramps, direction changes,
 * halts and function jobs. Lok_Befehl runs a fixed list of steps over one Befehl object, whose T,
 * T2 and T3 carry the time from one job to the next and whose j is the row for the next job.
 * Trigger timer trmTimer1 is off while rows are written and comes back in the end part.
 * AuftragEnde and Fkt_Zeit outlive the command, so a later command for the same loco queues behind
 * the jobs already filed.
 */
#include "kvl2001/engine/loco_command.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/engine/due_times.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_hooks.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/small_helpers.h"
#include "kvl2001/services/waits.h"
#include "platform/error_trap.h"
#include "platform/vb_clock.h"

#include <algorithm>

namespace kvl {

namespace {

// Time unit of the ramps in seconds, about 0.056 s; VerzBeschl and VerzBrems count in it.
constexpr float Tick = 1.0f / 18.0f;
// Values of Auftragsart: -99 marks a drive job and 99 an emergency halt, while function jobs carry
// the function value itself.
constexpr int16_t Fahrauftrag = -99;
constexpr int16_t Nothaltauftrag = 99;
// Stands in the speed step field of a drive job to ask for a turn, far outside the real steps.
constexpr int16_t Wenden = -150;

bool xpressNet(int16_t d) { return d == 3 || (d >= 7 && d <= 10); }

// A time that holds a later start (ramp end, function time) and lies after
// t, round midnight; 0 holds nothing.
bool haeltAuf(float zeit, float t) { return zeit > 0.0f && Zeit_Spaeter(zeit, t); }

// The working state of one command.
struct Befehl {
    // These refer to the caller's variables, so a change made to them while the command runs is
    // seen here at once; only Richtungswechsel is a copy.
    int16_t& Lok;
    int16_t& Geschw;
    int16_t& Licht;
    int16_t& Wert;
    int16_t Richtungswechsel;
    int16_t& Anzeige;

    // T is the start of the command, T2 the time of the next drive job and T3 that of the next
    // function job.
    float T = 0.0f;
    float T2 = 0.0f;
    float T3 = 0.0f;
    int j = 0;
    int16_t Ri = 1;
    int16_t Alt = 0;
    int16_t Ziel = 0;
    // Last job filed that a repeat may follow; Zeit -1 none.
    Lok_Auftrag_Satz letzter{};
    // No free row is left: the remaining jobs are not filed.
    bool voll = false;
    // The row the last job went into (j has moved past it).
    int zuletzt = 0;
    bool zumEnde = false;
    bool endeBegonnen = false;

    Lok_Satz& lok() { return G().Lok_Tab(Lok); }

    // The smaller of the configured count and the table's real size, so no row index leaves the
    // table.
    static int grenze() { return std::min<int>(G().AnzLokAuftrag, G().Lok_Auftrag_Tab.ubound()); }

    // The first free row from 'ab' on; beyond the limit when none.
    static int freieZeile(int ab)
    {
        // The search starts at row 1 at the earliest, because row 0 is the pending marker and not
        // a job.
        const auto& tab = G().Lok_Auftrag_Tab;
        const int n = grenze();
        int i = std::max(ab, 1);
        while (i <= n && !jobRowFree(tab(i).Zeit))
            ++i;
        return i;
    }

    void letzterKeiner()
    {
        letzter = Lok_Auftrag_Satz{};
        letzter.Zeit = -1.0f;
        letzter.LokNr = -1;
    }

    // Files a job in row j and moves j on; a full table is traced once and
    // files nothing more.
    bool ablegen(float zeit, int16_t stufe, int16_t richtung, int16_t licht, int16_t art, int16_t anzeigen,
                 int16_t randstufe)
    {
        if (voll)
            return false;
        // j is already past the limit once the last free row is used, but voll is set only when a
        // further job is tried; a command that just fits is not reported.
        if (j < 1 || j > grenze()) {
            voll = true;
            if (const auto& meldung = jobsTabelleVoll())
                meldung(QStringLiteral("Lok_Auftrag_Tab"), Lok, zeit);
            return false;
        }
        Lok_Auftrag_Satz a;
        a.Zeit = zeit;
        a.LokNr = Lok;
        a.Fahrstufe = stufe;
        a.Fahrtrichtung = richtung;
        a.Licht = licht;
        a.Auftragsart = art;
        a.Anzeigen = anzeigen;
        a.Antwortflag = randstufe;
        G().Lok_Auftrag_Tab(j) = a;
        zuletzt = j;
        j = freieZeile(j + 1);
        return true;
    }

    // Lets row 0 show that jobs may be pending from T on; T is the start time, so it is not later
    // than the ramp jobs that follow.
    void nullSenken() { lowerJobRowZero(G().Lok_Auftrag_Tab, T); }

    void rampenschritt(int16_t k, float dt)
    {
        // An earlier command's ramp still running pushes this one back, so the two do not
        // interleave.
        if (haeltAuf(lok().AuftragEnde, T2))
            T2 = lok().AuftragEnde;
        // The first and last step of the ramp are marked -1 in Antwortflag. Without Anzeige only
        // the target step is shown.
        const int16_t rand = k == Alt || k == Ziel ? int16_t(-1) : int16_t(0);
        const int16_t anz = Anzeige == -1 || k == Ziel ? int16_t(-1) : int16_t(0);
        if (ablegen(T2, k, Ri, Licht, Fahrauftrag, anz, rand))
            letzter = G().Lok_Auftrag_Tab(zuletzt);
        T2 += dt;
        // AuftragEnde lies one interval after the last job, which is where the next ramp of this
        // loco may begin.
        lok().AuftragEnde = T2;
    }


    // Files the start step too: with VerzBeschl 9 the interval is 0.5 s, so 3 to 6 gives steps 3,
    // 4, 5, 6 at T2, +0.5, +1.0 and +1.5 s.
    void Beschleunigen(int16_t von, int16_t bis)
    {
        nullSenken();
        const float dt = static_cast<float>(lok().VerzBeschl) * Tick;
        const int16_t mn = lok().MinStufe;
        for (int k = von; k <= bis && !voll; ++k) {
            // Steps below MinStufe are skipped: from 0 with MinStufe 4 the first job is step 4.
            if (k < mn)
                k = mn;
            rampenschritt(static_cast<int16_t>(k), dt);
        }
    }

    void Bremsen(int16_t von, int16_t bis)
    {
        nullSenken();
        // One tick less than VerzBrems, and never negative: 10 gives 0.5 s per step, 0 and 1 give
        // no delay.
        const float dt = std::max(0.0f, static_cast<float>(lok().VerzBrems - 1) * Tick);
        const int16_t mn = lok().MinStufe;
        for (int k = von; k >= bis && !voll; --k) {
            // Below MinStufe the loco goes straight to 0: from 6 to 0 with MinStufe 4 the jobs are
            // 6, 5, 4, 0.
            if (k < mn) {
                rampenschritt(0, dt);
                break;
            }
            rampenschritt(static_cast<int16_t>(k), dt);
        }
    }

    // Expects Ri to be reversed already and the loco braked to 0 by the jobs before it.
    void Richtung_Wechseln()
    {
        nullSenken();
        if (haeltAuf(lok().AuftragEnde, T2))
            T2 = lok().AuftragEnde;
        const int16_t anz = Anzeige == -1 ? int16_t(-1) : int16_t(0);
        ablegen(T2, Wenden, Ri, Licht, Fahrauftrag, anz, 0);
        if (haeltAuf(lok().AuftragEnde, T2))
            T2 = lok().AuftragEnde;
        // Wendezeit is in milliseconds: 500 puts the stop job in the new direction 0.5 s after the
        // turn. A following Beschleunigen goes on from this T2.
        T2 += static_cast<float>(lok().Wendezeit) / 1000.0f;
        if (ablegen(T2, 0, Ri, Licht, Fahrauftrag, anz, -1))
            letzter = G().Lok_Auftrag_Tab(zuletzt);
    }

    void sofortHalt()
    {
        nullSenken();
        Glob& g = G();
        const int16_t richtung = lok().Fahrtrichtung;
        // This system gets stop, turn, stop, turn, stop instead of a single stop job. With
        // Wendezeit 500 they lie at 0, 0.055, 0.665, 0.72 and 1.33 s after T, and only the last
        // carries the light.
        if (g.DigSysNr == 1) {
            const float wende = static_cast<float>(lok().Wendezeit) / 1000.0f;
            struct Schritt {
                int16_t stufe;
                bool licht;
                float dazu;
            };
            const Schritt schritte[] = {{0, false, 0.055f},
                                        {Wenden, false, wende + 0.11f},
                                        {0, false, 0.055f},
                                        {Wenden, false, wende + 0.11f},
                                        {0, true, 0.055f}};
            for (const Schritt& s : schritte) {
                if (haeltAuf(lok().AuftragEnde, T))
                    T = lok().AuftragEnde;
                if (ablegen(T, s.stufe, richtung, s.licht ? Licht : int16_t(0), Fahrauftrag, 0, 0))
                    letzter = g.Lok_Auftrag_Tab(zuletzt);
                T += s.dazu;
            }
            // The jobs above are filed without display, so speed 0 is shown here: on the panel if
            // it shows this loco, otherwise in the loco bar.
            int16_t null = 0;
            if (Val(frmKVL().lblLokNr.caption()) == Lok) {
                if (const auto& pult = linkHooks().Fahrpult_Anzeigen)
                    pult(null);
            } else if (const auto& leiste = linkHooks().Lokleiste_Stand) {
                int16_t l = Lok, r = lok().Fahrtrichtung;
                leiste(l, null, r);
            }
            return;
        }
        float t = T;
        if (haeltAuf(lok().AuftragEnde, t))
            t = lok().AuftragEnde;
        if (ablegen(t, 0, richtung, Licht, Fahrauftrag, -1, -1))
            letzter = g.Lok_Auftrag_Tab(zuletzt);
    }

    void Funktion_Ablegen()
    {
        Glob& g = G();
        nullSenken();
        if (Lok <= g.Fkt_Zeit.ubound() && haeltAuf(g.Fkt_Zeit(Lok), T3))
            T3 = g.Fkt_Zeit(Lok);
        // Without serial functions a single job carries the function value; Fkt_Zeit then holds
        // back the loco's next function by Lok_Abstand1.
        if (lok().SeriellFkt == 0) {
            ablegen(T3 + 0.0055f, lok().Fahrstufe, lok().Fahrtrichtung, Licht, Wert, 0, -1);
            g.Fkt_Zeit(Lok) = T3 + g.Lok_Abstand1;
            return;
        }
        // Serial functions are sent as Wert alternating jobs of 1 and -1, starting opposite to the
        // stored state. With Fkt1_4 at 0 and Wert 3 the jobs are 1, -1, 1 and Fkt1_4 ends at 1,
        // ready for the next count.
        int16_t x = lok().Fkt1_4;
        if (x > 1)
            x = 1;
        else if (x == 0)
            x = -1;
        for (int p = 1; p <= Wert; ++p) {
            x = x == 1 ? int16_t(-1) : int16_t(1);
            ablegen(T3, lok().Fahrstufe, lok().Fahrtrichtung, lok().Licht, x, 0, p == Wert ? int16_t(-1) : int16_t(0));
            T3 += g.Lok_Abstand1;
        }
        lok().Fkt1_4 = x == -1 ? int16_t(0) : int16_t(1);
        g.Fkt_Zeit(Lok) = T3 + g.Lok_Abstand2;
        // Leaves no drive job to repeat, so the end part adds nothing after the pulses.
        letzterKeiner();
    }

    // Step 11.
    void verteilen()
    {
        Alt = lok().Fahrstufe;
        // An unchanged speed without a turn still files one job for that step, which also carries
        // the light; at standstill nothing is filed.
        if (Ziel == Alt && Richtungswechsel == 0) {
            if (Ziel != 0)
                Bremsen(Alt, Ziel);
        } else if (Ziel == -1) {
            sofortHalt();
            zumEnde = true;
        } else if (Ziel == 0) {
            // Ri was set to the new direction at the start, but braking must still run in the old
            // one; it is reversed only for the turn.
            Ri = lok().Fahrtrichtung;
            Bremsen(Alt, 0);
            if (Richtungswechsel == -1) {
                Ri = static_cast<int16_t>(-Ri);
                Richtung_Wechseln();
            }
        } else if (Ziel > 0 && Richtungswechsel == 0) {
            Ri = lok().Fahrtrichtung;
            if (Alt > Ziel)
                Bremsen(Alt, Ziel);
            else
                Beschleunigen(Alt, Ziel);
        } else if (Ziel > 0 && Richtungswechsel == -1) {
            Ri = lok().Fahrtrichtung;
            Bremsen(Alt, 0);
            // The new ramp starts at 0. With the old step left in Alt, accelerating through it
            // would mark that step as a ramp edge.
            Alt = 0;
            Ri = static_cast<int16_t>(-Ri);
            Richtung_Wechseln();
            Beschleunigen(0, Ziel);
        }
    }

    // Step 10.
    void zielBestimmen()
    {
        Lok_Satz& l = lok();
        if (Geschw == -1 || Geschw == 0) {
            Ziel = Geschw;
            // Remembers the speed before the stop; the test keeps a second stop command from
            // overwriting it with 0.
            if (l.Fahrstufe != 0)
                l.Zielstufe = l.Fahrstufe;
        } else if (Geschw < l.MinStufe) {
            Ziel = 0;
            l.Zielstufe = l.Fahrstufe;
        } else if (Geschw > l.MaxStufe) {
            Ziel = l.MaxStufe;
        } else {
            Ziel = Geschw;
        }
    }

    // Step 12.
    void funktionsteil()
    {
        Glob& g = G();
        // Functions follow the ramp, Lok_Abstand1 after the time T2 has reached.
        T3 = T2 + g.Lok_Abstand1;
        // Other values, such as the -99 of a pure drive command, file nothing here.
        if (Wert == 99) {
            nullSenken();
            ablegen(T, -1, lok().Fahrtrichtung, Licht, Nothaltauftrag, -1, -1);
        } else if ((Wert >= 1 && Wert <= 16) || (Wert >= -16 && Wert <= -1)) {
            ablegen(T, Geschw, Ri, Licht, Fahrauftrag, -1, -1);
            Funktion_Ablegen();
        }
    }

    // Step 13.
    void endteil()
    {
        // Set first, so that the closing handler does not run this part again when it fails
        // midway.
        endeBegonnen = true;
        Glob& g = G();
        const int n = grenze();
        // Repeats the last drive job one tick later, for example step 7 at 100.0 s again at about
        // 100.056 s. A stop is not repeated, and neither is anything when the table is nearly
        // full.
        if (j + 2 <= n && letzter.Zeit >= 0.0f && letzter.LokNr >= 0 && letzter.Fahrstufe != 0) {
            const int i = freieZeile(j);
            if (i <= n) {
                Lok_Auftrag_Satz a;
                a.Zeit = letzter.Zeit + Tick;
                a.LokNr = letzter.LokNr;
                a.Fahrstufe = letzter.Fahrstufe;
                a.Fahrtrichtung = letzter.Fahrtrichtung;
                a.Licht = letzter.Licht != 0 ? int16_t(-1) : int16_t(0);
                a.Auftragsart = Fahrauftrag;
                a.Anzeigen = letzter.Anzeigen;
                a.Antwortflag = 0;
                g.Lok_Auftrag_Tab(i) = a;
            }
        }
        // While an emergency halt is active the timer stays off, except with IB_Syntax -1.
        if (g.Nothalt_aktiv == 0 || g.IB_Syntax == -1)
            frmKVL().trmTimer1.setEnabled(true);
    }
};

} // namespace

void Lok_Befehl(int16_t& Lok, int16_t& Geschw, int16_t& Licht, int16_t& Wert, int16_t Richtungswechsel,
                int16_t& Anzeige, float& Startzeit)
{
    // Step 1.
    const int16_t lokKopie = Lok, geschwKopie = Geschw, lichtKopie = Licht;
    const int16_t wechselKopie = Richtungswechsel;
    // Step 2: a loco outside the table fails here, before the trap.
    {
        Lok_Satz& l = G().Lok_Tab(Lok);
        l.HaltZeit = 0.0f;
        l.Reglerstufe = Geschw;
    }
    Befehl b{Lok, Geschw, Licht, Wert, Richtungswechsel, Anzeige};
    // Once the command is finished or the table is full the filing steps are skipped; the end part
    // still runs, because it restarts the timer.
    const auto weiter = [&b] { return !b.zumEnde && !b.voll; };

    std::vector<vb::TrapStep> schritte = {
        [&] {
            // Step 4.
            b.zumEnde = false;
            // A retry runs again from this first step, so the flags and the last job must be reset
            // here and not only when b is created.
            b.voll = false;
            b.letzterKeiner();
            b.Ri = b.lok().Fahrtrichtung;
            if (b.Richtungswechsel != 0)
                b.Ri = static_cast<int16_t>(-b.Ri);
        },
        [&] {
            Glob& g = G();
            if (xpressNet(g.DigSysNr) && b.lok().Abfragen == -1) {
                // Callers may pass globals such as AktGeschw by reference, so the values are put
                // back from the copies after the query.
                Lenz_Lok_Holen(Lok);
                Lok = lokKopie;
                Geschw = geschwKopie;
                Licht = lichtKopie;
                b.Richtungswechsel = wechselKopie;
            }
        },
        [&] { frmKVL().trmTimer1.setEnabled(false); },
        [&] {
            // A Startzeit of 0 or less means now.
            b.T = Startzeit > 0.0f ? Startzeit : vb::Timer();
            b.T2 = b.T;
        },
        [&] {
            b.j = Befehl::freieZeile(1);
            if (b.j > Befehl::grenze()) {
                b.zumEnde = true;
                // With j beyond the limit this files nothing; it only reports the full table and
                // sets voll.
                b.ablegen(b.T, 0, 0, 0, 0, 0, 0);
            }
        },
        [&] {
            Glob& g = G();
            if (!weiter() || !xpressNet(g.DigSysNr))
                return;
            if (b.lok().StufenCode == -1 || b.lok().StufenCodeZentrale == -1) {
                g.LokNr_Gewaehlt = Lok;
                Lenz_Lokinfo(Lok);
                // Lets events run briefly so that the answer about the loco's step code can arrive
                // before the ramp is worked out.
                Warten_Ereignisse(0.055f);
            }
        },
        [&] {
            if (weiter())
                b.zielBestimmen();
        },
        [&] {
            if (weiter())
                b.verteilen();
        },
        [&] {
            if (weiter())
                b.funktionsteil();
        },
        [&] { b.endteil(); },
    };
    const vb::TrapReport bericht = [](const vb::VbError& f, int) {
        int16_t antwort = 0;
        Fehler_Box(QStringLiteral("Int/Lo/I"), 8, f, antwort);
        return static_cast<int>(antwort);
    };
    // Makes sure the end part has run when the command is broken off by an error, so the timer
    // does not stay off.
    const auto ende = [&] {
        if (!b.endeBegonnen)
            b.endteil();
    };
    vb::runSteps(vb::Trap{bericht, ende, vb::RetryFrom::FirstStep}, schritte);
}

} // namespace kvl
