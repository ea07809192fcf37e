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

// The answer receiver. Once an answer is read, a power-off waiting at the
// queue's front for it goes out at once.
void IB_Input();

// The emergency off over P50X: the power-off (xPwrOff) goes before whatever
// waits in the queue, once (one already queued, or sent and unanswered with
// no xGo filed after it, stays the only one); a queued xGo and the queued
// loco commands (speed, function and their requests) are dropped. A parser
// waiting for the user or for the stop it opened, its answer read, gives its
// command up: the answers behind it are read meanwhile. The power-off goes
// out now, or as soon as the answer the station still owes is read or its
// wait runs out, or CTS returns (IB_Leitung_Bereit). It waits for nothing
// itself. From now on the program takes the power as off; the answers still
// owed were asked before it and undo nothing (IB_Antwort_Vor_Notaus).
void IB_Notaus();

// The GO of an emergency stop: xGo goes before whatever waits (behind a
// power-off still queued) and out as the power-off does, once the
// switch-offs of the turnout switchings begun before it have gone.
void IB_Freigabe();

// True when the power-off whose answer is read now (the oldest sent) was
// sent for an emergency stop the program showed: its answer is no off of
// the station's.
bool IB_Aus_Fuer_Notaus();

// A turnout switching begins (before its set command goes): its number. An
// xGo filed until its switch-off has gone (IB_Schaltung_Ende) waits for it:
// turnout commands go out at once, past the queue.
uint32_t IB_Schaltung_Beginn();
// The switching's switch-off has gone (or it ended without one): an xGo
// that waited only for it goes out when Senden is set.
void IB_Schaltung_Ende(uint32_t Nr, bool Senden);

// CTS has come back: a power command held for it goes out.
void IB_Leitung_Bereit();

// True while the answer being read belongs to a command sent before the
// newest emergency off.
bool IB_Antwort_Vor_Notaus();

// One answer owed less, read or dropped: the oldest command awaiting its
// answer leaves the stack, and the count of those sent before the newest
// emergency off keeps in step.
void IB_Stapel_Abbauen();

// Writes the queue counts to the in/out trace. Leeren also empties the six
// queues and discards received bytes (the resets); the run menu's call only
// reports.
void IB_Stack_Trace(bool Leeren = true);

} // namespace kvl
