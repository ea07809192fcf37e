#include "platform/ui/window_show.h"

#include <QWidget>

namespace vb {

namespace {

void clearMinimised(QWidget* w)
{
    if (w->windowState() & Qt::WindowMinimized)
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
}

} // namespace

void showWindow(QWidget* window)
{
    if (!window)
        return;
    if (!window->isVisible())
        clearMinimised(window);
    window->setVisible(true);
}

void setWindowVisible(QWidget* window, bool visible)
{
    if (!window)
        return;
    if (visible)
        showWindow(window);
    else
        window->setVisible(false);
}

void bringToFront(QWidget* window)
{
    if (!window)
        return;
    clearMinimised(window);
    window->setVisible(true);
    window->raise();
    window->activateWindow();
}

} // namespace vb
