// Time from the start of KVL2001 to its main window on the screen: the main
// program's own start (the same call as its main()), ended at the first turn
// of the event loop that finds the main window shown. Prints the time since
// main() and since the process began (the kernel's start time, to 10 ms).
// Run it several times and take min/median/max; a first run after a build
// also reads every library from disk.
// Usage: start_bench (with QT_QPA_PLATFORM=offscreen or under a display).

#include "kvl2001/app/kvl2001_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

// Milliseconds since the kernel started this process.
double msSinceProcessStart()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // Field 22 (start time in clock ticks since boot) counts from after the
    // command name's closing parenthesis, which is field 2.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const double startTicks = fields[19].toDouble();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowMs = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool mainWindowShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmKVL") && w->isVisible())
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    QApplication app(argc, argv);
    bool reported = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (!reported && mainWindowShown()) {
            reported = true;
            std::printf("main window after %.1f ms since main(), %.0f ms since the process began\n",
                        sinceMain.nsecsElapsed() / 1e6, msSinceProcessStart());
            std::fflush(stdout);
        }
        // Only the program's own event loop can be left.
        if (reported && QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    });
    poll.start();
    return kvl::KVL2001_Ausfuehren(app);
}
