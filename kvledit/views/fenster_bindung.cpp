#include "kvledit/views/fenster_bindung.h"

#include "kvledit/logic/eingabe.h"
#include "kvledit/logic/start.h"
#include "platform/ui/control_binder.h"
#include "platform/window_frame.h"
#include "platform/ui/window_place.h"
#include "platform/ui/window_show.h"
#include "platform/ui/wm_state.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QWindow>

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

int16_t vbTaste(const QKeyEvent* e)
{
    const int k = e->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
        return static_cast<int16_t>(112 + (k - Qt::Key_F1));
    return 0;
}
} // namespace

FensterBindung::FensterBindung(Fenster& fenster, QWidget* fensterWidget)
    : QObject(fensterWidget), fenster_(fenster), w_(fensterWidget), fest_(vb::windowFrame(fenster).fixedSize())
{
    w_->setObjectName(fenster.name());
    vb::applyWindowFrame(fenster, w_);
    w_->installEventFilter(this);
    listener_ = fenster.listen([this](vb::Control&, vb::Prop p) {
        if (p == vb::Prop::Caption || p == vb::Prop::Design)
            w_->setWindowTitle(fenster_.caption());
        if (p == vb::Prop::Geometry || p == vb::Prop::Visible)
            zeigen();
        if (p == vb::Prop::Extra || p == vb::Prop::Design) {
            if (fenster_.extra(QStringLiteral("MousePointer")).toInt() == 11)
                w_->setCursor(Qt::WaitCursor);
            else
                w_->unsetCursor();
        }
        // An unloaded window is made afresh at its next load: no control
        // of it has the focus, so that its activation gives the focus to
        // the first control of its tab order, not to the one that had it.
        if (p == vb::Prop::Visible && !fenster_.visible() && !fenster_.loaded())
            if (QWidget* fokus = w_->focusWidget())
                fokus->clearFocus();
    });
    vb::followFront(fenster, w_);
    wmMeldet_ = vb::watchWindowManagerState(w_, [this](vb::Maximised maximiert) { wmMeldet(maximiert); });
    // A place the window manager did not take (the list's resize asks for
    // the editor's top while the user drags its edge) leaves the window
    // where the window manager reports it: the state takes that place, once
    // the event that ended the placing is handled (a size it brought waits
    // for its verdict first).
    vb::watchPlacesNotTaken(w_,
                            [this] { QMetaObject::invokeMethod(this, [this] { zurueck(); }, Qt::QueuedConnection); });
    // A size or place that waited for the window manager to show the window
    // again is taken then.
    vb::watchBackFromIconic(w_, [this] {
        if (nachholen_ && !syncing_) {
            syncing_ = true;
            platzieren();
            syncing_ = false;
        }
    });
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
    // A window the window manager keeps iconic is neither sized nor placed
    // (the window system would restore it); it takes its size and place once
    // it is back.
    if (vb::windowKeptIconic(w_)) {
        nachholen_ = true;
        return;
    }
    nachholen_ = false;
    // Left and top place the window's outer corner, with or without a
    // window manager; the size is the designed area, with the menu bar of
    // a main window above it.
    if (fenster_.width() > 0 && fenster_.height() > 0) {
        groesseSetzen();
        vb::placeWindow(w_, QPoint(fenster_.left() / Twips, fenster_.top() / Twips));
    }
}

void FensterBindung::groesseSetzen()
{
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
    const QSize groesse(innen.width(), innen.height() + menueHoehe());
    if (fest_)
        w_->setFixedSize(groesse);
    else
        w_->resize(groesse);
}

void FensterBindung::menueGeaendert()
{
    // The menu bar takes its height from its captions (set after the window
    // is built, changed with the language): a window of fixed size asks the
    // window system again for the size with the menu bar as it is laid out
    // now, minimum and maximum alike. The layout is brought up to date here,
    // as Qt would do it next, so the height read is the one it lays out.
    auto* haupt = qobject_cast<QMainWindow*>(w_);
    if (!fest_ || !haupt || !haupt->layout() || fenster_.width() <= 0 || fenster_.height() <= 0
        || vb::windowKeptIconic(w_))
        return;
    haupt->layout()->activate();
    const QSize groesse(fenster_.width() / Twips, fenster_.height() / Twips + menueHoehe());
    if (w_->minimumSize() != groesse || w_->maximumSize() != groesse)
        groesseSetzen();
}

void FensterBindung::rahmenMelden()
{
    // A maximised or minimised window's frame is not the one the window
    // stands in normally (a maximised one has no side borders), nor is one
    // whose size waits for its verdict.
    if (gibtZurueck_ || offen_ || (w_->windowState() & Qt::WindowMinimized) || maximiert()
        || lage() == maximiertBei_)
        return;
    // The frame as the window system drew it, or as it draws windows of
    // this kind, while the window is not shown.
    const QMargins m = vb::windowFrame(w_);
    const int breite = (m.left() + m.right()) * Twips;
    const int hoehe = (m.top() + m.bottom() + menueHoehe()) * Twips;
    if (breite == fenster_.Rahmen_Breite && hoehe == fenster_.Rahmen_Hoehe)
        return;
    fenster_.Rahmen_Breite = breite;
    fenster_.Rahmen_Hoehe = hoehe;
    fenster_.Rahmen_Eigen = w_->windowHandle() && w_->windowHandle()->isExposed();
    Rahmen_Gemeldet(fenster_);
}

int FensterBindung::menueHoehe() const
{
    auto* haupt = qobject_cast<QMainWindow*>(w_);
    return haupt && haupt->menuWidget() ? haupt->menuWidget()->sizeHint().height() : 0;
}

QRect FensterBindung::lage() const
{
    // The window system's geometry: Qt hands one change of it to the widget
    // as a resize and a move, the widget's own copy standing half way between.
    const QWindow* h = w_->windowHandle();
    return h ? h->geometry() : w_->geometry();
}

bool FensterBindung::maximiert() const
{
    // A maximise is what the window manager reports as one, of either axis
    // or both; without its reports, what the window's state says. The
    // window's size tells nothing: the user may drag it to the screen's.
    return wm_.any() || (w_->windowState() & gross);
}

void FensterBindung::zurueck()
{
    // Only the user moves or sizes a shown window; the events of a window
    // being built, shown or given back from a maximise carry no place of
    // the user's, nor do those of a window being placed.
    if (syncing_ || gibtZurueck_ || offen_ || !w_->isVisible())
        return;
    // A maximised or minimised window's geometry is the window system's,
    // not a place of the user's.
    if ((w_->windowState() & Qt::WindowMinimized) || maximiert())
        return;
    syncing_ = true;
    // The place is the user's only when the user moved the window: the
    // placement's verdict, in pixels (a place the program asked for, kept
    // on the screen, is no move, however late the window system answers).
    // The verdict is taken as it stands, not Qt's copy of the place: a
    // place the window manager left untaken is reported while the placer
    // still waits for the answer to its last corrections, and Qt's copy may
    // hold a request then. The state keeps its own place and size
    // otherwise: twips that no pixel matches are no change.
    int left = fenster_.left();
    int top = fenster_.top();
    if (const std::optional<QPoint> p = vb::windowUsersPlace(w_)) {
        if (p->x() != left / Twips || p->y() != top / Twips) {
            left = p->x() * Twips;
            top = p->y() * Twips;
            fenster_.Vom_Benutzer_Bewegt = true;
        }
    }
    const int breite = w_->width() == fenster_.width() / Twips ? fenster_.width() : w_->width() * Twips;
    const int innen = w_->height() - menueHoehe();
    const int hoehe = innen == fenster_.height() / Twips ? fenster_.height() : innen * Twips;
    fenster_.move(left, top, breite, hoehe);
    syncing_ = false;
}

void FensterBindung::groesseFesthalten()
{
    fest_ = true;
    zeigen();
}

// A window manager's maximise, of either axis or both, is answered by
// asking it to take the state back: it restores the size and place it kept
// of before. Nothing here waits for a moment to pass: the give-back is
// answered when the window manager reports the window normal, and a size
// that may be a maximise's waits for the window manager to have handled
// what it was sent with it.
void FensterBindung::zustandGeaendert()
{
    if (w_->windowState() & gross)
        maximierung();
}

void FensterBindung::maximierung()
{
    gibtZurueck_ = true;
    // A size waiting for its verdict was the maximise's.
    if (offen_)
        maximiertBei_ = lage();
    offen_ = false;
    // One give-back answers a maximise until the window manager has
    // answered it: the window system repeats a state, and the report and
    // Qt's state tell of the same maximise.
    if (rueckgabeAngefordert_)
        return;
    if (rueckgaben_ <= 0) {
        // The window manager insists: it keeps the window as it wants.
        gibtZurueck_ = false;
        return;
    }
    --rueckgaben_;
    rueckgabeAngefordert_ = true;
    QPointer<QWidget> w(w_);
    // After the state's own event, not within it. Qt knows a maximise of
    // both axes only, and asks for that one's end itself.
    QMetaObject::invokeMethod(
        this,
        [this, w] {
            if (!w || !gibtZurueck_)
                return;
            if (w->windowState() & gross)
                w->setWindowState(w->windowState() & ~gross);
            else if (wm_.any())
                vb::askForNormalState(w);
            else {
                // The maximise is over already (the user undid it).
                zurueckgegeben();
                return;
            }
            vb::afterWindowManager(w, [this, nummer = ++rueckgabeNummer_] { rueckgabeBeantwortet(nummer); });
        },
        Qt::QueuedConnection);
}

void FensterBindung::rueckgabeBeantwortet(int nummer)
{
    // The window manager has handled the request: one that still reports
    // the maximise ignored it and keeps the window as it wants, as one that
    // insists. Its next maximise is answered afresh.
    if (nummer != rueckgabeNummer_ || !gibtZurueck_ || !maximiert())
        return;
    gibtZurueck_ = false;
    rueckgabeAngefordert_ = false;
}

void FensterBindung::wmMeldet(vb::Maximised maximiert)
{
    const vb::Maximised vorher = wm_;
    wm_ = maximiert;
    if (maximiert.any()) {
        // A state reported again (the window manager reports every change
        // of the window's state) asks for no second give-back.
        if (maximiert != vorher)
            maximierung();
        return;
    }
    // The window manager has done what was asked: its next maximise is
    // the user's again. Whatever the window does from now on is judged by
    // what it is (its way back from the maximised geometry comes yet under
    // openbox, which reports the state before it sizes the window).
    rueckgaben_ = RueckgabenGrenze;
    if (gibtZurueck_)
        zurueckgegeben();
}

void FensterBindung::geometrieGeaendert(const QEvent* event)
{
    // The program's own move or size is no way back from a maximise.
    if (!event->spontaneous()) {
        staatsGroesse_ = false;
        return;
    }
    // The resize and the move of one change of the window system's
    // geometry share one verdict.
    const QRect jetzt = lage();
    if (jetzt == bekannt_)
        return;
    bekannt_ = jetzt;
    // At the state's own size the window is back from a maximise (the
    // window manager's restore) or was only moved: no resize of the user's.
    staatsGroesse_ =
        jetzt.width() == fenster_.width() / Twips && jetzt.height() - menueHoehe() == fenster_.height() / Twips;
    ++urteilNummer_;
    offen_ = false;
    const bool minimiert = w_->windowState() & Qt::WindowMinimized;
    // Without a window manager's reports the give-back is answered by the
    // first change of the window's geometry once it is normal again.
    if (gibtZurueck_ && !wmMeldet_ && !maximiert() && !minimiert)
        zurueckgegeben();
    maximiertBei_ = gibtZurueck_ || maximiert() ? jetzt : QRect();
    // The program's own size comes back at the state's size. A size of its
    // own is judged also while the window is being placed: a placing is the
    // program's place, and the reaction to a resize asks for one while the
    // user's drag with the pointer goes on, whose last size must be judged.
    if (gibtZurueck_ || maximiert() || minimiert || staatsGroesse_ || !w_->isVisible())
        return;
    // A size of its own: the user's, unless the window manager reports it
    // as a maximise, which it may do after it has sized the window. It is
    // judged once the window manager has handled what it was sent with it.
    offen_ = true;
    vb::afterWindowManager(w_, [this, nummer = urteilNummer_] { urteilen(nummer); });
}

void FensterBindung::urteilen(int nummer)
{
    if (nummer != urteilNummer_ || !offen_)
        return;
    offen_ = false;
    if (gibtZurueck_ || maximiert() || !w_->isVisible() || (w_->windowState() & Qt::WindowMinimized))
        return;
    // The user's size and place, with the window's reaction to it.
    zurueck();
    if (reaktion_)
        reaktion_();
}

void FensterBindung::groesseGeaendert()
{
    // A maximise's own sizes and the way back from them are the window
    // manager's, and a size of the window system's waits for its verdict:
    // the program places nothing for them now.
    if (gibtZurueck_ || offen_ || staatsGroesse_ || (w_->windowState() & Qt::WindowMinimized) || maximiert())
        return;
    if (reaktion_)
        reaktion_();
}

void FensterBindung::zurueckgegeben()
{
    // The window is the user's again wherever it stands: its state keeps
    // what it had (its place in twips need not be a whole number of
    // pixels), and a move or resize of the user's from now on is recorded.
    gibtZurueck_ = false;
    rueckgabeAngefordert_ = false;
    rahmenMelden();
}

bool FensterBindung::eventFilter(QObject* watched, QEvent* event)
{
    // None of the editor's windows is maximised (the main window keeps its
    // design size, the others have no maximise button): a window manager's
    // maximise is given back.
    if (watched == w_ && event->type() == QEvent::WindowStateChange)
        zustandGeaendert();
    if (watched == w_ && event->type() == QEvent::LayoutRequest && !syncing_)
        menueGeaendert();
    if (watched == w_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        geometrieGeaendert(event);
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
