#include "kvl2001/engine/train_tracking.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/services/error_handler.h"
#include "platform/vb_error.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

// The wanted state of a condition value above 2000; the accessory number is
// what is left over.
int16_t bedingungsStellung(int16_t x)
{
    if (x > 4000)
        return 4;
    if (x > 3000)
        return 3;
    return 2;
}

bool zeigtStellung(int16_t ist, int16_t soll)
{
    return ist == soll || ist == soll + 3 || ist == soll + 6 || ist == soll + 9;
}

// Steps 1 and 2: the first alternative whose conditions hold. A value that
// cannot be decoded ends the search with what the conditions so far gave.
void suchen(int16_t ziel, int16_t& start)
{
    Glob& g = G();
    start = -1;
    for (int a = 0; a <= g.LokV_Max - 1; ++a) {
        const int16_t startKont = g.LokV_Tab(a, 0, ziel);
        if (startKont <= 0)
            continue;
        bool haelt = true;
        for (int k = 1; k <= g.LokV_MaxBed; ++k) {
            const int16_t x = g.LokV_Tab(a, k, ziel);
            if (x == 0) {
                if (k == 1)
                    start = startKont;
                return;
            }
            if (x <= 2000)
                return;
            const int16_t stellung = bedingungsStellung(x);
            const int16_t magNr = static_cast<int16_t>(x - stellung * 1000);
            if (magNr < 1 || magNr > g.MaxMag)
                return;
            if (zeigtStellung(g.Mag_Tab(magNr).Stellung, stellung)) {
                start = startKont;
            } else {
                start = -1;
                haelt = false;
                break;
            }
        }
        if (haelt)
            return;
    }
}

// Step 4: the loco and its number label move from the start to the target.
void lokUebertragen(int16_t ziel, int16_t start)
{
    Glob& g = G();
    if (start < 1 || start > highestContact())
        return;
    Kont_Satz& s = g.Kont_Tab(start);
    Kont_Satz& z = g.Kont_Tab(ziel);
    if (s.Stat == 0 || s.Loco < 0 || z.Loco != -1)
        return;
    z.Loco = s.Loco;
    s.Loco = -1;
    int16_t lok = z.Loco;
    int16_t art = s.Art, richtung = s.Richtung, loeschen = 1;
    int32_t x = s.X, y = s.Y;
    Magn_Beschriftung(diagramPicture(), art, richtung, loeschen, lok, x, y);
    art = z.Art;
    richtung = z.Richtung;
    int16_t schreiben = 2;
    x = z.X;
    y = z.Y;
    Magn_Beschriftung(diagramPicture(), art, richtung, schreiben, lok, x, y);
}

int16_t fehlerBox(const vb::VbError& fehler)
{
    int16_t antwort = 0;
    Fehler_Box(QStringLiteral("Int/LV/C"), 16, fehler, antwort);
    return antwort;
}

} // namespace

void Lok_Verfolgen(int16_t Ziel, int16_t& Start)
{
    // Retry starts the search again; Ignore goes on with the next step;
    // Abort and the rest go on with the mark (after the search) or leave.
    for (;;) {
        int schritt = 0;
        try {
            schritt = 1;
            suchen(Ziel, Start);
        } catch (const vb::VbError& fehler) {
            if (fehlerBox(fehler) == vb::vbRetry)
                continue;
        }
        try {
            schritt = 3;
            G().Kont_Tab(Ziel).OhneVerfolgung = -1;
            schritt = 4;
            lokUebertragen(Ziel, Start);
        } catch (const vb::VbError& fehler) {
            const int16_t antwort = fehlerBox(fehler);
            if (antwort == vb::vbRetry)
                continue;
            if (antwort == vb::vbIgnore && schritt == 3) {
                try {
                    lokUebertragen(Ziel, Start);
                } catch (const vb::VbError& weiterer) {
                    if (fehlerBox(weiterer) == vb::vbRetry)
                        continue;
                }
            }
        }
        return;
    }
}

} // namespace kvl
