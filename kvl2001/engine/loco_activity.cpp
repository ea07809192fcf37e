/*
 * Turns the loco item of a contact's activity block into loco commands. Lok_Aktivitaet picks the
 * loco, derives light, target step and turn from the block and the loco's record, and then either
 * halts the loco at once or files a drive command. If the block names a function, a second command
 * follows. Both start at FSt_SchZ and use the target worked out before the first one, so a
 * relative speed code is applied only once.
 */
#include "kvl2001/engine/loco_activity.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/engine/loco_command.h"
#include "kvl2001/engine/loco_display.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/link/loco_drive.h"
#include "kvl2001/link/xpressnet_requests.h"
#include "kvl2001/services/trace_files.h"
#include "platform/file_number_text.h"
#include "platform/vb_clock.h"
#include "platform/vb_convert.h"
#include "platform/vb_strings.h"

#include <cmath>
#include <cstdlib>

namespace kvl {

namespace {

constexpr int16_t KeineFunktion = -99;
constexpr int16_t Nothalt = 99;

int16_t runden(double x) { return vb::CInt(x); }

// Code -1 keeps the stored light, 1 gives -1 (on), 2 flips the stored state; any other code, 0
// included, gives 0 (off).
int16_t lichtWert(int16_t code, const Lok_Satz& lok)
{
    switch (code) {
    case -1: return lok.Licht;
    case 1: return -1;
    case 2: return lok.Licht == -1 ? int16_t(0) : int16_t(-1);
    default: return 0;
    }
}

QString zahl(float v) { return vb::numberText(v, vb::SingleDigits); }

// The loco of the block; -1 when the item ends here.
int16_t lokWaehlen(int16_t k, const Kont_Aktion& a)
{
    const Glob& g = G();
    int16_t l = -1;
    if (a.LokNr >= 0) {
        l = a.LokNr;
    } else if (a.LokNr == -2) {
        // A contact the tables do not hold has no loco.
        if (a.LokVonKont > highestContact())
            return -1;
        // With LokNr -2 the loco comes from contact LokVonKont, or from the triggering contact k
        // itself when LokVonKont is 0 or less.
        l = g.Kont_Tab(a.LokVonKont > 0 ? a.LokVonKont : k).Loco;
        if (l < 0)
            return -1;
    } else {
        return -1;
    }
    return l > g.MaxLok ? int16_t(-1) : l;
}

// The first function key 1..bis of loco l showing icon bild; 0 none.
int16_t tasteMitBild(int16_t l, int16_t bild, int bis)
{
    const Glob& g = G();
    for (int k = 1; k <= bis; ++k)
        if (g.Lok_FktBild(k, l) == bild)
            return static_cast<int16_t>(k);
    return 0;
}

void nothalt(int16_t l, int16_t licht)
{
    Glob& g = G();
    // The step is kept in Zielstufe before the halt clears Fahrstufe, so that the speed code
    // Geschw_Alt can bring it back later.
    g.Lok_Tab(l).Zielstufe = g.Lok_Tab(l).Fahrstufe;
    g.LokNr_Gewaehlt = l;
    int16_t letzte = -1, bremsen = -1;
    Lok_Fahren(l, -1, g.Lok_Tab(l).Fahrtrichtung, licht, letzte, bremsen);
    int16_t null = 0;
    if (vb::Val(frmKVL().lblLokNr.caption()) == l) {
        Fahrpult_Anzeigen(null);
    } else {
        int16_t lok = l, r = G().Lok_Tab(l).Fahrtrichtung;
        Lokleiste_Stand(lok, null, r);
    }
    Lok_Satz& lok = G().Lok_Tab(l);
    lok.HaltZeit = vb::Timer();
    lok.Fahrstufe = 0;
}

} // namespace

int16_t Zielstufe_Aus_Code(float v, const Lok_Satz& lok)
{
    const int16_t c = lok.Fahrstufe, mn = lok.MinStufe, mx = lok.MaxStufe;
    // A result below MinStufe becomes 0, not MinStufe: the loco stops instead of creeping at a
    // step it cannot hold.
    const auto nichtUnter = [mn](int16_t s) { return s < mn ? int16_t(0) : s; };
    const auto nichtUeber = [mx](int16_t s) { return s > mx ? mx : s; };
    if (v == 0.0f || v == -1.0f)
        return 0;
    // A fraction of MaxStufe: 0.5 with MaxStufe 28 gives step 14.
    if (v >= 0.01f && v <= 0.99f)
        return nichtUnter(runden(static_cast<float>(mx) * v));
    if (v >= 1.0f && v <= 990.0f)
        return nichtUnter(nichtUeber(runden(v)));
    if (v == 991.0f)
        return lok.StdLangsam;
    if (v == 992.0f)
        return lok.StdMittel;
    if (v == 993.0f)
        return lok.StdHoch;
    if (v == Geschw_Alt)
        return lok.Zielstufe;
    if (v == Geschw_Unveraendert)
        return c;
    // Raises the current step by a fraction of MaxStufe: 1000.25 at step 10 with MaxStufe 28 adds
    // 7 and gives 17.
    if (v >= 1000.01f && v <= 1000.99f)
        return nichtUeber(vb::add16(c, runden((v - 1000.0f) * static_cast<float>(mx))));
    // Raises the current step by whole steps: 1005 at step 10 gives 15, capped at MaxStufe. Codes
    // from -1001 down lower it likewise, to 0 once below MinStufe.
    if (v >= 1001.0f)
        return nichtUeber(runden((v - 1000.0f) + static_cast<float>(c)));
    if (v >= -1000.99f && v <= -1000.01f)
        return nichtUnter(vb::sub16(c, runden(std::fabs(v + 1000.0f) * static_cast<float>(mx))));
    if (v <= -1001.0f)
        return nichtUnter(runden(static_cast<float>(c) - std::fabs(v + 1000.0f)));
    // Codes in the gaps between the ranges, such as 990.5, leave the speed as it is.
    return c;
}

void Lok_Aktivitaet(int16_t k, Block b, float t1)
{
    Glob& g = G();
    const Kont_Aktion a = b == Block::Belegt ? g.Kont_Tab(k).Belegt : g.Kont_Tab(k).Frei;
    int16_t l = lokWaehlen(k, a);
    if (l < 0)
        return;
    // The record is fetched first, because light, target step and turn are all derived from it.
    if (g.Lok_Tab(l).Abfragen == -1 && (g.DigSysNr == 3 || g.DigSysNr >= 7))
        Lenz_Lok_Holen(l);

    int16_t licht = lichtWert(a.Licht, G().Lok_Tab(l));
    const float v = a.Geschw;
    if ((v == 0.0f || v == -1.0f) && a.Funktion == Nothalt) {
        nothalt(l, licht);
        return;
    }
    int16_t s = Zielstufe_Aus_Code(v, G().Lok_Tab(l));
    const int16_t c = G().Lok_Tab(l).Fahrstufe;
    int16_t d = 0;
    // Code 9 turns the loco whatever its direction; another non-zero code turns it only when it
    // differs from the present direction.
    if (a.Fahrtrichtung == 9)
        d = -1;
    else if (a.Fahrtrichtung != 0 && a.Fahrtrichtung != G().Lok_Tab(l).Fahrtrichtung)
        d = -1;

    // The drive command.
    {
        int16_t keine = KeineFunktion, anzeige = -1;
        if (b == Block::Belegt && s == 0 && d == 0 && G().TraceInOut == -1) {
            Trace_InOut(QStringLiteral("M"),
                        QStringLiteral("LOK: Timer:") + zahl(vb::Timer()) + QStringLiteral("  t1:") + zahl(t1) +
                            QStringLiteral("  FSt_SchZ:") + zahl(G().FSt_SchZ),
                        -1);
        }
        if (s == c) {
            G().AktGeschw = c;
            Lok_Befehl(l, G().AktGeschw, licht, keine, d, anzeige, G().FSt_SchZ);
        } else {
            Lok_Befehl(l, s, licht, keine, d, anzeige, G().FSt_SchZ);
        }
    }

    // The function command, at the target speed S (the speed the drive
    // command ends at), so a block that stops a loco keeps it stopped.
    if (l < 0 || l > G().MaxLok)
        return;
    const int16_t f = a.Funktion;
    const int bis = b == Block::Belegt ? 16 : 12;
    int16_t wert = 0;
    if ((f >= 1 && f <= 12) || (f >= -12 && f <= -1)) {
        wert = f;
    } else if (std::abs(f) >= 102 && std::abs(f) <= 100 + G().FktBild_Anzahl) {
        // 105 looks for the key with icon 5; if that is key 3 the function value is 3, and for
        // -105 it is -3. Without such a key no function command is sent.
        const int16_t taste = tasteMitBild(l, static_cast<int16_t>(std::abs(f) - 100), bis);
        if (taste == 0) {
            G().AktGeschw = c;
            G().AktLicht = G().Lok_Tab(l).Licht;
            return;
        }
        wert = f > 0 ? taste : static_cast<int16_t>(-taste);
    } else {
        return;
    }
    G().AktGeschw = c;
    G().AktLicht = G().Lok_Tab(l).Licht;
    int16_t null = 0;
    // The turn is passed as 0 because the drive command above has already filed it.
    Lok_Befehl(l, s, licht, wert, 0, null, G().FSt_SchZ);
}

} // namespace kvl
