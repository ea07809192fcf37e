#include "platform/ui/focus_move.h"

#include <QApplication>
#include <QWidget>

namespace vb {

namespace {

bool blockedByAModal(const QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != window;
}

} // namespace

void giveFocus(QWidget* w)
{
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    QWidget* window = w->window();
    const QWidget* active = QApplication::activeWindow();
    if (!active || active == window || blockedByAModal(window) || !window->isVisible()
        || (window->windowState() & Qt::WindowMinimized))
        return;
    window->activateWindow();
}

} // namespace vb
