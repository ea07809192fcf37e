#pragma once
// Wires the schedule end of the run panel, its two dialogs, the hidden link
// test on the GO button, and the function panel's repaint.

class QWidget;

namespace vb {
class QtUiPort;
}

namespace kvl {

void Fahrplan_Pult_Verbinden();
void Fahrplan_Ansichten_Anmelden(vb::QtUiPort& port);
// The function panel of a built view fills itself again when it is shown.
void Funktionsfeld_Ansicht(QWidget& hauptfenster);

} // namespace kvl
