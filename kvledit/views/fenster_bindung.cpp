#include "kvledit/views/fenster_bindung.h"

#include "kvledit/logic/eingabe.h"
#include "kvledit/logic/start.h"
#include "platform/ui/control_binder.h"
#include "platform/ui/window_place.h"
#include "platform/ui/window_show.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <set>

namespace kvledit {

namespace {
std::set<FensterBindung*>& alle()
{
    static std::set<FensterBindung*> s;
    return s;
}

// The states a window manager's maximise gives.
constexpr Qt::WindowStates gross = Qt::WindowMaximized | Qt::WindowFullScreen;

// Maximises given back in a row before the window manager is left to keep
// its own; a window that stayed normal a moment has them all again.
constexpr int RueckgabenGrenze = 3;

int16_t vbTaste(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return static_cast<int16_t>(112 + (k - Qt::Key_F1));
    return 0;
}
} // namespace

FensterBindung::FensterBindung(Fenster& fenster, QWidget* fensterWidget)
    : QObject(fensterWidget), fenster_(fenster), w_(fensterWidget), rueckgaben_(RueckgabenGrenze)
{
    w_->setObjectName(fenster.name());
    // The window manager answers a give-back in several steps (state, then
    // size and place): the window is placed once its answer has settled.
    beruhigt_.setSingleShot(true);
    beruhigt_.setInterval(150);
    connect(&beruhigt_, &QTimer::timeout, this, [this] { zurueckgegeben(); });
    // A window manager that insists maximises again as it answers; the
    // user's next click comes later than that.
    ruhe_.setSingleShot(true);
    ruhe_.setInterval(200);
    connect(&ruhe_, &QTimer::timeout, this, [this] { rueckgaben_ = RueckgabenGrenze; });
    rueckhalt_.setSingleShot(true);
    rueckhalt_.setInterval(100);
    nachlauf_.setSingleShot(true);
    nachlauf_.setInterval(500);
    connect(&nachlauf_, &QTimer::timeout, this, [this] { gibtZurueck_ = false; });
    vb::applyWindowFrame(fenster, w_);
    w_->installEventFilter(this);
    listener_ = fenster.listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption)
            w_->setWindowTitle(fenster_.caption());
        else if (p == vb::Prop::Geometry || p == vb::Prop::Visible)
            zeigen();
        else if (p == vb::Prop::Extra) {
            if (fenster_.extra(QStringLiteral("MousePointer")).toInt() == 11)
                w_->setCursor(Qt::WaitCursor);
            else
                w_->unsetCursor();
        }
    });
    vb::followFront(fenster, w_);
    alle().insert(this);
}

FensterBindung::~FensterBindung()
{
    fenster_.unlisten(listener_);
    alle().erase(this);
}

void FensterBindung::folgen(vb::Control& control, QWidget* widget)
{
    controls_[widget] = &control;
    widget->installEventFilter(this);
}

QWidget* FensterBindung::widget(const vb::Control& control) const
{
    for (auto& [obj, c] : controls_)
        if (c == &control)
            return static_cast<QWidget*>(obj);
    return nullptr;
}

void FensterBindung::zeigen()
{
    if (syncing_)
        return;
    syncing_ = true;
    w_->setWindowTitle(fenster_.caption());
    platzieren();
    if (fenster_.visible() != w_->isVisible())
        vb::setWindowVisible(w_, fenster_.visible());
    syncing_ = false;
}

void FensterBindung::platzieren()
{
    // Left and top place the window's outer corner, with or without a
    // window manager; the size is the designed area, with the menu bar of
    // a main window above it.
    if (fenster_.width() > 0 && fenster_.height() > 0) {
        const QSize innen(fenster_.width() / Twips, fenster_.height() / Twips);
        // The main window's layout keeps its client at least this size, so
        // the menu bar never takes room from the designed area.
        if (auto* haupt = qobject_cast<QMainWindow*>(w_); haupt && haupt->centralWidget()) {
            haupt->centralWidget()->setMinimumSize(innen);
            // The window's own minimum follows at once, not at the layout's
            // next pass: a smaller size asked for now must not be held up by
            // a larger one of before.
            if (haupt->layout())
                haupt->layout()->activate();
        }
        w_->resize(innen.width(), innen.height() + menueHoehe());
        vb::placeWindow(w_, QPoint(fenster_.left() / Twips, fenster_.top() / Twips));
    }
}

void FensterBindung::rahmenMelden()
{
    // A maximised or minimised window's frame is not the one the window
    // stands in normally (a maximised one has no side borders).
    if (gibtZurueck_ || (w_->windowState() & (Qt::WindowMinimized | gross)))
        return;
    // The frame as the window system drew it, or as it draws windows of
    // this kind, while the window is not shown.
    const QMargins m = vb::windowFrame(w_);
    const int breite = (m.left() + m.right()) * Twips;
    const int hoehe = (m.top() + m.bottom() + menueHoehe()) * Twips;
    if (breite == fenster_.Rahmen_Breite && hoehe == fenster_.Rahmen_Hoehe)
        return;
    merken();
    fenster_.Rahmen_Breite = breite;
    fenster_.Rahmen_Hoehe = hoehe;
    Rahmen_Gemeldet(fenster_);
}

int FensterBindung::menueHoehe() const
{
    auto* haupt = qobject_cast<QMainWindow*>(w_);
    return haupt && haupt->menuWidget() ? haupt->menuWidget()->sizeHint().height() : 0;
}

void FensterBindung::zurueck()
{
    // Only the user moves or sizes a shown window; the events of a window
    // being built, shown or given back from a maximise carry no place of
    // the user's.
    if (syncing_ || gibtZurueck_ || !w_->isVisible() || vb::windowBeingPlaced(w_))
        return;
    // A maximised or minimised window's geometry is the window system's,
    // not a place of the user's.
    if (w_->windowState() & (Qt::WindowMinimized | gross))
        return;
    merken();
    syncing_ = true;
    // The frame's corner, by the frame the window system reported. Whether
    // the user moved it is the placement's verdict, in pixels: twips that
    // no pixel matches are no move.
    const QMargins m = vb::windowFrame(w_);
    const QPoint p = w_->geometry().topLeft() - QPoint(m.left(), m.top());
    if (vb::windowMovedByUser(w_))
        fenster_.Vom_Benutzer_Bewegt = true;
    fenster_.move(p.x() * Twips, p.y() * Twips, w_->width() * Twips, (w_->height() - menueHoehe()) * Twips);
    syncing_ = false;
}

void FensterBindung::zustandGeaendert()
{
    if (w_->windowState() & gross) {
        ruhe_.stop();
        beruhigt_.stop();
        nachlauf_.stop();
        zuruecknehmen();
        // The window system repeats a state the program set: one give-back
        // waits for its answer.
        if (rueckgabeAngefordert_)
            return;
        if (rueckgaben_ <= 0) {
            // The window manager insists: it keeps the window as it wants.
            gibtZurueck_ = false;
            return;
        }
        --rueckgaben_;
        gibtZurueck_ = true;
        rueckgabeAngefordert_ = true;
        QPointer<QWidget> w(w_);
        QTimer::singleShot(0, this, [this, w] {
            if (!w)
                return;
            rueckgabeAngefordert_ = false;
            if (w->windowState() & gross)
                w->setWindowState(w->windowState() & ~gross);
        });
    } else if (!(w_->windowState() & Qt::WindowMinimized)) {
        if (gibtZurueck_)
            beruhigt_.start();
        ruhe_.start();
    }
}

void FensterBindung::merken()
{
    if (!rueckhalt_.isActive())
        vorher_ = {fenster_.left(),   fenster_.top(),           fenster_.width(),        fenster_.height(),
                   fenster_.Vom_Benutzer_Bewegt, fenster_.Rahmen_Breite, fenster_.Rahmen_Hoehe};
    rueckhalt_.start();
}

void FensterBindung::zuruecknehmen()
{
    if (!rueckhalt_.isActive())
        return;
    rueckhalt_.stop();
    // The window itself is given back (or left to the window manager);
    // only the states go back, and the windows placed by its frame.
    syncing_ = true;
    fenster_.move(vorher_.left, vorher_.top, vorher_.width, vorher_.height);
    fenster_.Vom_Benutzer_Bewegt = vorher_.bewegt;
    const bool rahmen = fenster_.Rahmen_Breite != vorher_.rahmenBreite || fenster_.Rahmen_Hoehe != vorher_.rahmenHoehe;
    fenster_.Rahmen_Breite = vorher_.rahmenBreite;
    fenster_.Rahmen_Hoehe = vorher_.rahmenHoehe;
    if (rahmen)
        Rahmen_Gemeldet(fenster_);
    // Laid out for the size it gets back, at the place it had.
    if (reaktion_) {
        reaktion_();
        fenster_.move(vorher_.left, vorher_.top, vorher_.width, vorher_.height);
    }
    syncing_ = false;
}

void FensterBindung::groesseGeaendert()
{
    if (!gibtZurueck_ && reaktion_)
        reaktion_();
}

void FensterBindung::zurueckgegeben()
{
    // At the size and place the window had before the maximise: its
    // state's, which only the user's moves change. A move the window
    // manager makes a moment later (restoring what it kept of before) is
    // its own too: the window goes back to its place again.
    syncing_ = true;
    platzieren();
    syncing_ = false;
    nachlauf_.start();
}

bool FensterBindung::eventFilter(QObject* watched, QEvent* event)
{
    // None of the editor's windows is maximised (they have no maximise
    // button; the main window keeps its design size): a window manager's
    // maximise is given back, and the window stands at its size and place
    // again once the window manager has answered.
    if (watched == w_ && event->type() == QEvent::WindowStateChange)
        zustandGeaendert();
    if (watched == w_ && gibtZurueck_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (beruhigt_.isActive())
            beruhigt_.start();
        else if (nachlauf_.isActive() && event->spontaneous() && !syncing_) {
            syncing_ = true;
            platzieren();
            syncing_ = false;
        }
    }
    // The menu bar has its height once it is shown with its captions. A
    // window the window manager maps again (restored) stays where it is.
    if (watched == w_ && event->type() == QEvent::Show && !event->spontaneous() && !syncing_) {
        syncing_ = true;
        platzieren();
        syncing_ = false;
    }
    // The window system reports the frame with the moves that map it, at
    // the latest when the framed window is painted.
    if (watched == w_ && !syncing_
        && (event->type() == QEvent::Show || event->type() == QEvent::Move || event->type() == QEvent::Resize
            || event->type() == QEvent::Paint))
        rahmenMelden();
    if (event->type() == QEvent::FocusIn) {
        auto it = controls_.find(watched);
        if (it != controls_.end() && fenster_.ActiveControl != it->second) {
            fenster_.ActiveControl = it->second;
            GotFocus(*it->second);
        }
    } else if (event->type() == QEvent::ShortcutOverride
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // F1 goes to the key handler (the page of the field being edited),
        // not to the menu's help index.
        event->accept();
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The window previews its keys: F1 and Alt+F4 belong to the main
        // window's key handler.
        int16_t code = vbTaste(key);
        if (code != 0) {
            const int16_t shift = static_cast<int16_t>(((key->modifiers() & Qt::ShiftModifier) ? 1 : 0)
                                                       | ((key->modifiers() & Qt::ControlModifier) ? 2 : 0)
                                                       | ((key->modifiers() & Qt::AltModifier) ? 4 : 0));
            Form_KeyDown(code, shift);
            if (code == 0 || (shift == vbAltMask && vbTaste(key) == vbKeyF4))
                return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QWidget* Widget_von(const vb::Control& control)
{
    for (FensterBindung* b : alle())
        if (QWidget* w = b->widget(control))
            return w;
    return nullptr;
}

} // namespace kvledit
