// Kind 11, the diagonal home signal, built from one-pixel lines only: a
// solid head of 13 adjacent diagonals, the middle three running on as the
// mast, and a foot of two short lines across the axis. Two lamp positions lie
// on the middle diagonal: the far one shows proceed, the near one stop or
// slow. A dark position is covered by a disc in the body colour, so every
// aspect paints both positions and replaces whatever was shown before.

#include "kvl2001/drawing/signals/signal_figures.h"

namespace kvl::signal {
namespace {

constexpr Zeile grundfigur[] = {
    // head, first side band (the last one next to the mast)
    prim(Op::Line, Farbe::Slot1, {6, -2, -5, -13}, {-7, -3, 4, -14}, {-3, -1, 8, 10}, {4, 0, -7, 11}),
    prim(Op::Line, Farbe::Slot1, {6, -1, -6, -13}, {-7, -2, 5, -14}, {-3, -2, 9, 10}, {4, -1, -8, 11}),
    prim(Op::Line, Farbe::Slot1, {5, -1, -6, -12}, {-6, -2, 5, -13}, {-2, -2, 9, 9}, {3, -1, -8, 10}),
    prim(Op::Line, Farbe::Slot1, {5, 0, -7, -12}, {-6, -1, 6, -13}, {-2, -3, 10, 9}, {3, -2, -9, 10}),
    prim(Op::Line, Farbe::Slot1, {4, 0, -7, -11}, {-5, -1, 6, -12}, {-1, -3, 10, 8}, {2, -2, -9, 9}),
    // head, second side band (the first one outermost, the last next to the mast)
    prim(Op::Line, Farbe::Slot1, {0, 4, -11, -7}, {-1, 3, 10, -8}, {3, -7, 14, 4}, {-2, -6, -13, 5}),
    prim(Op::Line, Farbe::Slot1, {1, 4, -11, -8}, {-2, 3, 10, -9}, {2, -7, 14, 5}, {-1, -6, -13, 6}),
    prim(Op::Line, Farbe::Slot1, {1, 3, -10, -8}, {-2, 2, 9, -9}, {2, -6, 13, 5}, {-1, -5, -12, 6}),
    prim(Op::Line, Farbe::Slot1, {2, 3, -10, -9}, {-3, 2, 9, -10}, {1, -6, 13, 6}, {0, -5, -12, 7}),
    prim(Op::Line, Farbe::Slot1, {2, 2, -9, -9}, {-3, 1, 8, -10}, {1, -5, 12, 6}, {0, -4, -11, 7}),
    // mast and middle of the head; the lamps lie on the second of these
    prim(Op::Line, Farbe::Slot1, {9, 8, -9, -10}, {-12, 7, 7, -12}, {-7, -12, 12, 7}, {8, -9, -10, 9}),
    prim(Op::Line, Farbe::Slot1, {10, 8, -8, -10}, {-11, 7, 7, -11}, {-7, -11, 11, 7}, {8, -10, -10, 8}),
    prim(Op::Line, Farbe::Slot1, {10, 7, -8, -11}, {-11, 8, 8, -11}, {-8, -11, 11, 8}, {8, -11, -11, 8}),
    // foot, across the axis
    prim(Op::Line, Farbe::Slot1, {12, 6, 7, 11}, {-9, 9, -14, 4}, {-9, -9, -4, -14}, {6, -12, 11, -7}),
    prim(Op::Line, Farbe::Slot1, {13, 6, 7, 12}, {-9, 10, -15, 4}, {-10, -9, -4, -15}, {6, -13, 12, -7}),
};

constexpr Punkte fern0{-5, -7}, fern3{4, -8}, fern6{8, 4}, fern9{-7, 5};
constexpr Punkte nah0{0, -2}, nah3{-1, -3}, nah6{3, -1}, nah9{-2, 0};
constexpr Punkte scheibe(Punkte p) { return {p.x1, p.y1, 2, 0, true}; } // disc of radius 2

constexpr Zeile fahrt[] = {
    prim(Op::Circle, Farbe::Slot1, scheibe(nah0), scheibe(nah3), scheibe(nah6), scheibe(nah9)),
    prim(Op::Lamp, Farbe::Slot2, fern0, fern3, fern6, fern9),
};

constexpr Zeile halt[] = {
    prim(Op::Circle, Farbe::Slot1, scheibe(fern0), scheibe(fern3), scheibe(fern6), scheibe(fern9)),
    prim(Op::Lamp, Farbe::Slot3, nah0, nah3, nah6, nah9),
};

constexpr Zeile langsamfahrt[] = {
    prim(Op::Lamp, Farbe::Slot2, fern0, fern3, fern6, fern9),
    prim(Op::Lamp, Farbe::Slot4, nah0, nah3, nah6, nah9),
};

const Hauptsignal figuren{{grundfigur}, {fahrt}, {halt}, {langsamfahrt}};

} // namespace

const Figur* diagonalesHauptsignal(int state) { return figuren.nachStellung(state); }

} // namespace kvl::signal
