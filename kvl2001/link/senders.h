#pragma once
// The bottom of the link: the frame senders of the four families, the
// receive dispatch and the fixed-length read.

#include <QString>

#include <cstdint>

namespace kvl {

// Sends the prepared command through the family's sender (nothing without a
// port or for an unknown type; refused in P50X syntax with the "IB-Stop" box).
void Befehl_senden();

// 6050: Befehl_Out as it stands, spaced 55 ms after loco and solenoid-off
// commands.
void Mae_Out();
// P50X text path (hands over to Mae_Out in 6050 syntax).
void IB_Out();
// XpressNet: Lenz_Buf framed with its XOR byte (FF FE before it on type 10).
void Lenz_Out();
// DIMAX: Dimax_Buf as header, XOR byte, data bytes.
void Dimax_Out();

// Hands what was received to the family's parser.
void Interf_Input();

// Reads n bytes. The wait sleeps without letting events run and ends after
// Com_Timeout with message 26026 and what has come so far.
QString Bytes_holen(int32_t n);

// An awaited answer did not come (complete) within its time: Antwort_Status
// 7 and message 26026 with the port and "/E:" and the bytes that came.
void Antwort_Fehlt(int Gekommen);

} // namespace kvl
