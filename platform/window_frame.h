#pragma once
// A window's frame as its design gives it: the border style and the control
// box with its minimise and maximise buttons. The window's state keeps them
// as extras under their design names; the binder asks the window system for
// the title bar they describe (platform/ui/control_binder.h). A window whose
// state sets none keeps the frame its view gives it.

#include "platform/control_state.h"

#include <QString>

namespace vb {

enum BorderStyleValue : int {
    vbBSNone = 0,
    vbFixedSingle = 1,
    vbSizable = 2,
    vbFixedDialog = 3,
    vbFixedToolWindow = 4,
    vbSizableToolWindow = 5,
};

inline const QString BorderStyleExtra = QStringLiteral("BorderStyle");
inline const QString ControlBoxExtra = QStringLiteral("ControlBox");
inline const QString MinButtonExtra = QStringLiteral("MinButton");
inline const QString MaxButtonExtra = QStringLiteral("MaxButton");

// Without a control box a window has neither the window menu nor a close,
// minimise or maximise button.
void setWindowFrame(Control& window, int borderStyle, bool controlBox, bool minButton = false,
                    bool maxButton = false);

struct WindowFrame {
    bool stated = false; // the state sets a frame at all
    int borderStyle = vbSizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;

    // The user cannot drag its size.
    bool fixedSize() const
    {
        return borderStyle == vbFixedSingle || borderStyle == vbFixedDialog || borderStyle == vbFixedToolWindow;
    }
};
WindowFrame windowFrame(const Control& window);

} // namespace vb
