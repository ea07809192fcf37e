#pragma once
// A window's own state that keeps its design, and its life as the window
// system gives it: loaded, activated, unloaded. The design is the window's
// properties and those of every control and control array inside the window
// object. An unloaded window gives it back, as the window system makes a
// window loaded again afresh from its design: texts, marks, values, colours,
// hidden controls, common-dialog settings. The window's visibility stays as
// it is, and so do its window state and mouse pointer, which the program
// sets and resets itself; so do its place and size unless the program has
// the window made afresh there too (see setKeepsPlace). Fields that are not
// controls (the module's variables) stay too.

#include "platform/control_state.h"

#include <cstddef>
#include <functional>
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

    // Whether an unload leaves the window where it stands, at its size (the
    // user put it there), or gives back the design's place and size too.
    void setKeepsPlace(bool keeps) { keepsPlace_ = keeps; }

    bool loaded() const { return loaded_; }
    // Load runs the load event once; a loaded window is left alone.
    void load();
    // Unload runs the unload event, hides the window and gives its design
    // back; a window not loaded is left alone. The view of a window hidden
    // while the user is in it hands its keys on (platform/ui/window_leave.h).
    void unload();
    // Show loads when needed and makes the window visible; a window shown
    // already comes to the front.
    void show();
    void hide() { setVisible(false); }
    // The window became the program's active window: its activation event.
    void activate();

    // The window's events, wired by the window's handler module.
    std::function<void()> onLoad;
    std::function<void()> onActivate;
    std::function<void()> onUnload;

protected:
    // What a window does at its load before its load event runs.
    virtual void beforeLoad() {}

private:
    std::vector<Control*> designControls_;
    std::vector<ControlArray*> designArrays_;
    bool keepsPlace_ = true;
    bool loaded_ = false;
};

} // namespace vb
