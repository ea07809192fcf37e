#pragma once
// The turntable wizard frmDDs: turns the turntable placed at (Sym_X, Sym_Y)
// into a symbol record and the four key accessories of one Märklin keyboard
// (15: 225 to 228, 14: 209 to 212), drawn around the turntable. Cancel
// erases the turntable's picture and writes nothing.

#include <cstdint>

namespace kvl {

void frmDDs_Load();
// Checks the keyboard number after every change of the text box.
void frmDDs_txtKNr_Change();
void frmDDs_sevDOK_Click();
void frmDDs_sevDCanc_Click();

void frmDDs_Verbinden();

// Shows the wizard modally.
void DDs_Dialog_Zeigen();

} // namespace kvl
