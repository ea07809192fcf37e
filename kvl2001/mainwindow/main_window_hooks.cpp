/*
 * Holds one shared set of hooks, empty until connected and emptied again by the reset.
 */
#include "kvl2001/mainwindow/main_window_hooks.h"

namespace kvl {

MainWindowHooks& mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

void resetMainWindowHooks() { mainWindowHooks() = MainWindowHooks{}; }

} // namespace kvl
