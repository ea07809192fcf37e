#pragma once
// The P50X command queues: commands are filed by opcode, the pump sends one
// at a time under CTS, the answer receiver matches the next bytes to the
// oldest command sent. Turnout commands go out at once.

#include <QString>

#include <cstdint>

namespace kvl {

// Files a command string (opcode and operands, without the leading "X");
// Nr goes with loco and sensor commands. Turnout opcodes are sent at once
// and their answer byte read on the spot.
void IB_Befehl_Ablegen(const QString& Befehl, int16_t Nr);

// The pump: one run per tick of the run cycle.
void IB_Senden();

// The answer receiver.
void IB_Input();

// Writes the queue counts to the in/out trace. Leeren also empties the six
// queues and discards received bytes (the resets); the run menu's call only
// reports.
void IB_Stack_Trace(bool Leeren = true);

} // namespace kvl
