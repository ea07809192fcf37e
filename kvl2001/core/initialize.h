#pragma once
// Start-up initialisation of the global data.

#include <cstdint>

namespace kvl {

// Gives every setting, limit, folder and run-state variable its start value,
// sizes every global table afresh, empties the layout, divides the schedule
// memory among the slots and fills the fixed tables. Modus 1 re-initialises
// before another layout is read and keeps the product texts, the format
// level, the language and the program folder; every other value is the full
// start, whose run-time errors go to the central error handler.
void Initialize(int16_t& Modus);

// Divides FplZeilen among the slots 1..AnzFpl: capacity and first line of
// every slot. Initialize also sets each slot empty and nameless.
void Fpl_Aufteilen(bool leeren);

} // namespace kvl
