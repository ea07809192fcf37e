#pragma once
// A window's own state that keeps its design: the window's properties and
// those of every control and control array inside the window object. An
// unloaded window gives it back, as the window system makes a window loaded
// again afresh from its design: texts, marks, values, colours, hidden
// controls, common-dialog settings. The window's place, size and
// visibility stay as they are (the user put the window there), and so do
// its window state and mouse pointer, which the program sets and resets
// itself. Fields that are not controls (the module's variables) stay too.

#include "platform/control_state.h"

#include <cstddef>
#include <vector>

namespace vb {

class DesignedWindow : public Control {
public:
    using Control::Control;

    // The design as it stands now, of the window and of the controls the
    // record noted inside the whole window object, `size` bytes long.
    void keepDesign(const DesignRecord& record, std::size_t size);
    using Control::keepDesign;
    void restoreDesign() override;

private:
    std::vector<Control*> designControls_;
    std::vector<ControlArray*> designArrays_;
};

} // namespace vb
