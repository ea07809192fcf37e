#pragma once
// The program's own moves of the X focus (a focus given, an activation
// asked of the window manager) in the modal watch's trace (KVL_MODAL_TRACE),
// among the events it lists (Qt's own requests stand there as the
// activations it heard asked): a focus that moved with none of these before
// it was the window manager's own doing.

#include <cstdint>

namespace vb {

// `what` names the move ("GiveFocus", "AskActivation"), `time` the X
// server's time it was asked with.
void traceFocusMove(const char* what, uint32_t xWindow, uint32_t time);

} // namespace vb
