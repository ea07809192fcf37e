#pragma once
// The clock-controlled contacts dialog frmStUhr: six rows of contacts
// triggered at fixed model times, six rows triggered one after another at
// intervals, and whether they repeat every model day.

namespace kvl {

// Loads the dialog afresh and shows it modally through the UI port.
void frmStUhr_Zeigen();

void frmStUhr_Form_Load();
void frmStUhr_txbStd_Change(int Index);
void frmStUhr_txbMin_Change(int Index);
void frmStUhr_txbAbst_Change(int Index);
// Both kinds of contact box (txbKont_U and txbKont_A).
void frmStUhr_txbKont_Change(bool Intervall, int Index);
void frmStUhr_sevBef_Click(int Index);

} // namespace kvl
