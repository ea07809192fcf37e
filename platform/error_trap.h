#pragma once
// Statement-level error traps. A routine that traps errors runs its body as
// numbered steps through runSteps. When a step raises a VbError, the trap's
// report function (Fehler_Melden or Fehler_Box, wrapped by the caller) is
// asked with the error and the step number, and the answer decides:
//   vbRetry  - the failing step runs again (or the whole body, see RetryFrom);
//   vbIgnore - the body goes on with the next step;
//   anything else - the routine leaves through its exit path (Trap::leave),
//                   and runSteps returns that answer.
// Errors that are not VbErrors pass through untouched, except that running
// out of memory is reported as error 7, as the original's runtime did.
// Routines that trap nothing simply let a VbError travel to their caller's
// trap, where the step that called them is the failing step.

#include "platform/vb_error.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace vb {

// The answer function: gets the error and the 1-based number of the failing
// step, shows the box and returns the pressed button.
using TrapReport = std::function<int(const VbError& error, int step)>;
using TrapStep = std::function<void()>;

// Where Retry goes on: most routines repeat the failing step; some (the
// contact activities, train tracking, the routes) start over from the first.
enum class RetryFrom { FailingStep, FirstStep };

struct Trap {
    TrapReport report;
    // The exit path: closes what the routine opened. Runs only when an answer
    // leaves the routine, not after a body that ran to its end.
    std::function<void()> leave = {};
    RetryFrom retry = RetryFrom::FailingStep;
};

// runSteps' result when the body ran to its end (possibly past ignored
// errors) or a step ended it early with exitRoutine. Report functions return
// box answers (1 to 7), never this.
inline constexpr int trapCompleted = 0;

// Ends the routine whose step is running, as the original's Exit Sub in the
// middle of a body: the remaining steps are skipped, the exit path does not
// run (the step itself closes what must be closed) and runSteps returns
// trapCompleted. Only for use inside a step of runSteps.
[[noreturn]] void exitRoutine();

int runSteps(const Trap& trap, const std::vector<TrapStep>& steps);
inline int runSteps(const Trap& trap, std::initializer_list<TrapStep> steps)
{
    return runSteps(trap, std::vector<TrapStep>(steps));
}

} // namespace vb
