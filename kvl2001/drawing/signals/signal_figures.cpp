/*
 * Selects a figure in two steps, by kind and then by state; nullptr means there is nothing to
 * draw.
 */
#include "kvl2001/drawing/signals/signal_figures.h"

namespace kvl::signal {

const Figur* Hauptsignal::nachStellung(int state) const
{
    switch (state) {
    case 0:
    // State 1 erases by drawing the base figure again, so both states share it.
    case 1: return &grund;
    case 2: return &hp1;
    case 3: return &hp0;
    case 4: return &hp2;
    default: return nullptr;
    }
}

const Figur* signalFigur(int kind, int state)
{
    switch (kind) {
    case 10: return geradesHauptsignal(state);
    case 11: return diagonalesHauptsignal(state);
    case 12: return gleissperrsignal(state);
    case 13: return vorsignal(state);
    default: return nullptr;
    }
}

} // namespace kvl::signal
