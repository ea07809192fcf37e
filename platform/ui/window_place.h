#pragma once
// Where top-level windows stand. Every window and dialog of the programs is
// placed here, so that it stands where its state says with or without a
// window manager: a place is the outer frame's top left corner (title bar
// and borders included), and the whole frame is kept on the screen.
//
// The window system is asked for the frame's corner, so the window manager
// puts the frame there however late it frames the window. It reports a
// window's frame only once the window is mapped; until then the frame of an
// earlier window of the same kind stands in for it when the frame is kept on
// the screen (none without a window manager). Once the window is shown and
// its frame is known, the place is checked and corrected. Moves made while a
// window is being placed are the window system's, not the user's.

#include <QMargins>
#include <QPoint>

#include <functional>
#include <optional>

class QWidget;

namespace vb {

// Puts the window's outer frame corner at frameTopLeft (screen pixels),
// moved as little as needed to keep the frame on the screen. A window not
// yet shown is placed when it is shown; one on the screen while the user
// holds a mouse button down (dragging its edge) once the button is let go.
void placeWindow(QWidget* window, QPoint frameTopLeft);
// Centres the window's frame on the owner's frame, or on the screen when
// there is no shown owner, kept on the screen. The place is taken each
// time the window is shown (its size is final then).
void centreWindow(QWidget* window, const QWidget* owner = nullptr);
// True while a placed window waits for its frame to be reported or for a
// correction to arrive, or a shown one for the answer to a request of the
// placer's; its moves are not the user's then, and Qt's copy of its geometry
// may hold the place asked for. A placing ends once the window manager has
// answered the program's last request, whatever it sent meanwhile.
bool windowBeingPlaced(const QWidget* window);
// True once the user moved the window off the place the program last asked
// for (a place the program asked for, kept on the screen, is no move), or
// the window manager kept it off that place: the window's place is then the
// one the window manager reports.
bool windowMovedByUser(const QWidget* window);
// The frame's corner where the user, or a window manager that did not take
// the place asked for, left the window: the placer's verdict, drawn from the
// window system's reports in their order (Qt's copy of the place may still
// hold a request then). Nothing while the window stands where the program
// asked.
std::optional<QPoint> windowUsersPlace(const QWidget* window);
// Calls `notTaken` each time a placing of the window ends with its frame off
// the place asked for, for as long as the window lives: the window manager
// did not take the request (one ignores a move while the user drags the
// window's edge), and the window stands where it reports it.
void watchPlacesNotTaken(QWidget* window, std::function<void()> notTaken);
// True while the window manager keeps a shown window iconic: its state says
// so, or the window manager's last report of it does, which Qt's window takes
// as it comes and the widget only after what was queued before it. A size
// or place asked for then has Qt map the window again, and the window
// manager restores it: the user's minimise undone.
bool windowKeptIconic(const QWidget* window);
// Calls `back` each time a shown window that windowKeptIconic held iconic
// is back (the window manager restored it), once the event that told it is
// handled, for as long as the window lives; a place asked for meanwhile
// has been taken by then.
void watchBackFromIconic(QWidget* window, std::function<void()> back);
// The frame around the window's client area: the one reported for it, or,
// before it is shown, the last one reported for a window of its kind.
QMargins windowFrame(const QWidget* window);

} // namespace vb
