#pragma once
// The route-element symbols of the symbol table by position, for re-linking
// many route elements at once: finds exactly what FstEl_Suchen finds (the
// lowest symbol number of kind 21 or 22 at that position), without walking
// the whole table for every element.

#include <QHash>
#include <cstdint>

namespace kvl {

class FstElIndex {
public:
    // Takes the symbols 1 .. Sym_Anzahl as they are now.
    FstElIndex();
    // The symbol number, 0 when no route-element symbol lies at (x, y).
    int16_t suchen(float x, float y) const;

private:
    QHash<qint64, int16_t> symbole_;
};

} // namespace kvl
