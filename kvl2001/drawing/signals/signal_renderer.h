#pragma once
// The signal renderer: draws the signal symbols of the track diagram (kinds
// 10 straight home signal, 11 diagonal home signal, 12 track-block signal,
// 13 distant signal) in the orientations 0, 3, 6, 9 and the states 0 (base
// figure), 1 (erase), 2 to 4 (aspects). Its only caller is the symbol
// renderer Sym_Zeichnen, which fills SymFarben for the kind, sets pen width 1
// and a solid pen before the call and restores the target's pen and fill
// settings afterwards; so this renderer may leave pen width and fill colour
// changed.

#include "platform/picture_box.h"

#include <cstdint>

namespace kvl {

// Draws one signal with its anchor at (x, y). Sets the target's fill colour
// to SymFarben(1) and its fill style to solid whatever the arguments; draws
// nothing more for another kind, orientation or a state without a figure
// (kind 12 has no state 4; no kind has states 5 and 6). The variant is never
// read. A run-time error goes to the renderer's error report (Retry tries the
// failing operation again; otherwise the figure stays unfinished, and error
// 420, or 480 answered with Abort, ends the program).
void Signal_Zeichnen(vb::PictureBox& target, int32_t x, int32_t y, int16_t kind, int16_t orientation,
                     int16_t state, int16_t variant);

// One lamp of the diagonal home signal: a plus five pixels across with a
// solid 3 x 3 centre, in the colour. Leaves the fill colour set to the
// colour. Draws with the pen width in force (1 under the symbol renderer).
void Punkt_Zeichnen(vb::PictureBox& target, int32_t x, int32_t y, uint32_t colour);

// What the renderer's error tail does after the report was answered.
enum class Signal_Fehlerfolge { Wiederholen, Verlassen, Programmende };
Signal_Fehlerfolge Signal_Fehlerantwort(int errorNumber, int answer);

} // namespace kvl
