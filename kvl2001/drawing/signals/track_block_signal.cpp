// Kind 12, the track-block signal: a foot bar, a stub of mast and a screen
// whose far side carries one more row of pixels. Sh1 shows two lamps on a
// diagonal of the screen, Sh0 two lamps side by side across the axis; each
// aspect repaints the screen first. There is no third aspect.

#include "kvl2001/drawing/signals/signal_figures.h"

namespace kvl::signal {
namespace {

constexpr Zeile schirm = prim(Op::Box, Farbe::Slot1, {4, 3, -5, -4}, {-3, 4, 4, -5}, {4, -3, -5, 4},
                              {3, 4, -4, -5});

constexpr Zeile grundfigur[] = {
    stift(2),
    // mast stub from the foot towards the screen
    prim(Op::Line, Farbe::Slot1, {0, 8, 0, 4}, {-8, 0, -4, 0}, {0, -8, 0, -4}, {8, 0, 4, 0}),
    // foot, across the axis
    prim(Op::Line, Farbe::Slot1, {3, 8, -3, 8}, {-8, 3, -8, -3}, {3, -8, -3, -8}, {8, 3, 8, -3}),
    stift(1),
    // edge line along the far side of the screen, one pixel outside it
    prim(Op::Line, Farbe::Slot1, {3, -5, -5, -5}, {5, 3, 5, -5}, {3, 5, -5, 5}, {-5, 3, -5, -5}),
    schirm,
};

constexpr Zeile sh1[] = {
    schirm,
    stift(2),
    prim(Op::Point, Farbe::Slot2, {2, -3}, {4, 2}, {2, -1}, {-2, -3}),
    prim(Op::Point, Farbe::Slot2, {-2, 1}, {0, -3}, {-2, 3}, {2, 2}),
    prim(Op::Point, Farbe::Slot2, {3, -3}, {3, 2}, {3, -1}, {-3, -3}),
    prim(Op::Point, Farbe::Slot2, {-3, 1}, {-1, -3}, {-3, 3}, {1, 2}),
};

constexpr Zeile sh0[] = {
    schirm,
    stift(2),
    prim(Op::Point, Farbe::Slot3, {2, -2}, {3, 2}, {2, 2}, {-2, 2}),
    prim(Op::Point, Farbe::Slot3, {-2, -2}, {3, -3}, {-2, 2}, {-2, -3}),
    prim(Op::Point, Farbe::Slot3, {3, -2}, {2, 2}, {3, 2}, {-1, 2}),
    prim(Op::Point, Farbe::Slot3, {-3, -2}, {2, -3}, {-3, 2}, {-1, -3}),
};

const Figur figurGrund{grundfigur};
const Figur figurSh1{sh1};
const Figur figurSh0{sh0};

} // namespace

const Figur* gleissperrsignal(int state)
{
    switch (state) {
    case 0:
    case 1: return &figurGrund;
    case 2: return &figurSh1;
    case 3: return &figurSh0;
    default: return nullptr;
    }
}

} // namespace kvl::signal
