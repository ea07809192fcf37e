#pragma once
// Serves the master end of a pty pair from a thread of its own, so the other
// end gets answers even while the code under test waits without letting
// events run (the link sleeps in a loop on the input buffer count). A
// command-station simulator is a reply function: bytes received in, bytes to
// send back out (empty: no answer). The reply function runs on the responder's
// thread; what it shares with the test must be guarded or set before start.
//
// While a responder runs, the test does not read the master end itself.

#include "tests/sim/pty_pair.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace sim {

class PtyResponder {
public:
    using Reply = std::function<QByteArray(const QByteArray& received)>;

    PtyResponder(PtyPair& pty, Reply reply);
    ~PtyResponder();
    PtyResponder(const PtyResponder&) = delete;
    PtyResponder& operator=(const PtyResponder&) = delete;

    // Every byte received so far, in order.
    QByteArray received() const;

    // Stops the thread (also done by the destructor).
    void stop();

private:
    void run();

    PtyPair& pty_;
    Reply reply_;
    std::atomic<bool> stopping_ {false};
    mutable std::mutex mutex_;
    QByteArray received_;
    std::thread thread_;
};

} // namespace sim
