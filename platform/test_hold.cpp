/*
 * Stops the caller at a named point by calling a handler or blocking on a named pipe. Points,
 * folder and handler sit in one static object, whose environment part is read at the first pass or
 * query. Passes are counted until a point holds; the query reads the same counts without changing
 * them. Without KVL_TEST_HOLDS both point functions do nothing.
 */
#include "platform/test_hold.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

struct Point {
    int heldAt = 1;
    int passes = 0;
    bool held = false;
};

struct Holds {
    bool read = false;
    std::map<std::string, Point> points;
    QByteArray folder;
    std::function<void(const char*)> handler;
};

Holds& holds()
{
    static Holds h;
    return h;
}

// Starts the pass counts and held marks over; the handler is left as it is.
void readEnvironment()
{
    Holds& h = holds();
    h.read = true;
    h.points.clear();
    h.folder = qgetenv("KVL_TEST_HOLD_DIR");
    const QString names = QString::fromLocal8Bit(qgetenv("KVL_TEST_HOLD"));
    for (const QString& entry : names.split(u',', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.trimmed().split(u'@');
        Point p;
        // With "a,b@3" a holds at pass 1 and b at pass 3; a suffix that is no number reads as 0
        // and becomes 1.
        if (parts.size() > 1)
            p.heldAt = qMax(1, parts[1].toInt());
        h.points[parts[0].toStdString()] = p;
    }
}

#ifdef KVL_TEST_HOLDS

// Waits, the event loop stopped, until the test writes to the pipe and
// closes it: a blocking read, no spinning.
void holdInFolder(const QByteArray& folder, const char* point)
{
    const QByteArray pipe = folder + '/' + point + ".go";
    const QByteArray begun = folder + '/' + point + ".begun";
    ::unlink(pipe.constData());
    // mkfifo fails on an existing name, hence the unlink before it. The pipe is made before the
    // .begun file, so a test that sees the file finds the pipe there.
    if (::mkfifo(pipe.constData(), 0600) != 0)
        return;
    {
        QFile f(QString::fromLocal8Bit(begun));
        if (!f.open(QIODevice::WriteOnly))
            return;
    }
    int fd;
    // Opening for reading blocks until a writer opens the pipe; a signal only restarts the wait.
    do
        fd = ::open(pipe.constData(), O_RDONLY);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    char buffer[64];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0 || (n < 0 && errno != EINTR))
            break;
    }
    ::close(fd);
    ::unlink(pipe.constData());
}

// The hold in the modal watch's trace (KVL_MODAL_TRACE), among the events
// it lists: what the program handled before it and what after.
void traceHold(const char* point, const char* what)
{
    const QByteArray trace = qgetenv("KVL_MODAL_TRACE");
    if (trace.isEmpty())
        return;
    QFile f(QString::fromLocal8Bit(trace));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        f.write(QByteArray("hold ") + point + ' ' + what + '\n');
}

#endif

} // namespace

#ifdef KVL_TEST_HOLDS

bool testHoldArmed(const char* point)
{
    Holds& h = holds();
    if (!h.read)
        readEnvironment();
    const auto it = h.points.find(point);
    // The coming pass is not counted yet, hence the + 1: for b@3 this turns true after two passes.
    return it != h.points.end() && !it->second.held && it->second.passes + 1 >= it->second.heldAt
        && (h.handler || !h.folder.isEmpty());
}

void testHold(const char* point)
{
    Holds& h = holds();
    if (!h.read)
        readEnvironment();
    if (h.points.empty())
        return;
    const auto it = h.points.find(point);
    if (it == h.points.end() || it->second.held)
        return;
    if (++it->second.passes < it->second.heldAt)
        return;
    // Marked before the handler runs, so a handler that reaches the same point again returns at
    // once instead of nesting.
    it->second.held = true;
    traceHold(point, "begins");
    if (h.handler)
        h.handler(point);
    else if (!h.folder.isEmpty())
        holdInFolder(h.folder, point);
    traceHold(point, "ends");
}

#else

// A user's build: no point holds.
bool testHoldArmed(const char*) { return false; }

void testHold(const char*) {}

#endif

void setTestHoldHandler(std::function<void(const char* point)> handler) { holds().handler = std::move(handler); }

void rereadTestHolds() { readEnvironment(); }

} // namespace vb
