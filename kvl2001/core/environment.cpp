/*
 * Keeps one cached environment, filled by the first startEnvironment call or beforehand by
 * setStartEnvironment, which then spares the system query. A first read before the Qt application
 * object exists caches the default screen size and an empty program folder.
 */
#include "kvl2001/core/environment.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <optional>

namespace kvl {

namespace {
std::optional<StartEnvironment>& current()
{
    static std::optional<StartEnvironment> env;
    return env;
}
} // namespace

StartEnvironment systemEnvironment()
{
    StartEnvironment env;
    if (QCoreApplication::instance()) {
        QString folder = QCoreApplication::applicationDirPath();
        folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
        env.programFolder = folder;
    }
    // Screens exist only under a GUI application; otherwise 1024 x 768 stays.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize size = screen->size();
            if (size.width() > 0 && size.height() > 0) {
                env.screenWidthPx = size.width();
                env.screenHeightPx = size.height();
            }
        }
    }
    return env;
}

const StartEnvironment& startEnvironment()
{
    if (!current())
        current() = systemEnvironment();
    return *current();
}

// Overwrites the cached value in place, so references obtained earlier show the new values.
void setStartEnvironment(const StartEnvironment& env) { current() = env; }

} // namespace kvl
