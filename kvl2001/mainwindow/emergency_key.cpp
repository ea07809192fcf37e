#include "kvl2001/mainwindow/emergency_key.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/keys.h"
#include "kvl2001/services/command_frame.h"
#include "platform/ui/modal_dialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kvl {

namespace {

// F9 is the emergency off now: F9 alone, the panel shown and the run on.
bool istNotaus(int taste, Qt::KeyboardModifiers mod)
{
    constexpr Qt::KeyboardModifiers andere = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return taste == Qt::Key_F9 && !(mod & andere) && G().Ablauf_Aktiv != 0 && frmKVL().picTools[4].visible();
}

// The main window's keys go to Tasten_Befehl; a popup is a menu of the
// window it opened from.
bool eigenerWeg(const QWidget* fenster)
{
    return fenster->objectName() == QLatin1String("frmKVL") || fenster->windowType() == Qt::Popup;
}

class Filter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        // A key comes to the window first, then to its widget: it is taken
        // once, at the widget.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || eigenerWeg(w->window()))
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (e->type() == QEvent::ShortcutOverride) {
            // No shortcut of the window takes the emergency off's key.
            if (!istNotaus(k->key(), k->modifiers()))
                return false;
            e->accept();
            return true;
        }
        return Notaus_Taste_Nehmen(k->key(), k->modifiers());
    }
};

} // namespace

bool Notaus_Taste_Nehmen(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (!istNotaus(qtKey, modifiers))
        return false;
    // The emergency stop stands and no GO of it runs: the power-off again,
    // the window and the main window as they are.
    if (frmNotaus().visible() && !Befehl_Unterbrochen()) {
        Interf_Nothalt();
        return true;
    }
    Notaus_Taste();
    return true;
}

NotausUeberall::NotausUeberall()
    : filter_(std::make_unique<Filter>())
{
    qApp->installEventFilter(filter_.get());
    // A window a modal dialog blocks gets no keys from Qt: F9 typed there
    // while it holds the X focus comes through the modal dialogs' watch.
    vb::setBlockedWindowKeys([](int key, Qt::KeyboardModifiers m) { return Notaus_Taste_Nehmen(key, m); });
}

NotausUeberall::~NotausUeberall()
{
    vb::setBlockedWindowKeys({});
    if (qApp)
        qApp->removeEventFilter(filter_.get());
}

} // namespace kvl
