#pragma once
// The main window's menu items and tool-bar buttons the check point keeps,
// line by line in the file's order.

#include "platform/control_state.h"

#include <vector>

namespace kvl {

std::vector<std::vector<vb::Control*>> Checkpoint_Menuezeilen();

} // namespace kvl
