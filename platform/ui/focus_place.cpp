/*
 * Tells whose window the user is in by asking the X server for the focus first, then the window
 * manager's last word, and at the end Qt's active window.
 */
#include "platform/ui/focus_place.h"

#include "platform/ui/focus_move.h"
#include "platform/ui/x11_link.h"

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace vb {

FocusPlace xFocusPlace()
{
    const std::optional<uint32_t> focus = x11InputFocus();
    // None and pointer root are the protocol's reserved values 0 and 1, not window ids, so they
    // stop before the lookups below.
    if (!focus || *focus == XCB_WINDOW_NONE || *focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return {};
    if (QWidget* w = x11TopLevelWidget(*focus))
        return {FocusPlace::Kind::Program, w};
    if (x11AnotherProgramsWindow(*focus))
        return {FocusPlace::Kind::OtherProgram};
    if (!x11WindowManagerRuns() && !x11ProgramsWindow(*focus) && *focus != x11Root(x11Connection()))
        return {FocusPlace::Kind::OtherProgram};
    return {};
}

FocusPlace userPlace()
{
    const FocusPlace focus = xFocusPlace();
    if (focus.kind != FocusPlace::Kind::Neither)
        return focus;
    const WindowManagersWord word = windowManagersWord();
    if (word.named && *word.named)
        if (QWidget* w = x11TopLevelWidget(*word.named); w && w->isVisible())
            return {FocusPlace::Kind::Program, w};
    if (word.named && word.otherProgram)
        return {FocusPlace::Kind::OtherProgram};
    // The window is null here when Qt has no active one, though the kind is still Program.
    return {FocusPlace::Kind::Program, QApplication::activeWindow()};
}

} // namespace vb
