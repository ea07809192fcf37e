#include "platform/ui/focus_place.h"

#include "platform/ui/x11_link.h"

#include <xcb/xcb.h>

namespace vb {

FocusPlace xFocusPlace()
{
    const std::optional<uint32_t> focus = x11InputFocus();
    if (!focus || *focus == XCB_WINDOW_NONE || *focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return {};
    if (QWidget* w = x11TopLevelWidget(*focus))
        return {FocusPlace::Kind::Program, w};
    if (x11AnotherProgramsWindow(*focus))
        return {FocusPlace::Kind::OtherProgram};
    return {};
}

} // namespace vb
