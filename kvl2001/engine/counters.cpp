#include "kvl2001/engine/counters.h"

#include "kvl2001/core/contact_limit.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/labels.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/engine/feedback_merge.h"
#include "platform/vb_convert.h"

namespace kvl {

namespace {

// A contact the tables hold. The layout reader refuses any other number;
// this keeps a trigger from reaching past the tables all the same.
bool inTabellen(int16_t k) { return k >= 1 && k <= highestContact(); }

void ausloesen(int16_t k)
{
    G().Akt_KontNr = k;
    Kont_Ausloesen(k);
}

void zaehlerZeichnen(int16_t n)
{
    const Mag_Satz m = G().Mag_Tab(n);
    Zae_Rahmen(diagramPicture(), m.X, m.Y, m.Stellung);
    Zei_Zae(diagramPicture(), vb::toInt16(m.X), vb::toInt16(m.Y), m.Zaehlerstand, m.Reserviert);
    int16_t art = 27, richtung = 0, modus = 0, nummer = n;
    int32_t x = m.X, y = m.Y;
    Magn_Beschriftung(diagramPicture(), art, richtung, modus, nummer, x, y);
}

void zaehler(int16_t n)
{
    Glob& g = G();
    Mag_Satz& m = g.Mag_Tab(n);
    const bool geradeZurueckgesetzt = m.Stellung == 4 && m.Zaehlerstand == m.ZaehlerStart;
    if (!geradeZurueckgesetzt) {
        // The maximum is tested first: with a minimum not below it, every
        // value at the maximum takes the maximum's branch.
        if (m.Zaehlerstand >= m.ZaehlerMax) {
            const int16_t k = m.AuslKont(2);
            if (inTabellen(k))
                ausloesen(k);
            g.Mag_Tab(n).Zaehlerstand = g.Mag_Tab(n).ZaehlerStart;
        } else if (m.Zaehlerstand <= m.ZaehlerMin) {
            const int16_t k = m.AuslKont(3);
            if (inTabellen(k))
                ausloesen(k);
            g.Mag_Tab(n).Zaehlerstand = g.Mag_Tab(n).ZaehlerStart;
        } else if (inTabellen(m.AuslKont(1))) {
            ausloesen(m.AuslKont(1));
        }
    }
    zaehlerZeichnen(n);
}

// A contact placed on the diagram, free, whose own OCCUPIED activity does
// not switch this same accessory (it would trigger itself again).
bool ausloesbar(int16_t k, int16_t n)
{
    const Glob& g = G();
    if (!inTabellen(k))
        return false;
    const Kont_Satz& c = g.Kont_Tab(k);
    return c.Art > 0 && c.Stat == Kont_Frei && c.Belegt.MagArtikel != n;
}

void zubehoer(int16_t n, int16_t s)
{
    const int16_t erster = G().Mag_Tab(n).AuslKont(1);
    if (ausloesbar(erster, n))
        ausloesen(erster);
    if (s < 2 || s > 4)
        return;
    const int16_t k = G().Mag_Tab(n).AuslKont(s);
    if (ausloesbar(k, n))
        ausloesen(k);
}

} // namespace

void Zaehler_Pruefen(int16_t n, int16_t s)
{
    const Glob& g = G();
    if (n < 1 || n > g.MaxMag)
        return;
    if (g.Mag_Tab(n).Art == 27)
        zaehler(n);
    else
        zubehoer(n, s);
}

} // namespace kvl
