#pragma once
// What the turnouts of several routes (double slip, three-way turnout) share:
// one figure per orientation, the symbol's colour slots, and the colour that
// every route not set shows.

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/anchor.h"

#include <cstdint>

namespace kvl {

struct Mehrwege_Zeichnung {
    Anker a;
    const Table<uint32_t>& f; // the colour slots of the symbol (SymFarben)
    // The left turnout's wrong-position colour, whatever the kind's own row
    // holds.
    uint32_t falsch;
};

inline Mehrwege_Zeichnung Mehrwege_Beginnen(vb::PictureBox& target, int32_t x, int32_t y)
{
    const Glob& g = G();
    return {Anker{target, x, y}, g.SymFarben, g.Farb_Tab(7, 5)};
}

// The figure of orientation 0, 3, 6 or 9 from the table of four; nullptr for
// any other orientation, which draws nothing.
template <class Form>
const Form* Mehrwege_Form(const Form (&formen)[4], int16_t orientation)
{
    switch (orientation) {
    case 0:
    case 3:
    case 6:
    case 9: return &formen[orientation / 3];
    default: return nullptr;
    }
}

} // namespace kvl
