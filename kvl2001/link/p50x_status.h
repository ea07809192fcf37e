#pragma once
// The P50X station's event bits, the EasyControl's version answer and the
// station state on the information windows.

#include <cstdint>

namespace kvl {

// Turns the event bytes of an XEvent answer into follow-up requests, trace
// lines and state.
void IB_Status_Event(int16_t& Byte1, int16_t& Byte2, int16_t& Byte3);
// Reads the XVer answer of an EasyControl.
void EC_Version();
// Shows the state of the last XStatus answer on the information window in
// use.
void IB_Info_Anzeigen();

} // namespace kvl
