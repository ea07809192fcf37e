#pragma once
// Reading a P50X answer byte by byte. A byte that does not come within
// Com_Timeout has been reported by the reader; the parser gives the answer
// up by the exception, which the dispatcher catches.

#include <QString>

namespace kvl {

struct IB_Antwort_Fehlt {};

// The next answer byte (0..255).
int IB_Byte();
// n answer bytes as text, one character per byte.
QString IB_Bytes(int n);
// Discards what waits in the receive buffer.
void IB_Eingang_Leeren();
// The in/out trace is on.
bool IB_Trace();

} // namespace kvl
