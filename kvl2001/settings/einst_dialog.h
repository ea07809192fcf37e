#pragma once
// The general settings dialog frmEinst: opening fills every control from
// the settings (the controls' reactions run as they are filled), the
// reactions keep the boxes in step and enforce the limits, OK stores and
// applies, Cancel leaves every setting as it was.

#include "kvl2001/forms/frm_einst.h"

#include <cstdint>

namespace kvl {

// Options item 4: loads the dialog and shows it modally.
void Einst_Zeigen(bool modal);
// Loads a fresh dialog with its reactions connected and runs the opening.
void frmEinst_Laden();

void frmEinst_Load();
void sevEOK_Click();
void sevECanc_Click();
void frmEinst_KeyDown(int16_t& KeyCode, int16_t Shift);
void frmEinst_MouseDown(int16_t Button);
void frmEinst_QueryUnload();

// The reactions.
void vsbWINI_Change(int Index);
void vsbTFNr_Change();
void txbWINI_Change(int Index);
void chkTest_Click(int Index);
void optINI_Click(int Index);
void chkini_Click(int Index);

// The rate that OK stores for the station type and the rate index shown.
float Einst_Baudrate(int16_t Typ, int Index);
// The rate index of a rate (1 to 7), 0 for any other value.
int Einst_BaudIndex(float Baud);
// The polling interval's text for a scroll position's absolute value.
QString Einst_Abfragetext(int n);

} // namespace kvl
