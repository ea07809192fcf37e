#pragma once
// The central error and message handler, through which the program reports
// trapped run-time errors, errors of the serial control, its own numbered
// messages and questions, and interface states.
//
// Error traps of the program follow one convention (platform/error_trap.h):
// the trap reports through Fehler_Melden or Fehler_Box; Retry (4) runs the
// failing step again, Ignore (5) goes on with the next one, any other answer
// leaves the routine through its exit path (some routines end the program).

#include "platform/vb_error.h"

#include <QString>
#include <cstdint>

namespace kvl {

// Reports by the range of the code:
//   68, 1..100           run-time errors (boxes with the error's description),
//   420, 480             lack of memory,
//   26001..26010         entries of the message table shown as faults,
//   26011..26020         questions and notes (place 80..92 names the part of a
//                        layout file: "### n ###"),
//   26021..26029         interface states in the run-status line (no box),
//   8000..8021           errors of the serial control,
//   anything else        an undefined error code.
// Knoepfe is the button set (0 OK .. 5 Retry/Cancel), 16 may be added for the
// critical icon. Antwort receives the pressed button; status-line messages
// set 5 (26021..26026) or leave it alone. Abort or Cancel in a box (other
// than a serial-control box) also closes the serial port and the schedule
// trace.
void Fehler_Melden(int16_t Code, int16_t Ort, int16_t Knoepfe, const QString& Text, int16_t& Antwort);

// The short box for trapped run-time errors: "No. <n> at <Ort>(<Position>)"
// and the error's description, with Abort, Retry and Ignore. Antwort receives
// 3, 4 or 5; nothing else happens.
void Fehler_Box(const QString& Ort, int16_t Position, const vb::VbError& Fehler, int16_t& Antwort);

// A number in signed decimal: a blank before it when not negative (" 26013").
QString vorzeichenZahl(long long n);

} // namespace kvl
