#pragma once
// A dialog of one of Qt's classes (a box, the input, file, font and colour
// dialogs) that leaves as the program's own modal dialogs do: it stops
// blocking, the window that takes its keys gets them, and only then it
// leaves the screen (modal_dialogs.h). Qt closes such a dialog through its
// hide, whatever answered it (a button, Return, Escape, the window
// manager's close): done() is not called for every answer, setVisible is.

#include "platform/ui/modal_dialogs.h"
#include "platform/ui/window_leave.h"

#include <QDialog>
#include <QPointer>

#include <memory>

namespace vb {

template <class Dialog>
class LeavingDialog final : public Dialog {
public:
    using Dialog::Dialog;

    void setVisible(bool visible) override
    {
        if (visible || !this->isVisible() || !this->isModal()) {
            Dialog::setVisible(visible);
            return;
        }
        leaveModal(this, [self = QPointer<LeavingDialog>(this)] {
            if (self)
                self->Dialog::setVisible(false);
        });
    }
};

// Its owner: it is deleted once it has left the screen.
template <class Dialog>
using LeavingPtr = std::unique_ptr<LeavingDialog<Dialog>, DeleteWhenLeft>;

// Runs the dialog modal as every modal dialog of the program is shown
// (modal_show.h) and gives its result.
int runLeavingDialog(QDialog& dialog);

} // namespace vb
