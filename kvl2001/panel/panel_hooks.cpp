/*
 * Keeps one hook set; a reset leaves its callback empty again.
 */
#include "kvl2001/panel/panel_hooks.h"

namespace kvl {

namespace {
PanelHooks hooks;
}

PanelHooks& panelHooks() { return hooks; }

void resetPanelHooks() { hooks = PanelHooks{}; }

} // namespace kvl
