/*
 * Finds the diagram element at a position by running six matchers over the tables and stopping at
 * the first that hits. Each matcher walks its table upwards from entry 1 and, on a hit, fills a
 * Fund and may leave side values in shared state for the later erase, move and drawing. GrSuch
 * resets the results first, then copies the Fund into its out parameters and shows the text. A
 * miss changes nothing beyond that reset and the hidden hint label, because the matchers write
 * only once a hit is certain.
 */
#include "kvl2001/diagram/hit_test.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/proximity.h"
#include "kvl2001/drawing/accessory_parts.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/texts/texts.h"

#include <algorithm>

namespace kvl {

namespace {

QString N(long long v) { return vorzeichenZahl(v); }

QString gerade(int16_t richtung) { return G().Richtung_Namen(richtung); }
QString diagonal(int16_t richtung) { return G().Diagonal_Namen(richtung); }

// Result of one matcher. The defaults stand for nothing found; GrSuch reads the members only after
// a matcher has returned true.
struct Fund {
    QString text;
    int32_t x = 0;
    int32_t y = 0;
    int16_t nummer = -1;
    int16_t art = -1;
};

// Matches the start or destination point of a route. The sign of the number tells them apart:
// route 5 is returned as 5 at its start and as -5 at its destination. Where both points are in
// range, the start wins.
bool routenpunkt(float x, float y, Fund& f)
{
    auto& g = G();
    const int bis = std::min<int>(g.MaxFst, g.FSt_Kopf.ubound());
    for (int k = 1; k <= bis; ++k) {
        const FSt_Satz& r = g.FSt_Kopf(k);
        if (r.FStNr == 0)
            continue;
        const bool start = Punkt_Im_Umkreis(x, y, r.StartX, r.StartY);
        if (!start && !Punkt_Im_Umkreis(x, y, r.ZielX, r.ZielY))
            continue;
        f.text = Txt().Fahrstrassen_Nr + N(k) + (start ? QStringLiteral(" (>)") : QStringLiteral(" (<)"));
        f.y = start ? r.StartY : r.ZielY;
        f.x = start ? r.StartX : r.ZielX;
        f.nummer = static_cast<int16_t>(start ? k : -k);
        // Only a start point makes the route current; at a destination Akt_FStNr keeps the -1 that
        // GrSuch set before searching.
        if (start)
            ED().Akt_FStNr = static_cast<int16_t>(k);
        g.Palette_Index = start ? r.StartCodeNr : r.ZielCodeNr;
        f.art = start ? r.StartArt : r.ZielArt;
        g.Aufbau_Art = f.art;
        g.Sym_Richtung = start ? r.StartRichtung : r.ZielRichtung;
        return true;
    }
    return false;
}

// Each point of an accessory (its own and, for a two-part accessory, its
// two parts) is matched with its own x and y, so nothing is hit where the
// accessory draws nothing.
bool magnetartikel(float x, float y, Fund& f)
{
    auto& g = G();
    // The smaller of MaxMag and the table's upper bound is the limit, so a larger MaxMag cannot
    // lead to an index outside the table.
    const int bis = std::min<int>(g.MaxMag, g.Mag_Tab.ubound());
    for (int n = 1; n <= bis; ++n) {
        const Mag_Satz& m = g.Mag_Tab(n);
        if (m.Art == 0)
            continue;
        // The parts of accessory n lie at 2n - 1 (red) and 2n (green), so accessory 4 owns entries
        // 7 and 8. Checking 2n against the upper bound covers both.
        const bool teile = Zweiteilig(m) && 2 * n <= g.Mag_Teil_Tab.ubound();
        const Mag_Teil_Satz* rot = teile ? &g.Mag_Teil_Tab(2 * n - 1) : nullptr;
        const Mag_Teil_Satz* gruen = teile ? &g.Mag_Teil_Tab(2 * n) : nullptr;
        // A kind 5 accessory whose own point and first part both lie at (0, 0) is passed over;
        // otherwise every position near the origin would hit it.
        if (m.Art == 5 && m.X == 0 && m.Y == 0 && 2 * n - 1 <= g.Mag_Teil_Tab.ubound()
            && g.Mag_Teil_Tab(2 * n - 1).X == 0 && g.Mag_Teil_Tab(2 * n - 1).Y == 0)
            continue;
        const bool aufRot = rot && Punkt_Im_Umkreis(x, y, rot->X, rot->Y);
        const bool aufGruen = gruen && Punkt_Im_Umkreis(x, y, gruen->X, gruen->Y);
        if (!Punkt_Im_Umkreis(x, y, m.X, m.Y) && !aufRot && !aufGruen)
            continue;

        int16_t nr = static_cast<int16_t>(n);
        if (m.Art >= 5 && m.Art <= 14) {
            QString name = g.Sym_Namen(m.Art);
            QString buchstabe;
            if (teile) {
                name = Txt().Einzel_Magnet_mit_1_Eingang;
                if (aufRot || aufGruen) {
                    // Red is taken where both parts are in range. The letter in the text, the
                    // loaded part and Akt_Teil follow the same choice and must stay in step.
                    int16_t teil = aufRot ? Stellung_Rot : Stellung_Gruen;
                    ED().Teil_Geladen = 0;
                    Magn_Teil_Laden(nr, teil, ED().Teil_Geladen);
                    buchstabe = aufRot ? QStringLiteral("r") : QStringLiteral("g");
                    ZG().Akt_Teil = aufRot ? Stellung_Rot : Stellung_Gruen;
                }
            }
            f.text = name + QStringLiteral(" ") + Txt().Nr + N(n) + buchstabe + QStringLiteral(" (")
                     + gerade(g.Mag_Tab(n).Richtung) + QStringLiteral(")");
        } else if (m.Art == 27 || m.Art == 28) {
            f.text = Txt().Nr + N(n) + QStringLiteral(": ") + g.Sym_Namen(m.Art);
        }
        // Place and kind are read only after a possible Magn_Teil_Laden, so they are what the
        // table holds once the hit part is loaded.
        const Mag_Satz& geladen = g.Mag_Tab(n);
        f.y = geladen.Y;
        f.x = geladen.X;
        f.nummer = nr;
        f.art = geladen.Art;
        ED().Such_OK = -1;
        return true;
    }
    return false;
}

bool kontakt(float x, float y, Fund& f)
{
    auto& g = G();
    const int bis = std::min<int>(highestContact(), g.Kont_Tab.ubound());
    for (int j = 1; j <= bis; ++j) {
        const Kont_Satz& k = g.Kont_Tab(j);
        if (k.Art == 0 || !Punkt_Im_Umkreis(x, y, k.X, k.Y))
            continue;
        // Kind 3 takes its direction name from the straight list, the other contact kinds from the
        // diagonal one.
        f.text = g.Sym_Namen(k.Art) + QStringLiteral(" ") + Txt().Nr + N(j) + QStringLiteral("  (")
                 + (k.Art == 3 ? gerade(k.Richtung) : diagonal(k.Richtung)) + QStringLiteral(")");
        f.y = k.Y;
        f.x = k.X;
        f.nummer = static_cast<int16_t>(j);
        f.art = k.Art;
        ZG().Kont_Laenge = k.Laenge;
        return true;
    }
    return false;
}

bool sound(float x, float y, Fund& f)
{
    auto& g = G();
    const int bis = std::min<int>(g.MaxWav, g.Wav_Tab.ubound());
    for (int i = 1; i <= bis; ++i) {
        const Wav_Satz& w = g.Wav_Tab(i);
        if (w.Nr == 0 || !Punkt_Im_Umkreis(x, y, w.X, w.Y))
            continue;
        f.text = g.Sym_Namen(25) + QStringLiteral(" ") + Txt().Nr + N(i);
        f.y = w.Y;
        f.x = w.X;
        f.nummer = static_cast<int16_t>(i);
        f.art = 25;
        return true;
    }
    return false;
}

// Matches the entries of Sym_Tab. A kind that none of the branches handles does not end the
// search: the loop goes on, so another entry at the same place can still be found.
bool symbol(float x, float y, Fund& f)
{
    auto& g = G();
    const int bis = std::min<int>(g.Sym_Anzahl, g.Sym_Tab.ubound());
    for (int s = 1; s <= bis; ++s) {
        const Sym_Satz& r = g.Sym_Tab(s);
        if (!Punkt_Im_Umkreis(x, y, r.X, r.Y))
            continue;
        const int16_t nr = static_cast<int16_t>(s);
        if (r.Art >= 31 && r.Art <= 42) {
            f.text = g.Sym_Namen(r.Art);
            // Kinds 31 to 42 are all reported as 30. The real kind travels in SonderZ_Satz.Art,
            // from which Sym_Setzen erases and redraws the sign.
            f.art = 30;
            f.nummer = nr;
            SonderZ_Daten& z = PZ().SonderZ_Satz;
            z.Art = r.Art;
            z.Richtung = r.Richtung;
            z.Groesse = r.Laenge;
            z.Breite = r.Param1;
            z.Farbe = r.Param2;
            z.Text = r.Text;
        } else if (r.Art == 26) {
            f.text = g.Sym_Namen(26);
            f.art = 26;
            f.nummer = nr;
        } else if (r.Art == 0 || r.Art == 1) {
            f.text = g.Sym_Namen(r.Art) + QStringLiteral(" ") + Txt().Laenge_Length + N(r.Laenge)
                     + QStringLiteral(" (") + (r.Art == 0 ? gerade(r.Richtung) : diagonal(r.Richtung))
                     + QStringLiteral(")");
            g.Sym_Laenge = r.Laenge;
            f.art = r.Art;
            f.nummer = nr;
        } else if (r.Art == 2) {
            f.text = g.Sym_Namen(2) + QStringLiteral(" (") + gerade(r.Richtung) + QStringLiteral(")");
            f.art = 2;
            f.nummer = nr;
        } else if (r.Art == 17 || r.Art == 18 || r.Art == 19 || r.Art == 21 || r.Art == 22) {
            if (r.Art == 19)
                f.text = g.Sym_Namen(19);
            else
                f.text = g.Sym_Namen(r.Art) + QStringLiteral(" ") + Txt().Laenge + N(r.Laenge)
                         + QStringLiteral(" (")
                         + ((r.Art == 17 || r.Art == 21) ? gerade(r.Richtung) : diagonal(r.Richtung))
                         + QStringLiteral(")");
            f.art = r.Art;
            g.Aufbau_Art = r.Art;
            // These kinds return a negative number, entry 12 as -12, and the same value goes into
            // Akt_FStNr, where a route start leaves a positive one. Sym_Setzen takes the absolute
            // value to get back to the entry.
            f.nummer = static_cast<int16_t>(-s);
            ED().Akt_FStNr = static_cast<int16_t>(-s);
            g.Sym_Richtung = r.Richtung;
        } else {
            continue;
        }
        f.y = r.Y;
        f.x = r.X;
        return true;
    }
    return false;
}

// The number returned is the index shared by VS_Tab and the accessory table. Kind 13 is also a
// kind of accessory, so number and kind alone do not identify a companion; Sym_Setzen asks
// Begleiter_Gefunden with the place as well.
bool begleiter(float x, float y, Fund& f)
{
    auto& g = G();
    const int bis = std::min<int>(g.MaxMag, g.VS_Tab.ubound());
    for (int n = 1; n <= bis; ++n) {
        const VS_Satz& v = g.VS_Tab(n);
        if (!v.Code.startsWith(QLatin1Char('V')) || !Punkt_Im_Umkreis(x, y, v.X, v.Y))
            continue;
        f.text = g.Sym_Namen(13) + QStringLiteral(" ") + Txt().gekoppelt + QStringLiteral(" ") + Txt().Nr + N(n)
                 + QStringLiteral(" (") + gerade(v.Richtung) + QStringLiteral(")");
        f.y = v.Y;
        f.x = v.X;
        f.nummer = static_cast<int16_t>(n);
        f.art = 13;
        return true;
    }
    return false;
}

} // namespace

void GrSuch(float& x, float& y, int16_t& found, int32_t& yOut, int32_t& xOut, int16_t& number, int16_t& kind)
{
    found = 0;
    yOut = 0;
    xOut = 0;
    number = -1;
    kind = -1;
    ED().Akt_FStNr = -1;

    Fund f;
    const bool gefunden = routenpunkt(x, y, f) || magnetartikel(x, y, f) || kontakt(x, y, f) || sound(x, y, f)
                          || symbol(x, y, f) || begleiter(x, y, f);
    vb::Control& hinweis = frmAbl().lblHinweis;
    if (!gefunden) {
        hinweis.setVisible(false);
        return;
    }
    yOut = f.y;
    xOut = f.x;
    number = f.nummer;
    kind = f.art;
    frmKVL().sevKVLBez.setCaption(f.text);
    found = -1;
    // The hint label is set off from the pointer: a position of (100, 50) puts its top at 43 and
    // its left edge at 112.
    hinweis.setTop(static_cast<int>(y) - 7);
    hinweis.setLeft(static_cast<int>(x) + 12);
    hinweis.setCaption(frmKVL().sevKVLBez.caption());
    hinweis.setVisible(true);
}

} // namespace kvl
