#pragma once
// A hold of the event loop at a named point of the program, for the window
// tests that must make an order of events certain (a key typed while a
// closed box's X window is already gone, a key typed before the next one is
// read) rather than likely. Only a test switches it on, through the
// environment; without it a point costs one look-up and holds nothing.
// The points exist only in the build the tests use (the build option
// KVL_TEST_HOLDS, on with the tests): in a program built without them
// nothing holds and nothing is made, whatever the environment says.
//
// KVL_TEST_HOLD names the points, separated by commas; a point may carry
// "@n" to be held at its n-th pass (the first otherwise). Each point is held
// once. KVL_TEST_HOLD_DIR is a folder the test watches: at the hold the
// program makes the named pipe "<point>.go" there, then the file
// "<point>.begun", and waits, its event loop stopped, until the test has
// written to the pipe and closed it. A test in the same process sets a
// handler instead, called at the hold. With KVL_MODAL_TRACE set, the hold's
// begin and end stand in that trace among the events the program handled.

#include <functional>

namespace vb {

void testHold(const char* point);

// The point holds at its next pass: what a hold needs done first (the X
// requests made so far sent to the server) is done only then, so that a
// run with no hold armed behaves as a user's run.
bool testHoldArmed(const char* point);

// The tests' own hold in the same process; an empty function clears it.
// With a handler the environment's folder is not used.
void setTestHoldHandler(std::function<void(const char* point)> handler);

// Read the environment again (a test that changes it in its own process).
void rereadTestHolds();

} // namespace vb
