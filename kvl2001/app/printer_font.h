#pragma once
// The default printer's font, which the start-up keeps and the program end
// gives back.

#include "kvl2001/mainwindow/main_window_hooks.h"

namespace kvl {

// The font the default printer prints with when nothing else is chosen: the
// system's fixed font as the printer resolves it; the system's fixed font
// itself when there is no default printer.
DruckerSchrift Standarddrucker_Schrift();

} // namespace kvl
