/*
 * Stores a window's frame settings as extras of its Control and reads them back. The border style
 * doubles as the sign that a frame was set: without it the reader returns the struct's defaults.
 * Both sides let the two size buttons count only beside a control box.
 */
#include "platform/window_frame.h"

namespace vb {

void setWindowFrame(Control& window, int borderStyle, bool controlBox, bool minButton, bool maxButton)
{
    window.setExtra(ControlBoxExtra, controlBox);
    window.setExtra(MinButtonExtra, controlBox && minButton);
    window.setExtra(MaxButtonExtra, controlBox && maxButton);
    // The border last: a view that follows the frame sees it complete.
    window.setExtra(BorderStyleExtra, borderStyle);
}

WindowFrame windowFrame(const Control& window)
{
    WindowFrame f;
    const QVariant border = window.extra(BorderStyleExtra);
    if (!border.isValid())
        return f;
    f.stated = true;
    f.borderStyle = border.toInt();
    f.controlBox = window.extra(ControlBoxExtra).toBool();
    f.minButton = f.controlBox && window.extra(MinButtonExtra).toBool();
    f.maxButton = f.controlBox && window.extra(MaxButtonExtra).toBool();
    return f;
}

} // namespace vb
