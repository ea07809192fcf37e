#include "kvl2001/mainwindow/ctrl_watch.h"

#include "kvl2001/mainwindow/ctrl_mark.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcutEvent>

namespace kvl {

StrgWache::StrgWache(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool StrgWache::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // A key comes as the shortcut's question first, then as the press
        // when no shortcut took it: both tell the same.
        const auto* k = static_cast<const QKeyEvent*>(event);
        if (k->key() != Qt::Key_Control)
            Strg_Andere_Taste(k->modifiers() & Qt::ControlModifier);
        break;
    }
    case QEvent::KeyRelease: {
        const auto* k = static_cast<const QKeyEvent*>(event);
        if (k->key() == Qt::Key_Control && !k->isAutoRepeat())
            Strg_Losgelassen();
        break;
    }
    case QEvent::Shortcut: {
        // F6 and F7 are menu shortcuts: the key handler never sees them.
        const QKeySequence folge = static_cast<const QShortcutEvent*>(event)->key();
        if (!folge.isEmpty()) {
            const int taste = folge[0].key();
            if (taste >= Qt::Key_F1 && taste <= Qt::Key_F12)
                Strg_Marke_Nehmen(static_cast<int16_t>(112 + (taste - Qt::Key_F1)));
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::ApplicationDeactivate:
        Strg_Nicht_Allein();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvl
