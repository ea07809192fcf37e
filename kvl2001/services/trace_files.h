#pragma once
// The two diagnostic traces of a run: the error trace "KVLERROR.DAT" (file
// number 5) and the interface in/out trace "KVLINOUT.DAT" (file number 6), in
// the user data folder. Each is switched by its setting (TraceError,
// TraceInOut) and counted by its opening count (TraceError_Zahl,
// TraceInOut_Zahl): 0 never opened since the program started, above 0 open,
// below 0 closed. The first opening of a run of the program creates the file
// afresh, every later one appends a new pair of header lines.

#include <QString>
#include <cstdint>

namespace kvl {

inline constexpr int TraceErrorDateiNr = 5;
inline constexpr int TraceInOutDateiNr = 6;

QString TraceError_Pfad();
QString TraceInOut_Pfad();

// At each run start: opens every trace whose setting is on (error trace
// first) and writes its start line and system line. A failure is reported
// with Abort, Retry and Ignore; Retry repeats the failing step, Ignore goes
// on, any other answer ends the program.
void Trace_Start();

// At program end: the end line into every trace that is on and open, then
// the file is closed and its count turned negative.
void Trace_Beenden();

// One line of the in/out trace: Richtung "I" (received), "O" (sent) or
// anything else (a message), not case-sensitive; AlsCodes -1 writes the
// character codes of the bytes as well. Writes nothing while the trace is off
// or not open, for empty data, or for a DigSysNr outside 1..11.
void Trace_InOut(const QString& Richtung, const QString& Daten, int16_t AlsCodes);

// A line of another writer into the error trace; only while the trace is on
// and its file is open.
void Trace_Error_Zeile(const QString& zeile);

// Used when applied settings switch a trace: opening writes the start line
// and the settings' form of the system line; closing writes no end line.
void TraceError_Einschalten();
void TraceInOut_Einschalten();
void TraceError_Ausschalten();
void TraceInOut_Ausschalten();

} // namespace kvl
