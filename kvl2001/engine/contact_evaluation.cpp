/*
 * Compares the bits of the current feedback image with earlier images or with the stored state,
 * and turns a difference into a new Stat, a tracking call, a job for the cycle and a redraw.
 * Kont_Auswerten handles one contact, with a path of its own for locked ones;
 * Kont_Bereich_Auswerten brings a range into line with BufRM and passes changes on to coupled
 * contacts. The activities themselves are not run here: an occupied event filed in the job table
 * leads to them later.
 */
#include "kvl2001/engine/contact_evaluation.h"

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/block_time.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/engine/engine_data.h"
#include "kvl2001/engine/train_tracking.h"
#include "platform/vb_clock.h"

#include <cstdlib>

namespace kvl {

namespace {

bool kontaktGleis(const Kont_Satz& k) { return k.Art == 3 || k.Art == 4; }

bool xpressNet(int16_t digSys) { return digSys == 3 || (digSys >= 7 && digSys <= 10); }

bool familie6050oderP50X(int16_t digSys) { return digSys == 1 || digSys == 2 || (digSys >= 4 && digSys <= 6); }

void ereignis(int16_t kontNr, int16_t stat, float zeit)
{
    Zeitauftrag_Eintragen(kontNr, stat, zeit);
}

void zeichnen(int16_t kontNr, int16_t stat) { Kont_Zeichnen(kontNr, stat); }

void verfolgen(int16_t kontNr)
{
    int16_t start = 0;
    Lok_Verfolgen(kontNr, start);
}

// Step 2: a locked contact follows its edges only; true when it was handled.
bool gesperrtAuswerten(int16_t c)
{
    // A rising edge (now set, before clear) occupies the contact and files its FREE event after
    // the block time; a falling edge frees it and allows tracking again. Without an edge the
    // result is false and the contact goes through the normal evaluation.
    Glob& g = G();
    const bool a = kontaktBit(g.BufRM, c);
    const bool b = kontaktBit(g.BufTra, c);
    if (a && !b) {
        Kont_Satz& k = g.Kont_Tab(c);
        k.Stat = 3;
        if (g.LNV == -1 && k.OhneVerfolgung == 0)
            verfolgen(c);
        ereignis(c, 2, vb::Timer() + static_cast<float>(g.Kont_Tab(c).Sperrzeit));
        return true;
    }
    if (!a && b) {
        Kont_Satz& k = g.Kont_Tab(c);
        k.Stat = 2;
        k.OhneVerfolgung = 0;
        return true;
    }
    return false;
}

// Step 4: the bit is set. False when nothing changed (no drawing).
bool belegtAuswerten(int16_t c, bool b, bool r)
{
    Glob& g = G();
    E().Auswerte_Zeit = vb::Timer();
    if (b)
        return false;
    // In this family a contact that is already occupied and also set in BufRMa counts as
    // unchanged, although BufTra shows its bit clear.
    if (familie6050oderP50X(g.DigSysNr) && g.Kont_Tab(c).Stat == 3 && r)
        return false;
    g.Kont_Tab(c).Stat = 3;
    if (g.LNV == -1)
        verfolgen(c);
    // The state has changed in any case, but the activities get an event only outside the schedule
    // mode and after the block time has run out.
    if (g.Fpl_Betrieb == 0 && Aktivitaetszeit_Vorbei(g.Kont_Tab(c).SperrEnde))
        ereignis(c, 3, E().Auswerte_Zeit);
    return true;
}

// Step 5: the bit is clear. False when the contact is not to be drawn.
bool freiAuswerten(int16_t c, bool b)
{
    Glob& g = G();
    if (!b)
        return false;
    {
        const Kont_Satz& k = g.Kont_Tab(c);
        // Kinds above 2 may become free as soon as their bit clears; kinds 1 and 2 stay occupied
        // until their activity time is over. A contact that must wait is redrawn in its old state.
        const bool darfFrei = k.KontArt > 2 || Aktivitaetszeit_Vorbei(k.SperrEnde);
        if (!darfFrei || k.Gekoppelt != 0)
            return true;
    }
    g.Kont_Tab(c).Stat = 2;
    if (g.Kont_Tab(c).FreiAusstehend == -1) {
        const float ende = g.Kont_Tab(c).SperrEnde;
        // Owed FREE activities need an event, as the cycle runs them. With SperrEnde 1004.8 the
        // event waits until then, and drawing and coupled contact are left alone for now; without
        // an activity time it falls due 0.03 s from now.
        if (ende > 0.0f) {
            ereignis(c, 2, ende);
            return false;
        }
        ereignis(c, 2, vb::Timer() + 0.03f);
    }
    g.bTime(c) = 0.0f;
    const int16_t kc = g.Kont_Tab(c).KoppelKont;
    if (kc > 0) {
        // The coupled contact follows at once and is drawn here, since the caller draws only c.
        g.Kont_Tab(kc).Stat = 2;
        g.bTime(kc) = 0.0f;
        zeichnen(kc, 2);
    }
    return true;
}

} // namespace

bool Aktivitaetszeit_Vorbei(float SperrEnde) { return Sperrzeit_Abgelaufen(SperrEnde); }

void Kont_Auswerten(int16_t& KontNr)
{
    Glob& g = G();
    const int16_t c = KontNr;
    if (c < 1 || c > highestContact() || !kontaktGleis(g.Kont_Tab(c)))
        return;
    if (g.Kont_Tab(c).Gesperrt == -1 && gesperrtAuswerten(c))
        return;

    const bool a = kontaktBit(g.BufRM, c);
    // Which image holds the previous state depends on the command-station family.
    const bool b = kontaktBit(xpressNet(g.DigSysNr) ? g.BufRMa : g.BufTra, c);
    const bool r = kontaktBit(g.BufRMa, c);
    const bool zeichnenNoetig = a ? belegtAuswerten(c, b, r) : freiAuswerten(c, b);
    if (zeichnenNoetig)
        zeichnen(c, g.Kont_Tab(c).Stat);
}

void Kont_Bereich_Auswerten(int16_t Erster, int16_t Letzter, int16_t /*Dritter*/)
{
    Glob& g = G();
    if (Erster < 1 || Erster > highestContact() || Letzter < 1 || Letzter > highestContact())
        return;
    E().Auswerte_Zeit = vb::Timer();
    for (int16_t c = Erster; c <= Letzter; ++c) {
        if (!kontaktGleis(g.Kont_Tab(c)))
            continue;
        const bool a = kontaktBit(g.BufRM, c);
        const int16_t soll = a ? 3 : 2;
        // The sign of Stat does not count: with the bit set, both 3 and -3 are up to date and the
        // contact is skipped.
        if (std::abs(g.Kont_Tab(c).Stat) == soll)
            continue;
        if (a) {
            if (g.LNV == -1)
                verfolgen(c);
            if (g.Fpl_Betrieb != 0) {
                g.Kont_Tab(c).Stat = 3;
            } else if (g.Kont_Tab(c).Gesperrt == 0) {
                // A locked contact keeps its old state here and gets no event, so its activities
                // do not start.
                g.Kont_Tab(c).Stat = 3;
                ereignis(c, 3, vb::Timer());
            }
        } else if (g.Kont_Tab(c).KontArt > 2) {
            g.Kont_Tab(c).Stat = 2;
        }
        const Kont_Satz& k = g.Kont_Tab(c);
        if (k.Stat == 0 || (k.Stat == 2 && k.Gesperrt != 0))
            continue;
        zeichnen(c, k.Stat);
        if (g.Kont_Tab(c).KoppelKont > 0) {
            // Kont_Koppeln takes a reference, so it gets a copy and not the loop counter.
            int16_t n = c;
            Kont_Koppeln(n);
        }
    }
}

void Kont_Koppeln(int16_t& KontNr)
{
    Glob& g = G();
    const int16_t c = KontNr;
    const int16_t kc = g.Kont_Tab(c).KoppelKont;
    // Bit and state are copied together. If the loop over the range reaches the coupled contact
    // later, it finds the two in agreement and does not file a second event.
    kontaktBitSetzen(g.BufRM, kc, kontaktBit(g.BufRM, c));
    const int16_t stat = g.Kont_Tab(c).Stat;
    g.Kont_Tab(kc).Stat = stat;
    if (stat != 0)
        zeichnen(kc, stat);
}

} // namespace kvl
