#pragma once
// The start environment the tests fix: a 1024 x 768 screen at 15 twips a
// pixel, the program folder C:\KVL2001, revision 1 on Windows version 501.

#include "kvl2001/core/environment.h"

#include <QString>

namespace kvl::testing {

inline StartEnvironment fixedEnvironment()
{
    StartEnvironment env;
    env.screenWidthPx = 1024;
    env.screenHeightPx = 768;
    env.twipsPerPixelX = 15;
    env.twipsPerPixelY = 15;
    env.programFolder = QStringLiteral("C:\\KVL2001");
    env.revision = 1;
    env.windowsVersion = 501;
    return env;
}

} // namespace kvl::testing
