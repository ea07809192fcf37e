/*
 * Runs a routine's steps in order and lets the trap's answer to a raised error choose which step
 * follows; exitRoutine ends the run by exception.
 */
#include "platform/error_trap.h"

#include "platform/vb_msgbox.h"

#include <new>
#include <optional>

namespace vb {

namespace {

// Thrown by exitRoutine; not an error, so no trap reports it.
struct RoutineExit {};

// Runs one step; the error it raised, if any.
std::optional<VbError> attempt(const TrapStep& step)
{
    try {
        step();
    } catch (const VbError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return VbError(errOutOfMemory);
    }
    return std::nullopt;
}

} // namespace

void exitRoutine()
{
    throw RoutineExit{};
}

int runSteps(const Trap& trap, const std::vector<TrapStep>& steps)
{
    std::size_t i = 0;
    while (i < steps.size()) {
        std::optional<VbError> error;
        try {
            // attempt catches only VbError and bad_alloc, so a RoutineExit passes through it to
            // the handler here.
            error = attempt(steps[i]);
        } catch (const RoutineExit&) {
            return trapCompleted;
        }
        if (!error) {
            ++i;
            continue;
        }
        // An error in steps[2] is reported as step 3.
        const int answer = trap.report(*error, static_cast<int>(i) + 1);
        if (answer == vbRetry) {
            // With FailingStep, i stays put and the same step runs again, without limit.
            if (trap.retry == RetryFrom::FirstStep)
                i = 0;
            continue;
        }
        if (answer == vbIgnore) {
            ++i;
            continue;
        }
        if (trap.leave)
            trap.leave();
        return answer;
    }
    return trapCompleted;
}

} // namespace vb
