#pragma once
// Reading a P50X answer byte by byte. A byte that does not come within
// Com_Timeout has been reported by the reader; the parser gives the answer
// up by the exception, which the dispatcher catches.

#include <QString>

#include <functional>
#include <optional>

namespace kvl {

// Where answer bytes come from: the serial control, unless a source of its
// own is set (the answer fuzzer and its benchmark feed millions of answers
// without a line).
struct IB_Bytequelle {
    std::function<std::optional<int>()> naechstes;  // nothing: no byte came in time
    std::function<int()> wartend;                   // bytes waiting
    std::function<void()> leeren;                   // discard what waits
};
// An empty source returns to the serial control.
void IB_Bytequelle_Setzen(IB_Bytequelle quelle);
// Bytes waiting to be read.
int IB_Wartend();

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
