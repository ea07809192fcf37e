#include "kvl2001/mainwindow/ctrl_watch.h"

#include "kvl2001/mainwindow/ctrl_mark.h"
#include "platform/ui/x11_watch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

#include <algorithm>

namespace kvl {

namespace {

// The X server's times are milliseconds that wrap after 49 days.
bool nichtVor(uint32_t zeit, uint32_t bezug) { return static_cast<int32_t>(zeit - bezug) >= 0; }

// Enough for every press a user makes while Ctrl is held.
constexpr size_t kHoechstDruecke = 32;

// F4 or F6 to F12 pressed at w where the key handler never gets it: in a
// window other than the main window (a dialog, the help, a popup), or come
// up to the main window itself unused by its controls. F9 there goes on to
// the key handler (the emergency key's way), which decides on the mark.
void markeTaste(QObject* o, const QKeyEvent& k)
{
    const int taste = k.key();
    if (taste != Qt::Key_F4 && (taste < Qt::Key_F6 || taste > Qt::Key_F12))
        return;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w)
        return;
    const bool hauptfenster = w->window()->objectName() == QLatin1String("frmKVL");
    if (hauptfenster && (!w->isWindow() || taste == Qt::Key_F9))
        return;
    Strg_Marke_Nehmen(static_cast<int16_t>(112 + (taste - Qt::Key_F1)));
}

} // namespace

StrgWache::StrgWache(QObject* parent)
    : QObject(parent)
{
    // Nothing held as far as this watch has heard.
    Strg_Tasten_Gehalten(0);
    QCoreApplication::instance()->installEventFilter(this);
    // Qt hears only of the presses on the program's own windows.
    vb::watchX11([wache = QPointer<StrgWache>(this)](const vb::ModalEvent& e) {
        if (wache && e.kind == vb::ModalEvent::Kind::FramePress)
            wache->druckGemeldet(e.time);
        return false;
    });
}

StrgWache::~StrgWache() { Strg_Tasten_Gehalten(0); }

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
        if (event->type() == QEvent::KeyPress)
            markeTaste(watched, *k);
        if (k->key() != Qt::Key_Control) {
            Strg_Andere_Taste(k->modifiers() & Qt::ControlModifier);
        } else if (!k->isAutoRepeat()) {
            strgGedrueckt(*k);
        }
        break;
    }
    case QEvent::KeyRelease: {
        const auto* k = static_cast<const QKeyEvent*>(event);
        if (k->key() == Qt::Key_Control && !k->isAutoRepeat())
            strgLosgelassen(*k);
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

void StrgWache::strgGedrueckt(const QKeyEvent& k)
{
    const quint32 code = k.nativeScanCode();
    const auto zeit = static_cast<uint32_t>(k.timestamp());
    const auto taste = std::ranges::find(gehalten_, code, &Gehalten::code);
    if (taste != gehalten_.end()) {
        // Qt hands one press to several receivers, the shortcut's question
        // first: a key held counts once.
        if (taste->zeit == zeit)
            return;
        // Pressed anew: its release went to another program.
        gehalten_.erase(taste);
    }
    if (gehalten_.empty()) {
        strgZeit_ = zeit;
        std::erase_if(druecke_, [this](uint32_t t) { return !nichtVor(t, strgZeit_); });
    }
    gehalten_.push_back({code, zeit});
    gehaltenMelden();
}

void StrgWache::strgLosgelassen(const QKeyEvent& k)
{
    const bool gehoert
        = std::erase_if(gehalten_, [&](const Gehalten& g) { return g.code == k.nativeScanCode(); }) > 0;
    // The other Ctrl key still held: the hold goes on.
    if (!gehalten_.empty())
        return gehaltenMelden();
    // A press in the same millisecond as the first Ctrl key's press or the
    // last one's release counts as between them: the emergency stop's key
    // stays itself then.
    const auto zeit = static_cast<uint32_t>(k.timestamp());
    if (gehoert && std::any_of(druecke_.begin(), druecke_.end(), [&](uint32_t t) {
            return nichtVor(t, strgZeit_) && nichtVor(zeit, t);
        }))
        Strg_Nicht_Allein();
    std::erase_if(druecke_, [&](uint32_t t) { return nichtVor(zeit, t); });
    gehaltenMelden();
    Strg_Losgelassen();
}

void StrgWache::gehaltenMelden() { Strg_Tasten_Gehalten(static_cast<int>(gehalten_.size())); }

} // namespace kvl
