#pragma once
// A handling: the system's code running for one event that reaches it from
// outside (a click or timer tick, a mouse or key event, a serial receive
// event). Events let run from inside a handling (DoEvents, waits, message
// boxes) are handled inside it, so a handling ends when the outermost one
// returns. The entry points of those events open one; the timer binding
// uses its end to tell a timer switched off and on within one handling
// (which keeps its pace) from one that was stopped.
//
// One thread: the user-interface thread.

#include <functional>

namespace vb {

class Handling {
public:
    Handling();
    ~Handling();
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

    // True while any handling runs.
    static bool active();
    // Runs f once the outermost running handling has ended. Without a
    // running handling f is not kept and the result is false. f must not
    // throw (it runs in a destructor, maybe during unwinding).
    static bool afterwards(std::function<void()> f);
};

} // namespace vb
