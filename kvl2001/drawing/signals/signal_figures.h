#pragma once
// The figures of the four signal kinds as data: for each kind and figure a
// list of drawing primitives, each with its points for the four orientations
// 0, 3, 6 and 9 as offsets from the anchor (x to the right, y downwards).
// The orientations are separate figures, not turns of one another (they
// differ by single pixels), so every orientation is written out in full.

#include <array>
#include <cstdint>
#include <span>

namespace kvl::signal {

// The primitives the figures are made of.
enum class Op : uint8_t {
    PenWidth, // sets the pen width for every later primitive of the call
    Line,     // P1-P2; a one-pixel line leaves P2 out
    StepLine, // P1 to P1 + (dx, dy)
    Box,      // outline in the colour, inside in the fill colour (both corners set)
    Point,    // a dot as large as the pen, at P1
    Circle,   // about P1 with radius x2, inside in the fill colour
    Lamp,     // Punkt_Zeichnen at P1
};

// Where a primitive takes its colour: a slot of SymFarben, or (distant
// signal) the colour the aspect chose for its far or near lamp.
enum class Farbe : uint8_t { Keine, Slot1, Slot2, Slot3, Slot4, FernLampe, NahLampe };

// The points of one primitive in one orientation. Unused fields are 0;
// `da` is false where an orientation has no such primitive.
struct Punkte {
    int8_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool da = true;
};
inline constexpr Punkte keine{0, 0, 0, 0, false};

struct Zeile {
    Op op;
    Farbe farbe;
    int8_t breite;                  // pen width, for Op::PenWidth
    std::array<Punkte, 4> lage;     // orientations 0, 3, 6, 9
};

// Row numbers (0-based) in drawing order; an empty order is table order.
using Reihenfolge = std::span<const uint8_t>;

struct Figur {
    std::span<const Zeile> zeilen;
    std::array<Reihenfolge, 4> reihenfolge{}; // per orientation 0, 3, 6, 9
};

// The four figures of a home signal, straight or diagonal.
struct Hauptsignal {
    Figur grund; // states 0 and 1: the signal without a lamp lit
    Figur hp1;   // state 2, proceed
    Figur hp0;   // state 3, stop
    Figur hp2;   // state 4, slow
    // The figure of the state; nullptr for a state without one.
    const Figur* nachStellung(int state) const;
};

// The figure that shows `state` (0 to 6) of signal `kind` (10 to 13), or
// nullptr where the kind has no figure for the state.
const Figur* signalFigur(int kind, int state);

// Index 0..3 of orientation 0, 3, 6, 9; -1 for any other value.
constexpr int lageIndex(int orientation)
{
    switch (orientation) {
    case 0: return 0;
    case 3: return 1;
    case 6: return 2;
    case 9: return 3;
    default: return -1;
    }
}

// Building blocks of the figure tables.
constexpr Zeile stift(int8_t breite)
{
    return {Op::PenWidth, Farbe::Keine, breite, {keine, keine, keine, keine}};
}
constexpr Zeile prim(Op op, Farbe farbe, Punkte o0, Punkte o3, Punkte o6, Punkte o9)
{
    return {op, farbe, 0, {o0, o3, o6, o9}};
}

// The figures of each kind (one translation unit per kind).
const Figur* geradesHauptsignal(int state);
const Figur* diagonalesHauptsignal(int state);
const Figur* gleissperrsignal(int state);
const Figur* vorsignal(int state);

} // namespace kvl::signal
