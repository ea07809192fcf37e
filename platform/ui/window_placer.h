#pragma once
// The placer behind window_place.h, one for each window placed there (a
// child of the window). Internal to platform/ui: its parts stand in files by
// what they do: the placing and the window system's answers to it
// (window_placer.cpp, window_placer_answers.cpp), a window minimised and
// given back (window_placer_back.cpp), and the wait while the user holds a
// mouse button (window_placer_hand.cpp).

#include "platform/ui/x11_link.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWindow>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;
class QWindow;

namespace vb::placement {

bool frameless(const QWidget* w);
// Keeps the frame reported for a window: it stands in for the frame of a
// window of the same kind until that one is mapped (windowFrame).
void rememberFrame(const QWidget* w, QMargins frame);

// Where the window's frame corner stands, for its client at client, with the
// frame it reports now.
QPoint framePlace(const QWindow* h, QPoint client);
// Puts the window's outer frame corner at frame; true when the widget's own
// copy of its geometry was given the frame's corner (the window is not on
// the screen yet).
bool moveFrameTo(QWidget* w, QPoint frame);

// Places a window and follows the window system's answers. Nothing here
// waits for a moment to pass: a request is answered when the X server has
// the window where Qt has it, and every answer of a window manager comes as
// a configure notify (also one that leaves the window where it was, which
// moves nothing for Qt). The X server is asked only while a request of the
// placer's is under way; otherwise, and without an X server, Qt's place is
// the window's.
class Placer : public QObject, public QAbstractNativeEventFilter {
public:
    enum class Art { Punkt, Mitte };

    static Placer* of(const QWidget* w);
    static Placer* forWindow(QWidget* w);
    ~Placer() override;

    void request(Art art, QPoint at, const QWidget* owner);

    // Also until the window manager has answered the placer's last request
    // on the shown window (the frame's corner asked for once more after a
    // resize of the program's): until then Qt holds the corner asked for as
    // its client's place, or a place the window passed through on its way
    // there, and the window's geometry read from Qt is not the window's.
    bool placing() const { return placing_ || (asking_ && handle_ && handle_->isExposed()); }

    bool movedByUser() const { return movedByUser_; }
    std::optional<QPoint> usersPlace() const;
    bool keptIconic() const;

    void watchBack(std::function<void()> back) { back_.push_back(std::move(back)); }
    void watchNotTaken(std::function<void()> notTaken) { notTaken_.push_back(std::move(notTaken)); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    explicit Placer(QWidget* w);

    // The placing (window_placer.cpp).
    enum class Sized { No, ByProgram };
    void place(Sized sized = Sized::No);
    QRect target(const QMargins& m) const;
    bool free() const;
    void keepUsersPlace();
    void askForTheFrame();
    void watchHandle();

    // The window system's answers (window_placer_answers.cpp).
    void checkLater();
    void check();
    void setPlacing(bool on);
    void sent();
    void askForAnswer();
    void answered(int n);
    void takeTheServersPlace();
    void finish();
    QPoint clientPlace();
    void bringCopyInLine();

    // Minimised and given back (window_placer_back.cpp).
    void iconicReported();
    void placeWhenBack();
    void lookLater();
    void look();

    // The wait while a mouse button is held (window_placer_hand.cpp).
    bool waitForHand();
    void letGo();
    void takeWaitingRequest();

    QWidget* w_;
    QPointer<QWindow> handle_;
    QPointer<const QWidget> owner_;
    Art art_ = Art::Punkt;
    QPoint at_;
    bool placing_ = false;
    bool moving_ = false;
    bool movedByUser_ = false;
    bool copyStale_ = false;
    bool byClient_ = false;
    QSize size_;
    int corrections_ = 0;
    // A request of the placer's is under way, and the window's configure
    // notifies since the placing (or such a request outside one) began.
    bool underWay_ = false;
    int notifies_ = 0;
    // The placer's last question to the window manager whether it has
    // handled the requests sent, and a window whose answer came before it
    // was mapped.
    int question_ = 0;
    bool askWhenExposed_ = false;
    // The last question is not answered yet.
    bool asking_ = false;
    bool watchesX_ = false;
    // WM_STATE, and the window iconic by the window manager's last report.
    xcb_atom_t wmState_ = XCB_ATOM_NONE;
    bool iconic_ = false;
    // A place asked for while the window was minimised; the window seen
    // kept iconic since, and who hears it is back.
    bool owed_ = false;
    bool kept_ = false;
    std::vector<std::function<void()>> back_;
    std::vector<std::function<void()>> notTaken_;
    // A frame left with its title bar above the screen was placed once more
    // since the program's last request.
    bool placedAgain_ = false;
    // The request waiting for a mouse button to be let go.
    struct Waiting {
        Art art;
        QPoint at;
        QPointer<const QWidget> owner;
    };
    std::optional<Waiting> waiting_;
    // The program sized the window meanwhile: it is placed with its size.
    bool placeOwed_ = false;
    bool handWait_ = false;
};

} // namespace vb::placement
