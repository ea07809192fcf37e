#pragma once
// Wires the operating panel: its handlers onto the main window's controls,
// the hooks that wait for it, and its run-state reset.

class QWidget;

namespace vb {
class QtUiPort;
}

namespace kvl {

void Bedienpult_Verbinden();
// The throttle slider's user moves (the Scroll event) of a built view.
void Bedienpult_Ansicht(QWidget& hauptfenster);
// The views of the panel's modal windows.
void Bedienpult_Ansichten_Anmelden(vb::QtUiPort& port);

} // namespace kvl
