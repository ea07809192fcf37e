#pragma once
// A window's activation event at the user's activations of its view. The
// command that shows a window runs the activation itself, as the window
// system would on showing it (it activates the view late, or without a
// window manager not at all): the view runs it again when the user returns
// to the window from another one, also after the command brought the open
// window to the front. A window shown with no activation of its own (the
// editor's command list beside it) runs it at its first activation too.

#include "platform/window_design.h"

#include <QObject>

class QWidget;

namespace vb {

class ReturnActivation : public QObject {
public:
    enum class First { ByTheCommand, ByTheUser };
    ReturnActivation(DesignedWindow& window, QWidget* view, First first = First::ByTheCommand);
    ~ReturnActivation() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DesignedWindow& window_;
    QWidget* view_;
    bool left_;
    int listener_ = 0;
};

} // namespace vb
