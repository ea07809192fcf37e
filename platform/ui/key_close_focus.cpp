#include "platform/ui/key_owner.h"

#include "platform/ui/user_steps.h"
#include "platform/ui/x11_link.h"

#include <QWidget>
#include <QWindow>

#include <optional>

namespace vb {

bool giveTheXFocusAtClose(const QWidget* closing, const QWidget* to)
{
    if (!inUserStep() || pressedOutside() || !closing || !to || !to->isVisible())
        return false;
    const QWindow* h = to->windowHandle();
    const std::optional<uint32_t> focus = x11InputFocus();
    if (!h || !h->handle() || !focus || x11TopLevelWidget(*focus) != closing)
        return false;
    const auto xWindow = uint32_t(h->winId());
    x11GiveFocus(xWindow, userStepTime());
    // The server ignores a move with a time older than the focus's last: it
    // has moved where it now names the taking window.
    return x11InputFocus() == xWindow;
}

} // namespace vb
