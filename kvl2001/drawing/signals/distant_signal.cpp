// Kind 13, the distant signal: a mast on a foot with a slanted disc drawn as
// short parallel lines along the mast, and two lamps on the disc. The aspects
// only set the four lamp points (the far lamp farther from the foot, the near
// lamp nearer to it); since every aspect sets all four, a change of aspect
// leaves nothing of the one before, and since every lamp point lies on a disc
// line, erasing the disc removes the lamps too. The renderer chooses the two
// lamp colours by the aspect.

#include "kvl2001/drawing/signals/signal_figures.h"

namespace kvl::signal {
namespace {

constexpr Zeile grundfigur[] = {
    stift(2),
    // mast from the foot into the disc
    prim(Op::Line, Farbe::Slot1, {0, 8, 0, -4}, {-8, 0, 5, 0}, {0, -8, 0, 5}, {8, 0, -4, 0}),
    // foot, across the mast
    prim(Op::Line, Farbe::Slot1, {3, 8, -3, 8}, {-8, 3, -8, -3}, {3, -8, -3, -8}, {8, 3, 8, -3}),
    stift(1),
    // first half of the disc, on the near lamp's side
    prim(Op::StepLine, Farbe::Slot1, {-2, 3, 0, -8}, {-3, -2, 8, 0}, {1, -3, 0, 8}, {3, 1, -8, 0}),
    prim(Op::StepLine, Farbe::Slot1, {-3, 3, 0, -7}, {-3, -3, 7, 0}, {2, -3, 0, 7}, {3, 2, -7, 0}),
    prim(Op::StepLine, Farbe::Slot1, {-4, 3, 0, -6}, {-3, -4, 6, 0}, {3, -3, 0, 6}, {3, 3, -6, 0}),
    prim(Op::StepLine, Farbe::Slot1, {-5, 2, 0, -4}, {-2, -5, 4, 0}, {4, -2, 0, 4}, {2, 4, -4, 0}),
    // second half of the disc, on the far lamp's side; it reaches farther
    // from the foot, which gives the disc its slant
    prim(Op::StepLine, Farbe::Slot1, {0, 1, 0, -8}, keine, keine, {0, -1, -6, 0}),
    prim(Op::StepLine, Farbe::Slot1, {1, 1, 0, -8}, {-1, 1, 8, 0}, {-2, -1, 0, 8}, {1, -2, -7, 0}),
    prim(Op::StepLine, Farbe::Slot1, {2, 0, 0, -7}, {0, 2, 6, 0}, {-3, 0, 0, 7}, {0, -3, -6, 0}),
    prim(Op::StepLine, Farbe::Slot1, {3, -1, 0, -6}, {1, 3, 5, 0}, {-4, 1, 0, 6}, {-1, -4, -5, 0}),
    prim(Op::StepLine, Farbe::Slot1, {4, -2, 0, -4}, {2, 4, 3, 0}, {-5, 2, 0, 4}, {-2, -5, -3, 0}),
};
// Orientations 3 and 6 draw the second half of the disc before the first.
constexpr uint8_t scheibeFernZuerst[] = {0, 1, 2, 3, 8, 9, 10, 11, 12, 4, 5, 6, 7};

constexpr Zeile lampen[] = {
    stift(2),
    prim(Op::Point, Farbe::FernLampe, {2, -4}, {3, 1}, {-2, 4}, {-2, -3}),
    prim(Op::Point, Farbe::FernLampe, {3, -4}, {4, 1}, {-3, 4}, {-3, -3}),
    prim(Op::Point, Farbe::NahLampe, {-3, 1}, {-1, -3}, {3, -1}, {2, 2}),
    prim(Op::Point, Farbe::NahLampe, {-2, 1}, {0, -3}, {2, -1}, {1, 2}),
};
// Orientation 3 sets the near lamp first.
constexpr uint8_t nahZuerst[] = {0, 3, 4, 1, 2};

const Figur figurGrund{grundfigur, {Reihenfolge{}, scheibeFernZuerst, scheibeFernZuerst, Reihenfolge{}}};
const Figur figurLampen{lampen, {Reihenfolge{}, nahZuerst, Reihenfolge{}, Reihenfolge{}}};

} // namespace

const Figur* vorsignal(int state)
{
    switch (state) {
    case 0:
    case 1: return &figurGrund;
    case 2:
    case 3:
    case 4: return &figurLampen;
    default: return nullptr;
    }
}

} // namespace kvl::signal
