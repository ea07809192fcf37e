#pragma once
// Bounded waits for tests: let Qt events run until a condition holds or the
// deadline passes. No test asserts on how long anything took.

#include <functional>

namespace sim {

// Runs events in short steps until done() is true; returns done()'s last value.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 2000);

// Lets events run for about ms milliseconds (for "nothing happens" checks).
void runEventsFor(int ms);

} // namespace sim
