/*
 * Saves and restores the track-diagram symbols and keeps the route elements linked to them. A
 * symbol is known by its place in Sym_Tab, and sorting changes that place, so route elements are
 * linked again by position afterwards. FstElIndex turns this lookup into one pass over the symbols
 * followed by keyed access. Reading appends each record to the table and converts those from the
 * oldest files at once.
 */
#include "kvl2001/files/layout_format.h"
#include "kvl2001/files/layout_items.h"
#include "kvl2001/files/route_element_index.h"
#include "kvl2001/core/colours.h"
#include "kvl2001/files/sections.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/fixed_text.h"
#include "platform/rare32.h"

#include <algorithm>
#include <cmath>

namespace kvl {

namespace {

// The CodeNr of an orientation-dependent conversion: base + 0 / 1 / 2 / 3
// for Richtung 0 / 3 / 6 / 9; false for any other orientation.
bool nachRichtung(Sym_Satz& s, int16_t basis)
{
    // The test comes first so that a refused orientation leaves CodeNr unchanged.
    if (s.Richtung != 0 && s.Richtung != 3 && s.Richtung != 6 && s.Richtung != 9)
        return false;
    // Base 132 with Richtung 6 gives 134.
    s.CodeNr = static_cast<int16_t>(basis + s.Richtung / 3);
    return true;
}

qint64 positionsSchluessel(int32_t x, int32_t y)
{
    // x fills the upper 32 bits and y the lower ones: (1, 2) becomes 4294967298. The conversion to
    // unsigned keeps the sign bits of a negative y out of the half that belongs to x.
    return static_cast<qint64>((static_cast<quint64>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y));
}

int lastSymbol()
{
    const Glob& g = G();
    // Limits the symbol count to the table bound, so loops up to this number stay inside the
    // table.
    return std::min<int>(vb::toInt16(g.Sym_Anzahl), g.Sym_Tab.ubound());
}

} // namespace

void Sym_Aus(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    if (g.AnlageVorhanden == vb::True && g.Sym_Anzahl >= 1) {
        // Sorting renumbers the symbols, which makes the negative MagNr of the route elements
        // stale until FStEl_Symbole runs below.
        Sym_Sortieren();
        for (int32_t i = 1; i <= g.Sym_Anzahl; ++i) {
            const Sym_Satz& s = g.Sym_Tab(i);
            const int32_t x = viertelAb(s.X);
            const int32_t y = viertelAb(s.Y);
            // A symbol with a negative saved coordinate stays in the table but does not reach the
            // file.
            if (x < 0 || y < 0)
                continue;
            f.write(s.CodeNr, x, y, s.Richtung, s.Laenge, s.Art, s.Param1, s.Param2, s.Code, s.Text);
        }
    }
    f.write(Ende_Abschnitt);
    FStEl_Symbole();
}

void Sym_Ein(int16_t& nr)
{
    Glob& g = G();
    vb::FileChannel& f = kanal(nr);
    // The leading six items of a record, kept to recognise a line that repeats the one stored
    // before it.
    struct Vorher {
        int16_t n = 0;
        float x = 0, y = 0;
        int16_t richtung = 0, laenge = 0, art = 0;
        bool operator==(const Vorher&) const = default;
    } vorher;
    for (;;) {
        Vorher satz;
        satz.n = f.inputInt16();
        if (satz.n == Ende_Abschnitt) {
            g.AnlageVorhanden = vb::True;
            return;
        }
        satz.x = f.inputSingle();
        satz.y = f.inputSingle();
        satz.richtung = f.inputInt16();
        satz.laenge = f.inputInt16();
        satz.art = f.inputInt16();
        // File number 4, the check point, keeps repeated lines. Elsewhere only neighbours are
        // compared, so equal records with another between them both stay.
        if (nr != 4 && satz == vorher) {
            // A repeated line: its last four items are dropped.
            f.inputInt16();
            f.inputInt16();
            f.inputText();
            f.inputText();
            continue;
        }
        // The next entry must lie in the table before the count moves on.
        const int32_t neu = g.Sym_Anzahl < 0 ? 1 : g.Sym_Anzahl + 1;
        // A negative count starts again at entry 1.
        Sym_Satz& s = g.Sym_Tab(neu);
        // The file holds quarters that may have fractions: 2.5 becomes 10. Both conversions come
        // before the count changes, so an error in them adds no symbol.
        const int32_t x = vb::CLng(4.0 * static_cast<double>(satz.x));
        const int32_t y = vb::CLng(4.0 * static_cast<double>(satz.y));
        g.Sym_Anzahl = neu;
        s.CodeNr = satz.n;
        s.X = x;
        s.Y = y;
        s.Richtung = satz.richtung;
        s.Laenge = satz.laenge;
        s.Art = satz.art;
        vorher = satz;
        s.Param1 = f.inputInt16();
        s.Param2 = f.inputInt16();
        // A special symbol's colour is one of the palette's: another value
        // could not be drawn, so the file is damaged.
        if (s.Art >= 31 && s.Art <= 42 && (s.Param2 < 0 || s.Param2 >= AnzFarben))
            vb::raise(vb::errSubscript);
        s.Code = fixedText(f.inputText(), 3);
        s.Text = f.inputText();
        // The conversion works on the entry at Sym_Anzahl and looks at Code, Art and Richtung, so
        // it must wait until the record is complete.
        if (g.FormatStufe < 2)
            Sym_Alt_Umsetzen();
    }
}

void Sym_Sortieren()
{
    Glob& g = G();
    // Where CodeNr, position and orientation agree, the longer symbol comes first. Any caller that
    // keeps symbol numbers has to link them again afterwards.
    vb::KeySort(vb::fnAV(g.Sym_Tab), g.Sym_Anzahl,
                {vb::sortKey(&Sym_Satz::CodeNr, vb::Ascending), vb::sortKey(&Sym_Satz::X, vb::Ascending),
                 vb::sortKey(&Sym_Satz::Y, vb::Ascending), vb::sortKey(&Sym_Satz::Richtung, vb::Ascending),
                 vb::sortKey(&Sym_Satz::Laenge, vb::Descending)});
}

void Sym_Alt_Umsetzen()
{
    Glob& g = G();
    Sym_Satz& s = g.Sym_Tab(g.Sym_Anzahl);
    // An empty code gives a null character, which matches no branch and leaves the symbol as it
    // is.
    const QChar b = s.Code.isEmpty() ? QChar() : s.Code.at(0);
    // Both lists are indexed by Richtung / 3, so Richtung 9 picks the last entry.
    static const QString TH[] = {QStringLiteral("TH0"), QStringLiteral("TH3"), QStringLiteral("TH6"),
                                 QStringLiteral("TH9")};
    static const QString TW[] = {QStringLiteral("TLO"), QStringLiteral("TRO"), QStringLiteral("TRU"),
                                 QStringLiteral("TLU")};
    if (b == u'G') {
        nachRichtung(s, 0);
    } else if (b == u'D') {
        nachRichtung(s, 8);
    } else if (b == u'F') {
        s.CodeNr = 141;
        s.Code = QStringLiteral("RT ");
    } else if (b == u'R' && s.Art == 17) {
        nachRichtung(s, 132);
    } else if (b == u'R' && s.Art == 18) {
        nachRichtung(s, 136);
    } else if (b == u'R' && s.Art == 19) {
        s.CodeNr = 141;
    } else if ((b == u'R' || b == u'T') && s.Art == 21) {
        // The code is replaced only after nachRichtung has accepted the orientation; that also
        // keeps the index within 0 to 3.
        if (nachRichtung(s, 142))
            s.Code = TH[s.Richtung / 3];
    } else if (b == u'T' && s.Art == 22) {
        if (nachRichtung(s, 146))
            s.Code = TW[s.Richtung / 3];
    } else if (b == u'Z') {
        s.CodeNr = 152;
    }
}

void FstEl_Suchen(float x, float y, int16_t& ergebnis)
{
    const Glob& g = G();
    const int last = lastSymbol();
    for (int i = 1; i <= last; ++i) {
        const Sym_Satz& s = g.Sym_Tab(i);
        // Compared as double, which holds every 32-bit integer and every float exactly. Compared
        // as float, large neighbouring positions could appear equal.
        if (static_cast<double>(s.X) == static_cast<double>(x) && static_cast<double>(s.Y) == static_cast<double>(y)
            && (s.Art == 21 || s.Art == 22)) {
            ergebnis = static_cast<int16_t>(i);
            return;
        }
    }
}


FstElIndex::FstElIndex()
{
    const Glob& g = G();
    const int last = lastSymbol();
    // Runs downwards because a later insert replaces an earlier one at the same position; the
    // result then agrees with the first hit of FstEl_Suchen.
    for (int i = last; i >= 1; --i) {
        const Sym_Satz& s = g.Sym_Tab(i);
        if (s.Art == 21 || s.Art == 22)
            symbole_.insert(positionsSchluessel(s.X, s.Y), static_cast<int16_t>(i)); // the lowest number wins
    }
}

int16_t FstElIndex::suchen(float x, float y) const
{
    // A symbol position is a whole 32-bit number; any other value finds nothing.
    const double dx = x;
    const double dy = y;
    // The first two tests also reject NaN, and the limits reject infinity. The conversion to
    // int32_t below is defined only for values in its range.
    if (dx != std::floor(dx) || dy != std::floor(dy) || std::fabs(dx) > 2147483647.0 || std::fabs(dy) > 2147483647.0)
        return 0;
    // Symbol numbers start at 1, so 0 is free to mean that nothing was found.
    return symbole_.value(positionsSchluessel(static_cast<int32_t>(dx), static_cast<int32_t>(dy)), 0);
}

void FStEl_Symbole()
{
    Glob& g = G();
    // Built after any sorting and used for the whole pass; the symbol order must not change while
    // it is in use.
    const FstElIndex index;
    const int lastFst = std::min<int>(g.MaxFst, g.FSt_Elemente.ubound(2));
    const int lastEl = std::min<int>(g.MaxFstEl, g.FSt_Elemente.ubound(1));
    for (int r = 1; r <= lastFst; ++r) {
        for (int e = 1; e <= lastEl; ++e) {
            FSt_El_Satz& el = g.FSt_Elemente(e, r);
            // Zero and positive numbers are accessories and need no link.
            if (el.MagNr >= 0)
                continue;
            const int16_t s = index.suchen(static_cast<float>(el.X), static_cast<float>(el.Y));
            // Without a symbol at the position the element keeps its old negative number.
            if (s > 0) {
                el.MagNr = static_cast<int16_t>(-s);
                // State 3 is only ever set here; an element that does not meet the condition keeps
                // its state.
                if (g.Sym_Tab(s).Param2 == 3 && g.FSt_Kopf(r).Aktiv != 0)
                    el.FStZustand = 3;
            }
        }
    }
}

} // namespace kvl
