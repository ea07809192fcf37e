#pragma once
// Calls of the operating panel into parts built after it. Idle until their
// owner connects them.

#include <functional>

namespace kvl {

struct PanelHooks {
    // After the station's GO (the GO button and the emergency window's GO).
    std::function<void()> Nach_GO;
};

PanelHooks& panelHooks();
void resetPanelHooks();

} // namespace kvl
