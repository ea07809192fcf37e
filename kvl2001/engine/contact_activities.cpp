/*
 * Takes a reported contact through a list of steps under one error trap: first the gates, then the
 * OCCUPIED block, then a post-part that sets the block time and files the follow-up events. The
 * steps share jetzt, the flag zumNachteil and the global FSt_SchZ, which pushes loco commands
 * behind route switching. There are two ways out: fertig ends the routine without the post-part,
 * while zumNachteil skips the rest of the block and still runs it. The filed events come back
 * through the cycle's job table.
 */
#include "kvl2001/engine/contact_activities.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/block_time.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/engine/block_activities.h"
#include "kvl2001/engine/due_times.h"
#include "kvl2001/engine/engine_hooks.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/engine/train_tracking.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/contact_loco.h"
#include "kvl2001/services/error_handler.h"
#include "platform/error_trap.h"
#include "platform/vb_clock.h"
#include "platform/vb_convert.h"

#include <cstdlib>
#include <memory>

namespace kvl {

namespace {

// Seconds by which block ends and their events are brought forward. A contact reported at 1000
// with a block time of 5 ends at 1004.8; with block time 0 the result is 999.8, which is already
// due at the next pass.
constexpr float FreiVorlauf = 0.2f;

// The automatic mark: the panel's toggle keeps "True" or "False" in the Tag.
// Only "False" stops the activities; the design value is "True".
bool automatikEin()
{
    return frmKVL().picAutomatik.tag().compare(QStringLiteral("False"), Qt::CaseInsensitive) != 0;
}

void verfolgung(int16_t k)
{
    Glob& g = G();
    if (g.Kont_Tab(k).OhneVerfolgung != 0)
        return;
    int16_t start = 0;
    Lok_Verfolgen(k, start);
    // Nothing is left to move unless the tracking named a start contact that still holds its loco
    // and k has none; a loco already on k is not overwritten.
    if (start <= 0 || g.Kont_Tab(start).Loco < 0 || g.Kont_Tab(k).Loco != -1)
        return;
    g.Kont_Tab(k).Loco = g.Kont_Tab(start).Loco;
    int16_t lok = g.Kont_Tab(start).Loco, s = start, zeigen = 0;
    // The display call comes before the start contact's Loco is cleared and works on copies, as
    // the record changes right after it.
    KontLok_Zeigen(lok, s, zeigen);
    g.Kont_Tab(start).Loco = -1;
    g.Kont_Tab(start).OhneVerfolgung = 0;
}

void freiEreignis(int16_t k, float zeit)
{
    int16_t kk = k, stat = Kont_Frei;
    Zeitauftrag_Eintragen(kk, stat, zeit);
}

void zeichnen(int16_t k)
{
    int16_t kk = k;
    int16_t stat = vb::toInt16(std::abs(static_cast<long long>(G().Kont_Tab(k).Stat)));
    Kont_Zeichnen(kk, stat);
}

// The state of the contact coupled to k (the back-link); none counts as 0.
int16_t rueckStat(int16_t k)
{
    const Glob& g = G();
    const int16_t von = g.Kont_Tab(k).GekoppeltVon;
    return von == 0 ? int16_t(0) : g.Kont_Tab(von).Stat;
}

// Block time, coupled contact and FREE event.
void nachteil(int16_t k, float jetzt)
{
    Glob& g = G();
    g.FSt_SchZ = 0.0f;
    const int16_t kc = g.Kont_Tab(k).KoppelKont;
    const float sperr = static_cast<float>(g.Kont_Tab(k).Sperrzeit);
    // The coupled contact becomes occupied when k's own block time ends: with jetzt 1000 and 5 s
    // its event is due at 1004.8. The schedule mode files no such event.
    if (kc > 0 && g.Fpl_Betrieb == 0) {
        int16_t c = kc, stat = Kont_Belegt;
        float zeit = jetzt + sperr - FreiVorlauf;
        Zeitauftrag_Eintragen(c, stat, zeit);
    }
    Kont_Satz& c = g.Kont_Tab(k);
    // A SperrEnde from SperrEnde_Magnet upwards is the mark of a lock, not a time. It must not be
    // overwritten here, or the lock would end with the block time.
    if (c.SperrEnde < SperrEnde_Magnet) {
        c.SperrEnde = jetzt + sperr - FreiVorlauf;
        const float ende = c.SperrEnde;
        // The kinds differ in what ends them: 1 and 2 get a timed FREE event in both cases below,
        // while 3 and 4 get one only if no loco is recorded on the contact and the contact coupled
        // to it permits it.
        const bool moment = c.KontArt == 1 || c.KontArt == 2;
        const bool belegung = c.KontArt == 3 || c.KontArt == 4;
        if (g.Fpl_Betrieb == 0 && c.Sperrzeit > 0) {
            if (moment) {
                if (c.Stat < 3) {
                    c.Stat = vb::add16(c.Stat, 1);
                    zeichnen(k);
                }
                freiEreignis(k, ende);
            } else if (belegung && g.Kont_Tab(k).Loco == -1 && rueckStat(k) < 3) {
                freiEreignis(k, ende);
            }
        } else if (g.Fpl_Betrieb == 0) {
            if (moment) {
                if (c.Stat != Kont_Frei)
                    c.Stat = Kont_Frei;
                freiEreignis(k, ende);
            } else if (belegung && g.Kont_Tab(k).Loco == -1 && rueckStat(k) == Kont_Frei) {
                freiEreignis(k, ende);
            }
        } else if (g.Fpl_Betrieb == 1) {
            // In schedule mode a state of 1 or 2 moves up by one and is drawn, so 2 becomes 3; the
            // FREE event is filed whatever the state or kind.
            if (c.Stat > 0 && c.Stat < 3) {
                c.Stat = vb::add16(std::abs(c.Stat), 1);
                zeichnen(k);
            }
            freiEreignis(k, ende);
        }
        return;
    }
    // Locked: the FREE event after both block times; no coupled contact adds
    // nothing (the record 0 is the editor's buffer).
    const float gekoppelt = kc > 0 ? static_cast<float>(g.Kont_Tab(kc).Sperrzeit) : 0.0f;
    // SperrEnde stays untouched. With jetzt 1000, block time 5 and 3 for the coupled contact, the
    // event is due at 1007.8.
    freiEreignis(k, jetzt + (sperr + gekoppelt) - FreiVorlauf);
}

int16_t fehlerBox(const vb::VbError& fehler)
{
    int16_t antwort = 0;
    Fehler_Box(QStringLiteral("Int/Co/T"), 7, fehler, antwort);
    return antwort;
}

// Ends the whole routine, post-part included, so no block time and no event follow. FSt_SchZ is
// cleared first, because a value left over would delay the loco commands of a later contact.
[[noreturn]] void fertig()
{
    G().FSt_SchZ = 0.0f;
    vb::exitRoutine();
}

} // namespace

// The body is cut into steps so that the trap can resume between them after an error. Steps that
// belong to the block ask blockLaeuft first, because a step cannot jump over its successors;
// setting zumNachteil makes the remaining ones pass without effect.
void Kont_Aktivitaeten(int16_t Kontakt, int16_t Modus)
{
    const int16_t k = Kontakt;
    float jetzt = vb::Timer();
    bool zumNachteil = false;
    bool nachteilBegonnen = false;
    const vb::TrapReport bericht = [](const vb::VbError& f, int) { return static_cast<int>(fehlerBox(f)); };
    const auto blockLaeuft = [&] { return !zumNachteil; };

    std::vector<vb::TrapStep> nach = {
        [&] {
            nachteilBegonnen = true;
            nachteil(k, jetzt);
        },
        [] { G().FSt_SchZ = 0.0f; },
    };
    std::vector<vb::TrapStep> schritte = {
        [&] {
            // Retry begins again at this step, so both flags must go back; a zumNachteil left from
            // the failed run would skip the block.
            zumNachteil = false;
            nachteilBegonnen = false;
            if (!automatikEin())
                vb::exitRoutine();
        },
        [&] {
            if (k < G().MinKont || k > highestContact())
                fertig();
        },
        [&] {
            Kont_Satz& c = G().Kont_Tab(k);
            // FREE activities still owed are made up before the gates, since a contact that is
            // free ends the routine two gates further on.
            if (c.Stat == Kont_Frei && c.FreiAusstehend == -1) {
                const auto& frei = engineHooks().Kont_Aktivitaeten_Frei;
                // A block deferred by its check contact keeps its mark.
                if (!(frei && frei(k, Modus)))
                    G().Kont_Tab(k).FreiAusstehend = 0;
            }
        },
        [&] { jetzt = vb::Timer(); },
        [&] {
            // A report within the running block time is dropped, so a contact that bounces does
            // not run its activities again.
            if (!Sperrzeit_Abgelaufen(G().Kont_Tab(k).SperrEnde))
                fertig();
        },
        [&] {
            const Kont_Satz& c = G().Kont_Tab(k);
            if (c.Stat == Kont_Frei || c.Gesperrt == -1)
                fertig();
        },
        [&] {
            // Notes that the FREE activities are now owed; they are run, and the mark taken back,
            // once the contact is free.
            if (G().Kont_Tab(k).Stat > 2)
                G().Kont_Tab(k).FreiAusstehend = -1;
        },
        [&] { Uhrkontakt_Schalten(k); },
        [&] {
            if (G().Fpl_Betrieb != 1)
                return;
            // The schedule mode runs no OCCUPIED block: contacts with AutoFrei go straight to the
            // post-part for their FREE event, and the others end here.
            if (G().Kont_Tab(k).AutoFrei == 0)
                fertig();
            zumNachteil = true;
        },
        [&] {
            // Tracking comes before the check contact and the special locos, because
            // Sonderlok_Passt compares with the loco that has just arrived on k.
            if (blockLaeuft())
                verfolgung(k);
        },
        [&] {
            // An unmet check also skips the block time, so the contact is not barred when the
            // cycle calls it again with mode 4 after the check contact is occupied.
            if (blockLaeuft() && Modus != 4 && !Pruefkontakt_Erfuellt(k))
                fertig();
        },
        [&] {
            // A loco that does not fit skips the activities, but the contact still gets its block
            // time and FREE event.
            if (blockLaeuft() && !Sonderlok_Passt(k))
                zumNachteil = true;
        },
        [&] {
            if (blockLaeuft())
                Akt_Ton(G().Kont_Tab(k).Belegt);
        },
        [&] {
            if (blockLaeuft())
                Akt_Magnet(G().Kont_Tab(k).Belegt, Block::Belegt);
        },
        [&] {
            if (!blockLaeuft())
                return;
            FStD().FSt_Zeit = vb::Timer();
            // Start of the delay for loco commands. With jetzt 1000 and no change by the routes it
            // grows from 1000.0555 to 1000.1555 after the first route and to 1000.7555 before the
            // loco activity.
            G().FSt_SchZ = jetzt + 0.0555f;
        },
        [&] {
            if (!blockLaeuft())
                return;
            const Kont_Aktion a = G().Kont_Tab(k).Belegt;
            Akt_Fahrstrasse(a.FStNr1, a.FStAktion1);
            if (G().FSt_SchZ > 0.0f)
                G().FSt_SchZ += 0.1f;
        },
        [&] {
            if (blockLaeuft())
                Akt_Fahrstrasse(G().Kont_Tab(k).Belegt.FStNr2, G().Kont_Tab(k).Belegt.FStAktion2);
        },
        [&] {
            // The order of the marker steps matters: the value set here can already name the route
            // of the next step, and the deletion follows after that route has read its marker.
            if (blockLaeuft())
                Akt_Marker_Setzen(G().Kont_Tab(k).Belegt);
        },
        [&] {
            if (blockLaeuft())
                Akt_Marker_Fahrstrasse(G().Kont_Tab(k).Belegt);
        },
        [&] {
            if (blockLaeuft())
                Akt_Marker_Loeschen(G().Kont_Tab(k).Belegt);
        },
        [&] {
            // A loco command starts 0.6 s after the last route switching.
            if (blockLaeuft() && Zeit_Spaeter(G().FSt_SchZ, jetzt))
                G().FSt_SchZ += 0.6f;
        },
        [&] {
            if (!blockLaeuft())
                return;
            if (const auto& lok = engineHooks().Lok_Aktivitaet)
                lok(k, false, jetzt);
        },
    };
    // The same post-part steps serve the normal run, appended here, and the abort path below,
    // which runs them alone.
    schritte.insert(schritte.end(), nach.begin(), nach.end());
    // Abort (and every answer but Retry and Ignore) goes on at the post-part;
    // its own errors are reported and end it. An abort inside the post-part
    // does not file its events a second time.
    const auto nachteilNachAbbruch = [&] {
        if (nachteilBegonnen) {
            G().FSt_SchZ = 0.0f;
            return;
        }
        vb::runSteps(vb::Trap{bericht}, nach);
    };
    vb::runSteps(vb::Trap{bericht, nachteilNachAbbruch, vb::RetryFrom::FirstStep}, schritte);
}

} // namespace kvl
