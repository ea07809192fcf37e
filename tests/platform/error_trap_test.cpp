/*
 * Drives vb::runSteps with small step lists and a vb::Trap whose report callback returns a message
 * box answer, then checks which steps ran, what was reported and what came back. Routine scripts
 * both sides: its steps fail a set number of times, and its report callback takes the next answer
 * from a queue. The later tests build their traps by hand to cover errors from callees, C++
 * exceptions, answers from a scripted UI port and vb::exitRoutine.
 */
#include "platform/error_trap.h"

#include "platform/scripted_ui_port.h"
#include "platform/vb_msgbox.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <new>
#include <stdexcept>

namespace {

// A routine of three steps; the steps listed in failing raise the given error
// the first `times` times they run.
struct Routine {
    // Filled before a step raises, so failed attempts are listed too.
    std::vector<int> ran;
    std::map<int, int> failuresLeft;
    int error = vb::errFileNotFound;
    int leaves = 0;
    std::vector<std::pair<int, int>> reported; // (error number, step)

    vb::TrapStep step(int n)
    {
        return [this, n] {
            ran.push_back(n);
            // A step not in the map gets a zero entry here and succeeds. The count must drop
            // before the raise, which throws; otherwise Retry would fail without end.
            if (failuresLeft[n] > 0) {
                --failuresLeft[n];
                vb::raise(error);
            }
        };
    }

    int run(std::vector<int> answers, vb::RetryFrom retry = vb::RetryFrom::FailingStep)
    {
        // The report lambda is not mutable, so it consumes the answers through a pointer; copies
        // of the callback then share one queue. Taking from an empty queue is undefined, so a test
        // must supply at least one answer per expected failure.
        auto next = std::make_shared<std::vector<int>>(std::move(answers));
        vb::Trap trap{[this, next](const vb::VbError& e, int s) {
                          reported.emplace_back(e.number(), s);
                          const int answer = next->front();
                          next->erase(next->begin());
                          return answer;
                      },
                      [this] { ++leaves; }, retry};
        return vb::runSteps(trap, {step(1), step(2), step(3)});
    }
};

} // namespace

TEST(ErrorTrap, BodyWithoutErrorRunsEveryStepAndDoesNotLeave)
{
    Routine r;
    EXPECT_EQ(r.run({}), vb::trapCompleted);
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.leaves, 0);
    EXPECT_TRUE(r.reported.empty());
}

TEST(ErrorTrap, RetryRunsTheFailingStepAgain)
{
    Routine r;
    // Two failures use up both Retry answers: step 2 runs three times, and step 1 is not repeated.
    r.failuresLeft[2] = 2;
    EXPECT_EQ(r.run({vb::vbRetry, vb::vbRetry}), vb::trapCompleted);
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2, 2, 2, 3}));
    EXPECT_EQ(r.reported, (std::vector<std::pair<int, int>>{{53, 2}, {53, 2}}));
    EXPECT_EQ(r.leaves, 0);
}

TEST(ErrorTrap, RetryFromFirstStepStartsTheBodyOver)
{
    Routine r;
    // The failure is spent in the first pass, so the second pass, again from step 1, gets through.
    r.failuresLeft[3] = 1;
    EXPECT_EQ(r.run({vb::vbRetry}, vb::RetryFrom::FirstStep), vb::trapCompleted);
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST(ErrorTrap, IgnoreGoesOnWithTheNextStep)
{
    Routine r;
    r.failuresLeft[1] = 1;
    r.failuresLeft[3] = 1;
    EXPECT_EQ(r.run({vb::vbIgnore, vb::vbIgnore}), vb::trapCompleted);
    EXPECT_EQ(r.ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.reported, (std::vector<std::pair<int, int>>{{53, 1}, {53, 3}}));
    EXPECT_EQ(r.leaves, 0);
}

TEST(ErrorTrap, EveryOtherAnswerLeavesThroughTheExitPath)
{
    // 99 is no button value: it shows that an unknown answer also ends the body and is returned
    // unchanged.
    for (int answer : {vb::vbAbort, vb::vbCancel, vb::vbOK, vb::vbYes, vb::vbNo, 99}) {
        Routine r;
        r.failuresLeft[2] = 1;
        EXPECT_EQ(r.run({answer}), answer);
        EXPECT_EQ(r.ran, (std::vector<int>{1, 2})) << answer;
        EXPECT_EQ(r.leaves, 1) << answer;
    }
}

TEST(ErrorTrap, ErrorOfAnUntrappedCalleeFailsTheCallingStep)
{
    // The callee traps nothing: its error reaches the caller's trap, and
    // Retry calls it again as a whole.
    int calls = 0;
    auto callee = [&] {
        if (++calls == 1)
            vb::raise(vb::errSubscript);
    };
    std::vector<int> steps;
    vb::Trap trap{[&](const vb::VbError& e, int s) {
        EXPECT_EQ(e.number(), 9);
        EXPECT_EQ(s, 1);
        return vb::vbRetry;
    }};
    EXPECT_EQ(vb::runSteps(trap, {callee, [&] { steps.push_back(2); }}), vb::trapCompleted);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(steps, std::vector<int>{2});
}

TEST(ErrorTrap, OutOfMemoryIsReportedAsError7)
{
    int reported = 0;
    vb::Trap trap{[&](const vb::VbError& e, int) {
        reported = e.number();
        return vb::vbCancel;
    }};
    EXPECT_EQ(vb::runSteps(trap, {[] { throw std::bad_alloc(); }}), vb::vbCancel);
    EXPECT_EQ(reported, 7);
}

TEST(ErrorTrap, OtherExceptionsPassUnreported)
{
    bool reported = false;
    vb::Trap trap{[&](const vb::VbError&, int) {
        reported = true;
        // Ignore would swallow the exception if it were reported, so the throw check below would
        // fail as well.
        return vb::vbIgnore;
    }};
    EXPECT_THROW(vb::runSteps(trap, {[] { throw std::runtime_error("x"); }}), std::runtime_error);
    EXPECT_FALSE(reported);
}

TEST(ErrorTrap, AnswersComeFromTheUiPort)
{
    // The way later code uses it: the report shows a box and hands back the button.
    vb::ScriptedUiPort port;
    // Declared after the port, so it is destroyed first and the port outlives its use.
    vb::ScopedUi use(port);
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbAbort);
    vb::Trap trap{[](const vb::VbError& e, int step) {
        return vb::MsgBox(QStringLiteral("No. %1 at Test(%2)\n\r%3").arg(e.number()).arg(step).arg(e.description()),
                          vb::vbAbortRetryIgnore + vb::vbInformation + vb::vbSystemModal, "E R R O R");
    }};
    int runs = 0;
    // The first raise takes Retry and runs the step again; the second takes Abort and ends the
    // body, hence two runs and two boxes.
    EXPECT_EQ(vb::runSteps(trap, {[&] {
                                      ++runs;
                                      vb::raise(vb::errInputPastEnd);
                                  }}),
              vb::vbAbort);
    EXPECT_EQ(runs, 2);
    ASSERT_EQ(port.asked().size(), 2u);
    EXPECT_EQ(port.last().prompt, "No. 62 at Test(1)\n\rInput past end of file");
    // 2 for the buttons + 64 for the icon + 4096 for system modal = 4162.
    EXPECT_EQ(port.last().style, 4162);
    EXPECT_EQ(port.last().title, "E R R O R");
    EXPECT_EQ(port.unmet(), "");
}

TEST(ErrorTrap, ExitRoutineEndsOnlyTheInnermostBody)
{
    std::vector<QString> ran;
    // Both bodies share this trap, so a report or a leave from either one would show up in the
    // test.
    vb::Trap never{[](const vb::VbError&, int) {
        ADD_FAILURE() << "nothing should be reported";
        return vb::vbCancel;
    }, [&] { ran.push_back("leave"); }};
    auto inner = [&] {
        // Step 2 ends this body early, yet it counts as completed: step 3 is skipped and the leave
        // callback does not run.
        return vb::runSteps(never, {[&] { ran.push_back("inner 1"); }, [] { vb::exitRoutine(); },
                                    [&] { ran.push_back("inner 3"); }});
    };
    EXPECT_EQ(vb::runSteps(never, {[&] { EXPECT_EQ(inner(), vb::trapCompleted); },
                                   [&] { ran.push_back("outer 2"); }}),
              vb::trapCompleted);
    EXPECT_EQ(ran, (std::vector<QString>{"inner 1", "outer 2"}));
}
