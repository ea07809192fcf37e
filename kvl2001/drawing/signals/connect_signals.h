#pragma once
// Hands the signal kinds of the symbol renderer to the signal renderer.

namespace kvl {

// Connects Signal_Zeichnen to the symbol renderer's signal hook. The program
// calls it once at start; tests of the symbol renderer call it after they
// reset the drawing hooks.
void connectSignalRenderer();

} // namespace kvl
