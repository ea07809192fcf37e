#include "kvl2001/engine/lock_contacts.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/services/error_handler.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

constexpr int ErsterRotSlot = 10;
constexpr int Slots = 20;

bool sperrtIn(int slot, int16_t p)
{
    return slot < ErsterRotSlot ? (p == 2 || p == 4) : (p == 3 || p == 4);
}

bool gibtFreiIn(int slot, int16_t p)
{
    return slot < ErsterRotSlot ? p == 3 : p == 2;
}

// Another accessory than a holds contact o: in a green slot while it stands
// at 2 (8), or in a red slot while it stands at 3 (9). An accessory in its
// third position holds nothing here.
bool andererHalter(int16_t a, int16_t o)
{
    const Glob& g = G();
    for (int u = 1; u <= g.MaxMag; ++u) {
        if (u == a)
            continue;
        const int16_t st = g.Mag_Tab(u).Stellung;
        for (int slot = 0; slot < ErsterRotSlot; ++slot)
            if (g.Mag_SperrKont(slot, u) == o && (st == 2 || st == 8))
                return true;
    }
    for (int u = 1; u <= g.MaxMag; ++u) {
        if (u == a)
            continue;
        const int16_t st = g.Mag_Tab(u).Stellung;
        for (int slot = ErsterRotSlot; slot < Slots; ++slot)
            if (g.Mag_SperrKont(slot, u) == o && (st == 3 || st == 9))
                return true;
    }
    return false;
}

void neuZeichnen(int16_t o)
{
    int16_t k = o;
    int16_t stat = G().Kont_Tab(o).Stat;
    Kont_Zeichnen(k, stat);
}

void slotAnwenden(int16_t a, int16_t p, int slot)
{
    Glob& g = G();
    const int16_t o = g.Mag_SperrKont(slot, a);
    if (o <= 0 || o > highestContact())
        return;
    const int16_t art = g.Kont_Tab(o).Art;
    if (art != 3 && art != 4)
        return;
    if (sperrtIn(slot, p)) {
        Kont_Satz& k = g.Kont_Tab(o);
        k.SperrEnde = SperrEnde_Magnet;
        if (k.Gesperrt == 0)
            k.Gesperrt = -1;
    } else if (gibtFreiIn(slot, p)) {
        if (andererHalter(a, o))
            return;
        Kont_Satz& k = g.Kont_Tab(o);
        k.SperrEnde = 0.0f;
        if (k.Gesperrt == -1) {
            k.Gesperrt = 0;
            k.Stat = Kont_Frei;
        }
    }
    neuZeichnen(o);
}

int16_t fehlerBox(const vb::VbError& fehler)
{
    int16_t antwort = 0;
    Fehler_Box(QStringLiteral("Int/Co/S"), 6, fehler, antwort);
    return antwort;
}

} // namespace

void Magn_SperrKont_Setzen(int16_t a, int16_t p)
{
    // Retry starts again from the kind test; Ignore goes on with the next
    // slot; any other answer ends it.
    for (;;) {
        try {
            const Glob& g = G();
            const int16_t art = g.Mag_Tab(a).Art;
            if (!((art >= 5 && art <= 14) || art == 27) || p < 2 || p > 4)
                return;
        } catch (const vb::VbError& fehler) {
            // Without a record of a there is no slot to go on with.
            if (fehlerBox(fehler) == vb::vbRetry)
                continue;
            return;
        }
        bool nochmal = false;
        for (int slot = 0; slot < Slots; ++slot) {
            try {
                slotAnwenden(a, p, slot);
            } catch (const vb::VbError& fehler) {
                const int16_t antwort = fehlerBox(fehler);
                if (antwort == vb::vbRetry) {
                    nochmal = true;
                    break;
                }
                if (antwort != vb::vbIgnore)
                    return;
            }
        }
        if (!nochmal)
            return;
    }
}

} // namespace kvl
