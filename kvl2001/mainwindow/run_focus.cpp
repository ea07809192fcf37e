#include "kvl2001/mainwindow/run_focus.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace kvl {

namespace {

bool nimmtTasten(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

} // namespace

LaufFokus::LaufFokus(QWidget* fenster, QWidget* diagramm, QWidget* leiste, QWidget* pult)
    : QObject(fenster)
    , fenster_(fenster)
    , diagramm_(diagramm)
    , leiste_(leiste)
    , pult_(pult)
{
    fenster->installEventFilter(this);
    fensterVerbinden();
}

void LaufFokus::fensterVerbinden()
{
    // The window's focus changes also while another window is active: a
    // step that runs under one of the command's dialogs.
    QWindow* w = fenster_->windowHandle();
    if (!w || w == verbunden_)
        return;
    verbunden_ = w;
    connect(w, &QWindow::focusObjectChanged, this, &LaufFokus::fokusGeaendert);
}

bool LaufFokus::weiterGeben()
{
    QWidget* hatte = fenster_->focusWidget();
    // Tab and Shift+Tab from a control that still takes the keys: the user's.
    if (!hatte || nimmtTasten(hatte))
        return false;
    return zumDiagramm(hatte);
}

void LaufFokus::fokusGeaendert(QObject* neu)
{
    auto* w = qobject_cast<QWidget*>(neu);
    if (!w)
        return;
    if (w != fenster_) {
        zuletzt_ = w;
        gehabt_ = true;
        return;
    }
    // No control has the focus any more: a control taken with it (inside a
    // panel disabled, or removed) cleared it. The user clears it never.
    if (gehabt_)
        zumDiagramm(zuletzt_);
}

bool LaufFokus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == fenster_) {
        switch (event->type()) {
        case QEvent::WinIdChange:
        case QEvent::Show: fensterVerbinden(); break;
        case QEvent::WindowActivate: {
            // A control hidden while another window was active keeps the
            // window's focus, unseen; Qt would now give it to the first
            // control of the tab order.
            QWidget* hatte = fenster_->focusWidget();
            if (hatte ? !nimmtTasten(hatte) : gehabt_)
                zumDiagramm(hatte ? hatte : zuletzt_.data());
            break;
        }
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool LaufFokus::laufend(QWidget* verloren) const
{
    for (const QPointer<QWidget>& p : {leiste_, pult_})
        if (p && verloren && (p == verloren || p->isAncestorOf(verloren)))
            return true;
    return pult_ && !pult_->isHidden();
}

bool LaufFokus::zumDiagramm(QWidget* verloren)
{
    if (!diagramm_ || !laufend(verloren) || !diagramm_->isVisibleTo(fenster_) || !diagramm_->isEnabled())
        return false;
    if (diagramm_->hasFocus() || fenster_->focusWidget() == diagramm_)
        return true;
    diagramm_->setFocus(Qt::OtherFocusReason);
    return true;
}

} // namespace kvl
