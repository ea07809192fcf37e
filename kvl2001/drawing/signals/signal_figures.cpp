#include "kvl2001/drawing/signals/signal_figures.h"

namespace kvl::signal {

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
