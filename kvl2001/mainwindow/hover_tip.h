#pragma once
// The hover timer trmMove of the main window: after the pointer moved to
// another cell of the diagram it names the element under the pointer in the
// tip sevToolTip (while tool tips are on), and brings a route or
// train-tracking editor that waits for a pick back to the front. It runs
// from the first showing of the diagram to the end, in both modes.

namespace kvl {

void frmKVL_trmMove_Timer();

// Hides the tip and empties its caption: the pointer left the diagram, or a
// menu or another window took the user's attention.
void Tipp_Verbergen();
// While a tick runs: the window it brings back hides no tip.
bool Tipp_Tick_Laeuft();

// Connects the timer's tick.
void Hover_Verbinden();

} // namespace kvl
