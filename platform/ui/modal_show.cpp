#include "platform/ui/modal_show.h"

#include "platform/ui/focus_place.h"
#include "platform/ui/key_owner.h"
#include "platform/ui/modal_dialogs.h"
#include "platform/ui/user_steps.h"
#include "platform/ui/window_show.h"
#include "platform/ui/x11_link.h"
#include "platform/ui/x11_watch.h"
#include "platform/ui/wm_state.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformwindow.h>

#include <vector>

namespace vb {

namespace {

// The program's windows a task bar lists: top-level, owned by none, plain
// windows (a dialog or a tool window has no entry of its own).
std::vector<QWidget*> listedWindows()
{
    std::vector<QWidget*> listed;
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* w : windows)
        if (w->isVisible() && !w->parentWidget() && w->windowType() == Qt::Window && w->windowHandle())
            listed.push_back(w);
    return listed;
}

void endAttention(QWindow* h)
{
    if (QPlatformWindow* p = h ? h->handle() : nullptr; p && p->isAlertState())
        p->setAlertState(false);
}

// The attention asked for a dialog, on itself and on the program's listed
// windows, until it becomes active or goes.
class Attention : public QObject {
public:
    explicit Attention(QWidget* dialog)
        : QObject(dialog)
        , dialog_(dialog)
    {
        dialog->installEventFilter(this);
        // Once the window manager manages the dialog: the state of a window
        // it has not taken on yet is the window's own to set, and Qt asks
        // for it as for a mapped one.
        afterWindowManager(dialog, [self = QPointer<Attention>(this)] {
            if (self)
                self->ask();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == dialog_ && (e->type() == QEvent::WindowActivate || e->type() == QEvent::Hide)) {
            end();
            deleteLater();
        }
        return false;
    }

private:
    void ask()
    {
        if (!dialog_ || !dialog_->isVisible() || dialog_->isActiveWindow() || ended_)
            return;
        asked_.push_back(dialog_->windowHandle());
        for (QWidget* w : listedWindows())
            asked_.push_back(w->windowHandle());
        for (const QPointer<QWindow>& h : asked_)
            if (h)
                h->alert(0);
    }

    void end()
    {
        ended_ = true;
        for (const QPointer<QWindow>& h : asked_)
            endAttention(h);
        asked_.clear();
    }

    QPointer<QWidget> dialog_;
    std::vector<QPointer<QWindow>> asked_;
    bool ended_ = false;
};

// The keys withheld from a dialog as it maps: ICCCM's input hint false, so
// that no window manager focuses it of its own as it maps it (xfwm4 focuses
// a new dialog of the program the user has just clicked out of, whatever
// user time it carries). Given back once the window manager has handled
// the map, or as the dialog hides before: from then on the program's
// request and the user's own step to the dialog (a click, Alt+Tab) give it
// the keys as any window's.
class KeysWithheld : public QObject {
public:
    explicit KeysWithheld(QWidget* dialog)
        : QObject(dialog)
        , handle_(dialog->windowHandle())
    {
        x11SetInputHint(handle_, false);
        dialog->installEventFilter(this);
    }
    void giveBack()
    {
        if (given_)
            return;
        given_ = true;
        x11SetInputHint(handle_, true);
        deleteLater();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Hide)
            giveBack();
        return false;
    }

private:
    QPointer<QWindow> handle_;
    bool given_ = false;
};

// Shown without activation: mapped with a user time of zero (EWMH: a window
// manager focuses no window mapped so), with the keys withheld, and without
// the modality Qt asks the window manager to activate a modal window for as
// it maps it. Once mapped, the dialog blocks the program as any modal
// dialog does. With a time: once the window manager has handled the map,
// the keys are asked for with that time (or the later one the program gave
// a window of its own meanwhile), if the X focus is still in the
// program then and the user has pressed nothing outside it since their step
// (a click into another program meanwhile keeps the keys there, whether the
// window manager has handled it or not). Else it asks for the user's
// attention.
void showWithoutTakingTheKeys(QWidget* dialog, uint32_t askWithTime = 0)
{
    constexpr const char* withoutFocus = "_q_showWithoutActivating";
    dialog->winId();
    QWindow* h = dialog->windowHandle();
    const Qt::WindowModality modality = dialog->windowModality();
    const QVariant had = h->property(withoutFocus);
    QPointer<KeysWithheld> withheld = new KeysWithheld(dialog);
    takeTheKeysAtTheUsersStep(dialog);
    h->setProperty(withoutFocus, true);
    h->setModality(Qt::NonModal);
    dialog->show();
    h->setModality(modality);
    h->setProperty(withoutFocus, had);
    if (!dialog->isVisible()) {
        if (withheld)
            withheld->giveBack();
        return;
    }
    // A window that is not modal blocks nothing.
    if (modality != Qt::NonModal)
        QGuiApplicationPrivate::showModalWindow(h);
    if (askWithTime == 0)
        new Attention(dialog);
    afterWindowManager(dialog, [d = QPointer<QWidget>(dialog), withheld, askWithTime] {
        // The program's own focus change within the step has a later time
        // than the step: Qt's own request meanwhile (as the window the
        // dialog blocks got the focus back at a menu's close and its
        // ungrab, Qt asks to activate the dialog once it is mapped) met the
        // hint, and gave the dialog the user time it asked with. A window
        // manager holds a request older than that for stale (metacity), and
        // the program may not have read Qt's request back yet: the time Qt
        // gave is known at once.
        uint32_t time = askWithTime;
        if (const uint32_t own = x11ProgramsUserTime(); time && own && int32_t(own - time) > 0)
            time = own;
        // Before the request: the window manager reads the hint first.
        if (withheld)
            withheld->giveBack();
        if (askWithTime == 0 || !d || !d->isVisible())
            return;
        // By the X focus, not Qt's word: Qt calls the dialog active as a
        // window it blocks has the focus, and its own request for the keys
        // met the hint.
        const FocusPlace at = xFocusPlace();
        if (at.kind != FocusPlace::Kind::Program || pressedOutside())
            new Attention(d);
        else if (at.window != d)
            // The program moved the keys itself since the step, with a
            // later time (a window handing them back as it left): a window
            // manager holds a request not newer than that one for stale.
            // A window that is not modal has no rules that ask for it
            // again, and a window manager may have heard a later time of
            // the program's since the step (metacity). The keys are in the
            // program, so the time now is the user's.
            askActivation(uint32_t(d->winId()), d->isModal() && int32_t(time - lastActivationAsked()) > 0
                                                    ? time
                                                    : x11ServerTime());
    });
}

// The time of the user's step that opens the dialog: Qt delivers it now
// and a window manager runs (none runs: Qt gives the focus itself). Qt
// would ask for the keys with the latest time it has heard as the window
// maps, later than a click into another program meanwhile. A dialog the
// program opens by itself shows as Qt shows it.
uint32_t openingStep()
{
    if (!inUserStep() || !x11WindowManagerRuns())
        return 0;
    return userStepTime();
}

} // namespace

namespace {
const char* const inWait = "_vb_in_its_wait";
} // namespace

void showModalAndWait(QWidget* dialog, ModalWait wait)
{
    if (!dialog)
        return;
    watchModals();
    QEventLoop loop;
    struct HideWatch : QObject {
        QEventLoop* loop;
        const QWidget* dialog;
        bool untilAnswered;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // Answered, it leaves once the window manager has moved its
            // keys on; its caller goes on now.
            if ((e->type() == QEvent::Hide && !e->spontaneous())
                || (untilAnswered && e->type() == QEvent::DynamicPropertyChange && modalLeaving(dialog)))
                loop->quit();
            return false;
        }
    } watch;
    watch.loop = &loop;
    watch.dialog = dialog;
    watch.untilAnswered = wait == ModalWait::UntilAnswered;
    dialog->installEventFilter(&watch);
    // After a press outside the program since the user's last step in it,
    // as with the user in another program: the window manager may not have
    // handled that press yet.
    // The window tests hold here: the dialog about to be shown, the keys
    // typed meanwhile queued for the window that has them.
    x11TestHold("dialog-opening");
    if (userInAnotherProgram() || pressedOutside())
        showWithoutTakingTheKeys(dialog);
    else if (const uint32_t step = openingStep())
        showWithoutTakingTheKeys(dialog, step);
    else
        dialog->show();
    if (dialog->isVisible() && !(watch.untilAnswered && modalLeaving(dialog))) {
        dialog->setProperty(inWait, true);
        loop.exec(QEventLoop::DialogExec);
        dialog->setProperty(inWait, QVariant());
    }
    dialog->removeEventFilter(&watch);
    keysMayComeIn();
}

bool inItsWait(const QWidget* dialog) { return dialog && dialog->property(inWait).toBool(); }

bool showAtTheUsersStep(QWidget* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (!window || window->isModal() || (modal && modal != window))
        return false;
    const uint32_t step = openingStep();
    if (step == 0)
        return false;
    if (userInAnotherProgram())
        showWithoutTakingTheKeys(window);
    else
        showWithoutTakingTheKeys(window, step);
    return true;
}

} // namespace vb
