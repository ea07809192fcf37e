/*
 * Saves and restores routes in two sections, the route heads and their elements, each ended by
 * Ende_Abschnitt. Elements that refer to a symbol carry a negative MagNr; the file holds only -1
 * and the position for them, and the reader finds the symbol number again through FstElIndex.
 * Symbols and route heads therefore have to be loaded before the elements. Writer and head count
 * share the same element filter, so the saved count agrees with the elements that pass it.
 */
#include "kvl2001/files/files_data.h"
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/route_element_index.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/globals.h"

#include <algorithm>
#include <optional>

namespace kvl {

namespace {

int letzteFSt()
{
    // Both the configured maximum and the second table dimension limit the route number.
    const Glob& g = G();
    return std::min<int>(g.MaxFst, g.FSt_Elemente.ubound(2));
}

// Elements 1 .. AnzEl of route r, never past the table.
int letztesElement(const FSt_Satz& kopf)
{
    // The smallest of three limits applies: the route's own count, the configured maximum and the
    // first table dimension.
    const Glob& g = G();
    return std::min<int>({kopf.AnzEl, g.MaxFstEl, g.FSt_Elemente.ubound(1)});
}

// Elements of an accessory above MaxMag are not saved.
bool wirdGeschrieben(const FSt_El_Satz& el) { return el.MagNr <= G().MaxMag; }

// The number of elements of route r that the writer writes; the saved routes
// carry no gaps.
int16_t geschriebeneElemente(int r)
{
    const Glob& g = G();
    const FSt_Satz& kopf = g.FSt_Kopf(r);
    int16_t anzahl = 0;
    // With AnzEl 5 and two accessories above MaxMag the result is 3. Symbol elements have negative
    // numbers and therefore always count.
    const int last = letztesElement(kopf);
    for (int e = 1; e <= last; ++e)
        if (wirdGeschrieben(g.FSt_Elemente(e, r)))
            ++anzahl;
    return anzahl;
}

} // namespace

void FSt_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    const int last = letzteFSt();
    for (int r = 1; r <= last; ++r) {
        const FSt_Satz& k = g.FSt_Kopf(r);
        if (!isCompleteRoute(k))
            continue;
        // The element count is computed here instead of taken from AnzEl, because FStEl_Aus leaves
        // out elements above MaxMag and numbers the rest without gaps.
        f.write(r, viertelAb(k.StartX), viertelAb(k.StartY), viertelAb(k.ZielX), viertelAb(k.ZielY),
                k.StartLaenge, k.ZielLaenge, k.StartRichtung, k.ZielRichtung, k.StartArt, k.ZielArt,
                k.StartCodeNr, k.ZielCodeNr, geschriebeneElemente(r), k.Reserve1, k.Reserve2, flagItem(k.Aktiv),
                k.Bemerkung);
    }
    f.write(Ende_Abschnitt);
}

void FSt_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    for (;;) {
        const int16_t r = f.inputInt16();
        if (r == Ende_Abschnitt)
            return;
        imBereich(r, 0, g.MaxFst);
        FSt_Satz& k = g.FSt_Kopf(r);
        // The record number is also kept in the head itself.
        k.FStNr = r;
        int16_t pos[4];
        for (int16_t& p : pos)
            p = f.inputInt16();
        k.StartX = mal4_16(pos[0]);
        k.StartY = mal4_16(pos[1]);
        k.ZielX = mal4_16(pos[2]);
        k.ZielY = mal4_16(pos[3]);
        k.StartLaenge = f.inputInt16();
        k.ZielLaenge = f.inputInt16();
        k.StartRichtung = f.inputInt16();
        k.ZielRichtung = f.inputInt16();
        k.StartArt = f.inputInt16();
        k.ZielArt = f.inputInt16();
        k.StartCodeNr = f.inputInt16();
        k.ZielCodeNr = f.inputInt16();
        k.AnzEl = f.inputInt16();
        k.Reserve1 = f.inputInt16();
        k.Reserve2 = f.inputInt16();
        k.Aktiv = f.inputFlag();
        k.Bemerkung = f.inputText();
        // This flag is not an item in the file; being listed defines the route. It is set last,
        // after all items have been read.
        k.Definiert = vb::True;
    }
}

void FStEl_Aus(int16_t& nr)
{
    const Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    const int lastR = letzteFSt();
    for (int r = 1; r <= lastR; ++r) {
        const FSt_Satz& kopf = g.FSt_Kopf(r);
        if (kopf.Definiert == 0 || kopf.AnzEl < 1)
            continue;
        // Counts written elements, separately from the table index: if element 2 of 3 is skipped,
        // the file holds 1 and 2.
        int nummer = 0;
        const int last = letztesElement(kopf);
        for (int e = 1; e <= last; ++e) {
            const FSt_El_Satz& el = g.FSt_Elemente(e, r);
            if (!wirdGeschrieben(el))
                continue;
            // Symbol numbers change when Sym_Sortieren reorders the table, so the number itself is
            // not saved. The -1 only marks the kind, and the position identifies the symbol.
            const bool symbol = el.MagNr < 0;
            // Positions are stored in quarters: an X of 120 is written as 30 and multiplied back
            // to 120 by the reader.
            f.write(r, ++nummer, symbol ? int16_t{-1} : el.MagNr, el.Art, el.SollStellung, el.FStZustand,
                    symbol ? int16_t{0} : el.Wartezeit, el.GrstBeiFreigabe, static_cast<float>(el.X) / 4.0f,
                    static_cast<float>(el.Y) / 4.0f, el.Richtung, el.Laenge);
        }
    }
    f.write(Ende_Abschnitt);
}

void FStEl_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    // The symbols were read before; their positions are looked up once.
    std::optional<FstElIndex> index;
    for (;;) {
        const int16_t r = f.inputInt16();
        if (r == Ende_Abschnitt) {
            // Set only once the terminator is reached, so a read error before it leaves the flag
            // unchanged.
            FD().FStVorhanden = vb::True;
            return;
        }
        const int16_t e = f.inputInt16();
        imBereich(r, 0, g.MaxFst);
        imBereich(e, 0, g.MaxFstEl);
        FSt_El_Satz& el = g.FSt_Elemente(e, r);
        el.MagNr = f.inputInt16();
        el.Art = f.inputInt16();
        el.SollStellung = f.inputInt16();
        el.FStZustand = f.inputInt16();
        el.Wartezeit = f.inputInt16();
        // Levels up to 30 have no such item, and the element then gets 1.
        el.GrstBeiFreigabe = g.FormatStufe > 30 ? f.inputInt16() : int16_t{1};
        const int32_t x = f.inputInt32();
        const int32_t y = f.inputInt32();
        el.Richtung = f.inputInt16();
        el.Laenge = f.inputInt16();
        // An element marks its route as defined even if no head record was read for it.
        g.FSt_Kopf(r).Definiert = vb::True;
        // The product is formed in 64 bits and then narrowed by toInt32, so the multiplication
        // itself cannot overflow.
        el.X = vb::toInt32(4LL * x);
        el.Y = vb::toInt32(4LL * y);
        if (el.MagNr < 0) {
            // The index is built at the first symbol element, so a file without any saves the pass
            // over the symbols. It reflects the symbol table at that moment.
            if (!index)
                index.emplace();
            const int16_t s = index->suchen(static_cast<float>(el.X), static_cast<float>(el.Y));
            // A result of 0 means no symbol lies there; the negative number from the file then
            // stays, and FStEl_Symbole can look it up again later.
            if (s > 0) {
                // Symbol 57 is linked as -57; the sign keeps symbols apart from accessory numbers.
                el.MagNr = static_cast<int16_t>(-s);
                // Aktiv comes from the route head, which is why the heads must be loaded first.
                if (g.Sym_Tab(s).Param2 == 3 && g.FSt_Kopf(r).Aktiv != 0)
                    el.FStZustand = 3;
            }
        }
    }
}

} // namespace kvl
