#pragma once
// The LGB DIP-switch window frmRMLGB: the address range chosen by scroll
// bar or by clicking the switches, and the eight contact numbers it gives.

#include "kvl2001/forms/frm_rmlgb.h"

#include <cstdint>

namespace kvl {

// Options item 10: loads the window and shows it modally.
void RMLGB_Zeigen(bool modal);
void frmRMLGB_Laden();

void frmRMLGB_Load();
void DIPAnz(int Adresse);
void picDIP_Click(int Index);
void vscAdr_Change();
void frmRMLGB_sevOK_Click();

// The contact number of input i (1 to 8) of the range starting at address a.
int RMLGB_Kontakt(int a, int i);

} // namespace kvl
