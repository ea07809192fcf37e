#pragma once
// The special-sign dialog frmSonderZ: a new sign (SonderZ_SymNr 0) or the
// sign of symbol SonderZ_SymNr is defined in PZ().SonderZ_Satz with a live
// preview; OK draws it on the diagram and sets SonderZ_OK, the caller stores
// the record. Cancel leaves the working values as they were.

#include <cstdint>

namespace kvl {

void frmSonderZ_Load();
void frmSonderZ_Activate();
void frmSonderZ_picTyp_Click(int n);
void frmSonderZ_picRicht_Click(int d);
void frmSonderZ_picFarbe_Click(int c);
void frmSonderZ_hsbSoZGr_Change();
void frmSonderZ_hsbSoZBr_Change();
void frmSonderZ_txtSoZei_Change();
void frmSonderZ_sevSoZ_OK_Click();
void frmSonderZ_sevSoZ_Canc_Click();

void frmSonderZ_Verbinden();

// Shows the dialog modally (load, activation, the user's choices).
void SonderZ_Dialog_Zeigen();

} // namespace kvl
