#pragma once
// The emergency-stop window: shown modally while the track power is off,
// it polls the station every 500 ms, flashes its caption and ends the
// emergency stop by its GO button, F4 or the station's power-on report.

#include <cstdint>

namespace kvl {

void frmNotaus_Form_Load();
void frmNotaus_Form_Activate();
void frmNotaus_Form_KeyDown(int16_t& KeyCode, int16_t& Shift);
void frmNotaus_sevNotGo_Click();
void frmNotaus_Zeit1_Timer();
// -1 after a run-time error in the poll: no more flashing until a reset.
int16_t& Notaus_BlinkAus();

} // namespace kvl
