#include "platform/ui/window_show.h"

#include "platform/control_state.h"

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

void frontWhenAsked(const Control& state, QWidget* window)
{
    if (window && window->isWindow() && state.visible())
        bringToFront(window);
}

namespace {

class FrontFollower : public QObject {
public:
    FrontFollower(Control& state, QWidget* window)
        : QObject(window)
        , state_(state)
    {
        id_ = state.listen([this, window](Control&, Prop p) {
            if (p == Prop::Front)
                frontWhenAsked(state_, window);
        });
    }
    ~FrontFollower() override { state_.unlisten(id_); }

private:
    Control& state_;
    int id_ = 0;
};

} // namespace

void followFront(Control& state, QWidget* window)
{
    if (window)
        new FrontFollower(state, window);
}

} // namespace vb
