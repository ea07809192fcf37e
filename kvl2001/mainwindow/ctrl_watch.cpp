#include "kvl2001/mainwindow/ctrl_watch.h"

#include "kvl2001/mainwindow/ctrl_mark.h"
#include "platform/ui/x11_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>

#include <algorithm>

namespace kvl {

namespace {

// The X server's times are milliseconds that wrap after 49 days.
bool nichtVor(uint32_t zeit, uint32_t bezug) { return static_cast<int32_t>(zeit - bezug) >= 0; }

// Enough for every press a user makes while Ctrl is held.
constexpr size_t kHoechstDruecke = 32;

} // namespace

StrgWache::StrgWache(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
    // Qt hears only of the presses on the program's own windows.
    vb::watchX11([wache = QPointer<StrgWache>(this)](const vb::ModalEvent& e) {
        if (wache && e.kind == vb::ModalEvent::Kind::FramePress)
            wache->druckGemeldet(e.time);
        return false;
    });
}

void StrgWache::druckGemeldet(uint32_t zeit)
{
    druecke_.push_back(zeit);
    if (druecke_.size() > kHoechstDruecke)
        druecke_.pop_front();
}

bool StrgWache::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // A key comes as the shortcut's question first, then as the press
        // when no shortcut took it: both tell the same.
        const auto* k = static_cast<const QKeyEvent*>(event);
        if (k->key() != Qt::Key_Control) {
            Strg_Andere_Taste(k->modifiers() & Qt::ControlModifier);
        } else if (!k->isAutoRepeat()) {
            strgGehalten_ = true;
            strgZeit_ = static_cast<uint32_t>(k->timestamp());
            std::erase_if(druecke_, [this](uint32_t t) { return !nichtVor(t, strgZeit_); });
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* k = static_cast<const QKeyEvent*>(event);
        if (k->key() != Qt::Key_Control || k->isAutoRepeat())
            break;
        // A press in the same millisecond as Ctrl's press or release counts
        // as between them: the emergency stop's key stays itself then.
        const auto zeit = static_cast<uint32_t>(k->timestamp());
        if (strgGehalten_ && std::any_of(druecke_.begin(), druecke_.end(), [&](uint32_t t) {
                return nichtVor(t, strgZeit_) && nichtVor(zeit, t);
            }))
            Strg_Nicht_Allein();
        std::erase_if(druecke_, [&](uint32_t t) { return nichtVor(zeit, t); });
        strgGehalten_ = false;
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
    case QEvent::Wheel:
    case QEvent::ApplicationDeactivate:
        Strg_Nicht_Allein();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kvl
