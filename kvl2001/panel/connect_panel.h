#pragma once
// Wires the operating panel: its handlers onto the main window's controls,
// the hooks that wait for it, and its run-state reset.

class QWidget;

namespace kvl {

void Bedienpult_Verbinden();
// The throttle slider's user moves (the Scroll event) of a built view.
void Bedienpult_Ansicht(QWidget& hauptfenster);

} // namespace kvl
