/*
 * Runs a thread that polls the master end, logs what arrives and writes back what the reply
 * function returns for it. Only the log is shared under the mutex, and the lock is released before
 * the reply function runs, so that function may call received().
 */
#include "tests/sim/pty_responder.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace sim {

PtyResponder::PtyResponder(PtyPair& pty, Reply reply)
    : pty_(pty), reply_(std::move(reply))
{
    thread_ = std::thread([this] { run(); });
}

PtyResponder::~PtyResponder()
{
    stop();
}

void PtyResponder::stop()
{
    stopping_ = true;
    if (thread_.joinable())
        thread_.join();
}

QByteArray PtyResponder::received() const
{
    std::lock_guard lock(mutex_);
    return received_;
}

void PtyResponder::run()
{
    const int fd = pty_.masterFd();
    if (fd < 0)
        return;
    char chunk[256];
    while (!stopping_) {
        pollfd p {fd, POLLIN, 0};
        if (::poll(&p, 1, 5) <= 0 || (p.revents & POLLIN) == 0)
            continue;
        // A chunk is whatever one read yields, so a command may reach the reply function in
        // pieces.
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n <= 0)
            continue;
        const QByteArray bytes(chunk, n);
        {
            std::lock_guard lock(mutex_);
            received_ += bytes;
        }
        const QByteArray answer = reply_ ? reply_(bytes) : QByteArray();
        writeAll(fd, answer, stopping_);
    }
}

} // namespace sim
