#pragma once
// A hold of a program's event loop at a named point (platform/test_hold.h),
// from the test's side: for a built program started as a process, the
// environment to give it and the folder to watch; in the test's own process,
// a handler that runs the test's steps while the loop stands.

#include "platform/test_hold.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <gtest/gtest.h>

namespace kvl::forms_test {

// For a program started as a process: hold it at `punkte` ("point" or
// "point@n", comma-separated).
class HaltePunkte {
public:
    explicit HaltePunkte(const QString& punkte)
        : punkte_(punkte)
    {
    }
    void umgebung(QProcessEnvironment& env) const
    {
        env.insert(QStringLiteral("KVL_TEST_HOLD"), punkte_);
        env.insert(QStringLiteral("KVL_TEST_HOLD_DIR"), ordner_.path());
    }
    // Waits until the program stands at the point (false after `ms`).
    bool begonnen(const char* punkt, int ms = 20000) const
    {
        const QString datei = ordner_.path() + u'/' + QLatin1String(punkt) + QStringLiteral(".begun");
        QDeadlineTimer frist(ms);
        while (!QFile::exists(datei)) {
            if (frist.hasExpired())
                return false;
            QThread::msleep(5);
        }
        return true;
    }
    // Lets the program go on from the point.
    void weiter(const char* punkt) const
    {
        QFile rohr(ordner_.path() + u'/' + QLatin1String(punkt) + QStringLiteral(".go"));
        if (rohr.open(QIODevice::WriteOnly))
            rohr.write("go");
    }

private:
    QString punkte_;
    QTemporaryDir ordner_;
};

// In the test's own process: at the point, `schritte` runs while the event
// loop stands (typing through xdotool, which the X server queues for the
// program); the hold is switched off again at the end of the scope.
class HalteHier {
public:
    HalteHier(const QString& punkte, std::function<void(const char*)> schritte)
    {
        qputenv("KVL_TEST_HOLD", punkte.toLocal8Bit());
        vb::rereadTestHolds();
        vb::setTestHoldHandler(std::move(schritte));
    }
    ~HalteHier()
    {
        qunsetenv("KVL_TEST_HOLD");
        vb::rereadTestHolds();
        vb::setTestHoldHandler({});
    }
    HalteHier(const HalteHier&) = delete;
    HalteHier& operator=(const HalteHier&) = delete;
};

} // namespace kvl::forms_test
