#include "kvl2001/mainwindow/emergency_key.h"

#include "kvl2001/forms/frm_notaus.h"
#include "kvl2001/link/off_mark.h"
#include "kvl2001/link/track_power.h"
#include "kvl2001/mainwindow/ctrl_mark.h"
#include "kvl2001/mainwindow/keys.h"
#include "kvl2001/services/command_frame.h"
#include "platform/ui/input_router.h"
#include "platform/ui/key_owner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <iterator>

namespace kvl {

namespace {

bool istNotaus(int qtKey, Qt::KeyboardModifiers mod)
{
    const QKeyEvent taste(QEvent::KeyPress, qtKey, mod);
    return Ist_Notaus_Taste(vb::vbKeyCode(taste), vb::vbShiftState(mod));
}

bool istHauptfenster(const QWidget* fenster) { return fenster->objectName() == QLatin1String("frmKVL"); }

// Every popup of the program open now (menus, context menus), the
// innermost first; one that stays open ends it.
void popupsSchliessen()
{
    while (QWidget* p = QApplication::activePopupWidget()) {
        p->close();
        if (QApplication::activePopupWidget() == p)
            return;
    }
}

} // namespace

bool Notaus_Entscheiden(const QWidget* fenster, int qtKey, Qt::KeyboardModifiers modifiers, vb::KeyMoment wann)
{
    if (!istNotaus(qtKey, modifiers))
        return false;
    return wann == vb::KeyMoment::Delivery || !(fenster && istHauptfenster(fenster));
}

namespace {

class Filter : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride)
            return false;
        // A key comes to the window system's window first, then to the
        // widget that has the keys: it is taken there.
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        QWidget* fenster = w->window();
        if (istHauptfenster(fenster))
            return e->type() == QEvent::KeyPress && hauptfensterTaste(w, fenster, k);
        // Qt delivers it here where no X server decided it as it arrived
        // (Wayland): decided so now.
        if (!Notaus_Entscheiden(fenster, k->key(), k->modifiers(), vb::KeyMoment::Arrival))
            return false;
        // No shortcut of the window takes the emergency off's key.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        // A popup (a menu, a context menu) keeps no key it does not use:
        // the emergency off closes it first.
        if (fenster->windowType() == Qt::Popup)
            popupsSchliessen();
        return Notaus_Taste_Nehmen(k->key(), k->modifiers());
    }

private:
    // F9 and Ctrl (its route mark) typed in the main window go to
    // Tasten_Befehl whichever of its widgets has the keys: the run's
    // controls and the diagram pass them on in their KeyDown; a key none of
    // them passed on (the menu bar has the keys, say) comes up to the
    // window unused and goes there from here.
    bool hauptfensterTaste(QWidget* w, QWidget* fenster, QKeyEvent* k)
    {
        if (k->key() != Qt::Key_F9 && k->key() != Qt::Key_Control)
            return false;
        // It sets out at the widget with the keys and is handed up from
        // there. A KeyDown on the way may let events run, other keys among
        // them: each key is followed on its own.
        QWidget* erster = fenster->focusWidget() ? fenster->focusWidget() : fenster;
        const Unterwegs jetzt{k, k->timestamp(), k->key(), Tasten_Befehl_Gegeben()};
        auto gleich = [&](const Unterwegs& u) {
            return u.ereignis == jetzt.ereignis && u.zeit == jetzt.zeit && u.taste == jetzt.taste;
        };
        auto it = std::find_if(unterwegs_.begin(), unterwegs_.end(), gleich);
        if (w == erster && it != unterwegs_.end()) {
            unterwegs_.erase(it);
            it = unterwegs_.end();
        }
        if (it == unterwegs_.end()) {
            unterwegs_.push_back(jetzt);
            // Keys a widget used up never come up to the window.
            if (unterwegs_.size() > kHoechstUnterwegs)
                unterwegs_.pop_front();
            it = std::prev(unterwegs_.end());
        }
        if (w != fenster)
            return false;
        const unsigned vorher = it->gegeben;
        unterwegs_.erase(it);
        if (Tasten_Befehl_Gegeben() != vorher)
            return false;
        int16_t code = vb::vbKeyCode(*k);
        int16_t shift = vb::vbShiftState(k->modifiers());
        Tasten_Befehl(code, shift);
        k->accept();
        return true;
    }

    // The keys on their way up from the widget that had the keys, and how
    // many keys Tasten_Befehl had been given when each set out. Qt makes
    // every key's event at the same place: the time and the key tell them
    // apart.
    struct Unterwegs {
        const QKeyEvent* ereignis;
        quint64 zeit;
        int taste;
        unsigned gegeben;
    };
    static constexpr size_t kHoechstUnterwegs = 8;
    std::deque<Unterwegs> unterwegs_;
};

} // namespace

bool Notaus_Taste_Nehmen(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (!istNotaus(qtKey, modifiers))
        return false;
    // The emergency stop stands and no GO of it runs: the power-off again,
    // the window and the main window as they are.
    if (frmNotaus().visible() && !Befehl_Unterbrochen()) {
        Notaus_Eingang_Merken();
        Nutzer_Aus_Setzen();
        Nothalt_Weg("F9, frmNotaus standing");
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
    // F9 typed in any other window of the program is decided where it
    // arrives from the X server, before Qt looks for its window: a window
    // leaving the screen, closed or gone, a window a dialog blocks, a popup
    // or completer hidden meanwhile loses none. The main window's F9 goes
    // its own way (the Ctrl mark), above.
    vb::setEmergencyKey(
        Notaus_Entscheiden,
        [](QWidget* fenster, int key, Qt::KeyboardModifiers m) {
            if (fenster && fenster->windowType() == Qt::Popup)
                popupsSchliessen();
            // The mark of a lone Ctrl before it is this F9's, as in the
            // main window: the next F9 there is the off again.
            constexpr int16_t f9 = 120;
            Strg_Marke_Nehmen(f9);
            Notaus_Taste_Nehmen(key, m);
        });
    // The stop button's press is the off as it is read, like F9: no
    // command holds it.
    vb::setEmergencyButton([](const QWidget* w) {
        for (; w && !w->isWindow(); w = w->parentWidget())
            if (w->objectName() == QLatin1String("picNotaus"))
                return true;
        return false;
    });
}

NotausUeberall::~NotausUeberall()
{
    vb::setEmergencyKey({}, {});
    vb::setEmergencyButton({});
    if (qApp)
        qApp->removeEventFilter(filter_.get());
}

} // namespace kvl
