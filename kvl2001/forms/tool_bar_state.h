#pragma once
// A tool bar: the bar itself is a control, its buttons are a control array
// indexed from 1 as the original's Buttons collection is. Each button keeps its
// key (extra "Key") and whether it is a separator (extra "Separator").

#include "platform/control_state.h"

namespace kvl {

class ToolBarState : public vb::Control {
public:
    // keys[i] is the key of button i + 1; "" marks a separator.
    ToolBarState(const QString& name, const QStringList& keys);

    vb::ControlArray Buttons;
    int buttonCount() const { return Buttons.count(); }
    QString key(int button) const;
    bool isSeparator(int button) const;
};

// A common file dialog's properties, as the file commands set and read them.
struct CommonDialogState {
    QString InitDir;
    QString FileName;
    QString DialogTitle;
    QString Filter;
    QString DefaultExt;
    int FilterIndex = 1; // 1-based; kept for the next dialog, as the control keeps it
    int Flags = 0;
};

} // namespace kvl
