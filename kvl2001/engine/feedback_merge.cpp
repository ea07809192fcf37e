/*
 * Merges received feedback bytes into the contact image BufRM and evaluates the groups of eight
 * contacts concerned. RM_Uebernehmen picks the variant by Fpl_Betrieb; the two differ in the
 * reference image they merge against and in the evaluation they call, and both do nothing while
 * Antwort_Status is set. Kont_Ausloesen is another way in: it sets the contact's bit itself and
 * then either shows the contact occupied at once or files a timed event.
 */
#include "kvl2001/engine/feedback_merge.h"

#include "kvl2001/core/feedback_bits.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/jobs.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/engine/contact_evaluation.h"
#include "kvl2001/engine/train_tracking.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/services/waits.h"
#include "platform/vb_clock.h"

namespace kvl {

namespace {

bool xpressNetOderDimax(int16_t d) { return d == 3 || (d >= 7 && d <= 11); }

// A.2 and B.2: a received byte equal to its reference is taken as it is; one
// that differs can only add bits to the contact image.
void mischen(const QByteArray& referenz)
{
    Glob& g = G();
    const int n = 2 * g.MaxRM;
    QByteArray neu(n + 1, '\0');
    for (int k = 1; k <= n; ++k) {
        // With 0x81 in BufRM, a received 0x01 leaves 0x81 while the reference is still 0x81; once
        // the reference is 0x01 too, the image drops to 0x01. So a bit is cleared only when the
        // received byte and the reference agree.
        const uint8_t trn = bildByte(g.BufTrn, k);
        neu[k - 1] = static_cast<char>(trn == bildByte(referenz, k) ? trn : (bildByte(g.BufRM, k) | trn));
    }
    g.BufRM = neu;
}

void gruppeAuswerten(int k)
{
    for (int c = 8 * k - 7; c <= 8 * k; ++c) {
        int16_t n = static_cast<int16_t>(c);
        Kont_Auswerten(n);
    }
}

void ereignis(int16_t kontNr, int16_t stat, float zeit) { Zeitauftrag_Eintragen(kontNr, stat, zeit); }

} // namespace

void RM_Uebernehmen()
{
    if (G().Fpl_Betrieb != 0)
        RM_Mischen_Fpl();
    else
        RM_Mischen();
}

void RM_Mischen()
{
    Glob& g = G();
    if (L().Antwort_Status != 0)
        return;
    mischen(g.BufRMa);
    const bool meldetSelbst = xpressNetOderDimax(g.DigSysNr);
    for (int k = 1; k <= 2 * g.MaxRM; ++k) {
        const uint8_t rm = bildByte(g.BufRM, k);
        // Systems accepted by xpressNetOderDimax skip a group only when both its image and its
        // reference are zero, so an occupied group is evaluated on each call; the others wait for
        // a difference from BufTra.
        const bool auswerten = meldetSelbst ? !(rm == 0 && rm == bildByte(g.BufRMa, k)) : rm != bildByte(g.BufTra, k);
        if (auswerten)
            gruppeAuswerten(k);
    }
}

void RM_Mischen_Fpl()
{
    Glob& g = G();
    if (L().Antwort_Status != 0)
        return;
    mischen(g.BufTra);
    for (int k = 1; k <= 2 * g.MaxRM; ++k) {
        const uint8_t rm = bildByte(g.BufRM, k);
        if (rm == 0 && rm == bildByte(g.BufTra, k))
            continue;
        Kont_Bereich_Auswerten(static_cast<int16_t>(8 * k - 7), static_cast<int16_t>(8 * k), 0);
    }
}

void Kont_Ausloesen(int16_t KontNr)
{
    Glob& g = G();
    FrmKVL& f = frmKVL();
    Link_Daten& l = L();
    const int16_t c = KontNr;

    // No receive event may run meanwhile; the CTS watchdog waits.
    const int schwelle = f.trfCom.rThreshold();
    f.trfCom.setRThreshold(0);
    g.Vorgang_aktiv = -1;
    const int16_t abfrageFrei = l.RM_Erhalten;
    // The destructor undoes the settings on every return below; RM_Erhalten goes back only for the
    // listed systems.
    struct Ende {
        int schwelle;
        int16_t abfrageFrei;
        ~Ende()
        {
            Glob& g = G();
            const int16_t d = g.DigSysNr;
            if (d == 1 || d == 2 || (d >= 4 && d <= 6) || d == 11)
                L().RM_Erhalten = abfrageFrei;
            g.Vorgang_aktiv = 0;
            frmKVL().trfCom.setRThreshold(schwelle);
        }
    } ende{schwelle, abfrageFrei};

    // The highest contact, occupied or locked, only has its FREE event moved.
    if (c == g.Max_KontNr && (g.Kont_Tab(c).Stat == 3 || g.Kont_Tab(c).Gesperrt == -1)) {
        auto& tab = g.Zeitauftrag_Tab;
        const int letzte = std::min<int>(g.Max_KontNr, tab.ubound());
        // An empty row ends the search; without a pending row for the contact, the normal path
        // follows.
        for (int i = 1; i <= letzte && !jobRowEmpty(tab(i).Zeit); ++i) {
            if (tab(i).Zeit > 0.0f && tab(i).KontNr == c) {
                tab(i).Zeit = vb::Timer() + static_cast<float>(g.Kont_Tab(c).Sperrzeit);
                return;
            }
        }
    }

    if (g.LNV == -1) {
        int16_t start = 0;
        Lok_Verfolgen(c, start);
    }

    const Kont_Satz& k = g.Kont_Tab(c);
    // Tracking has already run by here, even for a contact that is then left alone.
    if (k.Stat == 3 || k.Gesperrt == -1 || k.SperrEnde >= SperrEnde_Magnet)
        return;
    const int16_t kc = k.KoppelKont;
    if (g.Fpl_Betrieb == 1) {
        g.Kont_Tab(c).Stat = 3;
        kontaktBitSetzen(g.BufRM, c, true);
        int16_t n = c, stat = 3;
        Kont_Zeichnen(n, stat);
        if (kc > 0) {
            g.Kont_Tab(kc).Stat = 3;
            kontaktBitSetzen(g.BufRM, kc, true);
            int16_t nc = kc, statc = 3;
            Kont_Zeichnen(nc, statc);
        }
        Warten_Ereignisse(0.1f);
        return;
    }
    // Stat is left to the filed event here. A coupled contact gets its bit now but its event
    // later: at 36000 with Sperrzeit 5 it falls due at 36005.
    const float jetzt = vb::Timer();
    kontaktBitSetzen(g.BufRM, c, true);
    ereignis(c, 3, jetzt);
    if (kc > 0 && g.Kont_Tab(kc).SperrEnde < SperrEnde_Magnet) {
        kontaktBitSetzen(g.BufRM, kc, true);
        ereignis(kc, 3, jetzt + static_cast<float>(g.Kont_Tab(c).Sperrzeit));
    }
}

} // namespace kvl
