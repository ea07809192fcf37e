#pragma once
// The general tool bar: each command button runs its menu command through
// the menu's own handler.

namespace kvl {

void tbAllg_ButtonClick(int Button);
// Moving over the bar hides the loco-picture tip of the diagram.
void tbAllg_MouseMove();

} // namespace kvl
