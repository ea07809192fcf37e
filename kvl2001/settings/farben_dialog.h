#pragma once
// The colour dialog frmFarben: each parameter's palette index chosen by its
// scroll bar; OK writes the colours into the matrix and redraws.

#include "kvl2001/forms/frm_farben.h"

namespace kvl {

// Options item 5: loads the dialog and shows it modally.
void Farben_Zeigen(bool modal);
void frmFarben_Laden();

void frmFarben_Load();
void vsbFarbe_Change(int Index);
void frmFarben_sevOK_Click();
void sevStand_Click();
void sevCanc_Click();

} // namespace kvl
