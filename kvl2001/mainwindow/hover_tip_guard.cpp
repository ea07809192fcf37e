/*
 * Hides the hover tip by watching two event streams: those of the diagram itself and, through a
 * filter on the application object, the showing of widgets anywhere. It only looks at events and
 * passes them on.
 */
#include "kvl2001/mainwindow/hover_tip_guard.h"

#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/mainwindow/hover_tip.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace kvl {

HoverTipGuard::HoverTipGuard(QWidget* diagram, QWidget* mainWindow)
    : QObject(mainWindow), diagram_(diagram), mainWindow_(mainWindow)
{
    if (diagram_)
        diagram_->installEventFilter(this);
    // Menus and windows of every kind open as top-level widgets; only their
    // showing is looked at.
    QCoreApplication::instance()->installEventFilter(this);
}

bool HoverTipGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Leave && watched == diagram_) {
        Tipp_Verbergen();
    } else if (event->type() == QEvent::Show && watched->isWidgetType() && watched != mainWindow_) {
        auto* w = static_cast<QWidget*>(watched);
        const Qt::WindowType art = w->windowType();
        // Child widgets get Show events too, so isWindow() leaves them out. Without the ToolTip
        // test, a tip window's own appearance could hide the tip.
        if (w->isWindow() && art != Qt::ToolTip && art != Qt::SplashScreen && !Tipp_Tick_Laeuft()
            && frmAbl().sevToolTip.visible())
            Tipp_Verbergen();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvl
