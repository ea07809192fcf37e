#pragma once
// What the start-up reads of the machine it runs on: the screen, the program's
// own folder, the revision of its version and the system version. Taken
// through one replaceable object so that tests run with fixed values.

#include "platform/rare32.h"

#include <QString>
#include <cstdint>

namespace kvl {

struct StartEnvironment {
    int screenWidthPx = 1024;
    int screenHeightPx = 768;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    QString programFolder;     // folder holding the program file
    int revision = 1;          // last part of the program's version
    // The system version as the utility library reports it (one source).
    int32_t windowsVersion = vb::WinVer();

    int screenWidthTwips() const { return screenWidthPx * twipsPerPixelX; }
    int screenHeightTwips() const { return screenHeightPx * twipsPerPixelY; }
};

// The environment in use: by default the running system's (read once).
const StartEnvironment& startEnvironment();
void setStartEnvironment(const StartEnvironment& env);

// Reads the running system: primary screen size, program folder (written
// with backslashes like every path the program keeps; paths are mapped to
// this system when a file is opened).
StartEnvironment systemEnvironment();

} // namespace kvl
