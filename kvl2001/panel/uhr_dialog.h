#pragma once
// The model-clock dialog frmUhr: sets the model time and the time-lapse
// factor, starts or stops the clock and re-arms the clock-controlled rows
// when the time is set back or forward.

namespace kvl {

void frmUhr_Verbinden();
// The double click on the clock field: modal outside run mode (a loaded
// dialog is unloaded first), else without waiting.
void frmUhr_Zeigen(bool Modal);

void frmUhr_Form_Load();
void frmUhr_Form_Activate();
void frmUhr_txbStd_Change();
void frmUhr_txbMin_Change();
void frmUhr_txbFakt_Change();
void frmUhr_sevBef_Click(int Index);

} // namespace kvl
