/*
 * Takes a symbol out of its gapless table by shifting the later records down, and resets single
 * contact records in place.
 */
#include "kvl2001/diagram/symbol_table.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/placing.h"
#include "platform/vb_convert.h"

#include <cstdlib>

namespace kvl {

void Sym_Loeschen()
{
    auto& g = G();
    const int32_t n = std::abs(static_cast<int32_t>(PZ().Such_Nr));
    g.Sym_Tab(n) = Sym_Satz{};
    // With 3 symbols and number 2, place 3 moves to 2 and place 4 to 3; then the count becomes 2.
    for (int32_t i = n + 1; i <= g.Sym_Anzahl + 1; ++i) {
        // Past the table's end (a full table) the last place becomes empty.
        g.Sym_Tab(i - 1) = i <= g.Sym_Tab.ubound() ? g.Sym_Tab(i) : Sym_Satz{};
    }
    if (g.Sym_Anzahl > 0)
        --g.Sym_Anzahl;
}

void Kont_Ruecksetzen(int16_t& n)
{
    Kont_Satz leer;
    for (Kont_Aktion* a : {&leer.Belegt, &leer.Frei}) {
        a->FStNr1 = -1;
        a->FStNr2 = -1;
    }
    G().Kont_Tab(n) = leer;
}

} // namespace kvl
