// Kind 10, the straight home signal: a foot bar, a mast up to the anchor and
// beyond it a screen whose short ends carry an edge line one pixel shorter at
// both sides. Hp1 shows one lamp in the proceed colour, Hp0 two stop lamps
// side by side, Hp2 the proceed lamp and a slow lamp nearer the mast. Every
// aspect repaints the screen first, which clears the lamps shown before.

#include "kvl2001/drawing/signals/signal_figures.h"

namespace kvl::signal {
namespace {

constexpr Zeile schirm = prim(Op::Box, Farbe::Slot1, {-5, -2, 4, -14}, {2, 4, 14, -5}, {-5, 2, 4, 14},
                              {-2, 4, -14, -5});

constexpr Zeile grundfigur[] = {
    stift(2),
    // mast, from the foot to the anchor
    prim(Op::Line, Farbe::Slot1, {0, 8, 0, 0}, {-8, 0, 0, 0}, {0, -8, 0, 0}, {8, 0, 0, 0}),
    // foot, across the axis
    prim(Op::Line, Farbe::Slot1, {-4, 8, 3, 8}, {-8, 3, -8, -3}, {-4, -8, 3, -8}, {8, 3, 8, -3}),
    stift(1),
    // edge line at the far end of the screen
    prim(Op::Line, Farbe::Slot1, {-4, -15, 4, -15}, {15, 3, 15, -5}, {-4, 15, 4, 15}, {-15, 3, -15, -5}),
    // edge line at the near end, next to the mast
    prim(Op::Line, Farbe::Slot1, {-4, -1, 4, -1}, {1, 3, 1, -5}, {-4, 1, 4, 1}, {-1, 3, -1, -5}),
    schirm,
};

constexpr Zeile fahrt[] = {
    schirm,
    stift(2),
    prim(Op::Point, Farbe::Slot2, {-3, -12}, {12, -3}, {3, 12}, {-12, 2}),
    prim(Op::Point, Farbe::Slot2, {-2, -12}, {11, -3}, {2, 12}, {-11, 2}),
};

constexpr Zeile halt[] = {
    schirm,
    stift(2),
    prim(Op::Point, Farbe::Slot3, {-3, -9}, {9, 2}, {-3, 9}, {-9, 2}),
    prim(Op::Point, Farbe::Slot3, {2, -9}, {9, -3}, {2, 9}, {-9, -3}),
    prim(Op::Point, Farbe::Slot3, {-2, -9}, {10, 2}, {-2, 9}, {-10, 2}),
    prim(Op::Point, Farbe::Slot3, {3, -9}, {10, -3}, {3, 9}, {-10, -3}),
};

constexpr Zeile langsamfahrt[] = {
    schirm,
    stift(2),
    prim(Op::Point, Farbe::Slot2, {-3, -12}, {12, -3}, {3, 12}, {-12, 2}),
    prim(Op::Point, Farbe::Slot2, {-2, -12}, {11, -3}, {2, 12}, {-11, 2}),
    prim(Op::Point, Farbe::Slot4, {-3, -6}, {6, -3}, {3, 6}, {-6, 2}),
    prim(Op::Point, Farbe::Slot4, {-2, -6}, {5, -3}, {2, 6}, {-5, 2}),
};

const Hauptsignal figuren{{grundfigur}, {fahrt}, {halt}, {langsamfahrt}};

} // namespace

const Figur* geradesHauptsignal(int state) { return figuren.nachStellung(state); }

} // namespace kvl::signal
