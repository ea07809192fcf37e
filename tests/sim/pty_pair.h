#pragma once
// A pseudo-terminal pair for tests: the serial control opens the slave end as
// its port, the test (or a command-station simulator) works the master end,
// so every byte crosses a real tty. Both ends are in raw mode.

#include <QByteArray>
#include <QString>

#include <atomic>

namespace sim {

class PtyPair {
public:
    // Opens the pair; isOpen() tells whether that worked, error() why not.
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool isOpen() const { return master_ >= 0; }
    const QString& error() const { return error_; }

    // The device path of the slave end, for the serial control.
    const QString& slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }

    // Writes all bytes to the master end; false when the tty refused them
    // before the deadline.
    bool write(const QByteArray& bytes, int timeoutMs = 2000);

    // The bytes written at the master end that wait at the slave end for a
    // reader (whether or not the port is open there).
    int slaveWaiting() const;

    // The bytes waiting at the master end now, without waiting.
    QByteArray readAvailable();

    // Reads until n bytes have come or the deadline has passed, letting Qt
    // events run meanwhile (the serial control writes from the event loop
    // too); returns what came.
    QByteArray read(int n, int timeoutMs = 2000);

    // Closes the master end, as when a device is unplugged: the slave end
    // hangs up. Also drops the test's own hold on the slave end.
    void closeMaster();

private:
    int master_ = -1;
    int slaveHold_ = -1;  // keeps the slave end alive while no port is open
    QString slavePath_;
    QString error_;
};

// Writes all bytes to fd from a simulator's own thread (no Qt events),
// until done or stop is set; false when the tty refused them.
bool writeAll(int fd, const QByteArray& bytes, const std::atomic<bool>& stop);

} // namespace sim
