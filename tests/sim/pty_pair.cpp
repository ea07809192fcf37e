/*
 * Opens a pseudo-terminal pair and moves bytes over its master end without blocking. The
 * constructor unlocks the slave, keeps a descriptor of its own on it and puts both ends in raw
 * mode. write() and read() retry until a deadline and run Qt events in between, so a port served
 * by the same event loop can make progress; writeAll() does the same job for other threads, with a
 * stop flag in place of the deadline.
 */
#include "tests/sim/pty_pair.h"

#include "tests/sim/wait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

bool makeRaw(int fd)
{
    termios tio {};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    // With both at zero a read returns at once, even when nothing waits.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

// Reads errno, so it has to be called before close(), which may overwrite it.
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PtyPair::PtyPair()
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0) {
        error_ = systemError("posix_openpt");
        return;
    }
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        error_ = systemError("grantpt/unlockpt");
        ::close(master);
        return;
    }
    const char* name = ::ptsname(master);
    if (!name) {
        error_ = systemError("ptsname");
        ::close(master);
        return;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slaveHold_ = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slaveHold_ < 0) {
        error_ = systemError("open slave");
        ::close(master);
        return;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    if (!makeRaw(master) || !makeRaw(slaveHold_)) {
        error_ = systemError("raw mode");
        ::close(slaveHold_);
        ::close(master);
        // Marks the descriptor as closed, or the destructor would close it a second time.
        slaveHold_ = -1;
        return;
    }
    // Set last, so isOpen() holds only after every step has worked.
    master_ = master;
}

PtyPair::~PtyPair()
{
    closeMaster();
}

int PtyPair::slaveWaiting() const
{
    // A result of 0 also stands for a closed slave or a failed query.
    int n = 0;
    if (slaveHold_ < 0 || ::ioctl(slaveHold_, FIONREAD, &n) != 0)
        return 0;
    return n;
}

bool PtyPair::write(const QByteArray& bytes, int timeoutMs)
{
    if (master_ < 0)
        return false;
    QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        // EAGAIN means the tty's buffer is full and EINTR that a signal came; both are retried. On
        // a false result, part of the bytes may already be out.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        pollfd p {master_, POLLOUT, 0};
        ::poll(&p, 1, 5);
    }
    return true;
}

QByteArray PtyPair::readAvailable()
{
    QByteArray bytes;
    if (master_ < 0)
        return bytes;
    char chunk[256];
    for (;;) {
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n <= 0)
            break;
        bytes.append(chunk, n);
    }
    return bytes;
}

// May return more than n bytes, since each pass takes all that waits.
QByteArray PtyPair::read(int n, int timeoutMs)
{
    QByteArray bytes;
    waitUntil([&] {
        bytes += readAvailable();
        return bytes.size() >= n;
    }, timeoutMs);
    return bytes;
}

// Resetting both descriptors to -1 lets the destructor call this again after a test has.
void PtyPair::closeMaster()
{
    if (slaveHold_ >= 0) {
        ::close(slaveHold_);
        slaveHold_ = -1;
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

bool writeAll(int fd, const QByteArray& bytes, const std::atomic<bool>& stop)
{
    qsizetype done = 0;
    while (done < bytes.size() && !stop) {
        const ssize_t w = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (w > 0) {
            done += w;
        } else if (w < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else {
            // The short wait lets the loop see stop soon, even when nobody drains the tty.
            pollfd o {fd, POLLOUT, 0};
            ::poll(&o, 1, 5);
        }
    }
    return done == bytes.size();
}

} // namespace sim
