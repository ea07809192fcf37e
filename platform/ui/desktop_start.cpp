#include "platform/ui/desktop_start.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

namespace vb {

namespace {

bool platformNamed(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    // Qt reads "--platform" as "-platform".
    for (int i = 1; i < argc; ++i)
        if (argv[i] && (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0))
            return true;
    return false;
}

} // namespace

void prepareDesktop(int& argc, char**& argv)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    if (platformNamed(argc, argv) || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    static char platform[] = "-platform";
    // Wayland after X also without WAYLAND_DISPLAY: a compositor listening
    // on its default socket takes the program when the X server named does
    // not answer, as it would have without the request for X.
    static char x11ThenWayland[] = "xcb;wayland";
    static std::vector<char*> arguments;
    std::vector<char*> asked(argv, argv + argc);
    // After the program's name, which Qt leaves where it is.
    const auto at = asked.begin() + (asked.empty() ? 0 : 1);
    asked.insert(at, {platform, x11ThenWayland});
    asked.push_back(nullptr);
    arguments = std::move(asked);
    argc = int(arguments.size()) - 1;
    argv = arguments.data();
}

} // namespace vb
