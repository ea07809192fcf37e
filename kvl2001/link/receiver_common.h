#pragma once
// What the XpressNet and the DIMAX receiver share: the statement trap of a
// call, the colours of the message labels, the serial control read byte by
// byte, the common end that re-arms the receive threshold and the run-time
// timers, and the frame's line in the in/out trace.

#include "platform/control_state.h"
#include "platform/file_table.h"
#include "platform/vb_error.h"

#include <QString>

#include <cstdint>

namespace vb {
class SerialControl;
}

namespace kvl::empfang {

// Thrown out of a statement whose error the user did not retry: the call
// empties the input buffer and goes to its common end.
struct Abbruch {};

// Runs one statement under the receiver's trap: a run-time error is shown
// with Fehler_Melden; Retry runs it again, any other answer leaves the call.
void schrittMelden(const vb::VbError& e);
template <class F>
void Schritt(F&& f)
{
    for (;;) {
        try {
            f();
            return;
        } catch (const vb::VbError& e) {
            schrittMelden(e);  // throws Abbruch unless retried
        }
    }
}

// Label colours: the alarm colour and the normal colour of the run messages.
uint32_t Alarmfarbe();
uint32_t Normalfarbe();
void Alarm(vb::Control& label, const QString& text);
bool Zeigt_Alarm(const vb::Control& label);

// Empties the serial input buffer.
void Eingang_Leeren();

// A message line of the in/out trace (direction "M").
void Meldung(const QString& text);

// The main window's serial control.
vb::SerialControl& com();
// One byte from the input, -1 when none came.
int einByte();

// Receive threshold 2; the cycle and the feedback time-out timer run again,
// unless a CV answer is awaited in service mode.
void gemeinsamesEnde();

// True while the in/out trace is on and its file open.
bool traceAn();

// The line of a received frame, written while the in/out trace is on.
class EinTrace {
public:
    EinTrace() : an_(traceAn()) {}

    template <class... Items>
    void teil(const Items&... items)
    {
        if (!an_)
            return;
        datei().printPart(items...);
        offen_ = true;
    }
    template <class... Items>
    void zeile(const Items&... items)
    {
        if (!an_)
            return;
        datei().print(items...);
        offen_ = false;
    }
    // Whether anything is written: a caller skips building the texts of
    // every byte while the trace is off.
    bool an() const { return an_; }
    // Ends a line left open (a frame given up half-way).
    void schliessen()
    {
        if (an_ && offen_)
            zeile();
    }

private:
    static vb::FileChannel& datei();
    bool an_;
    bool offen_ = false;
};

} // namespace kvl::empfang
