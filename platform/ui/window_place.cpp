// The public calls of the placer, and the frames the window manager reported.

#include "platform/ui/window_place.h"
#include "platform/ui/window_placer.h"

#include <QWidget>
#include <QWindow>

#include <map>

namespace vb {

namespace {

// The frames the window manager reported, by kind of window (dialogs, tool
// windows and plain windows are decorated differently).
std::map<int, QMargins>& seenFrames()
{
    static std::map<int, QMargins> frames;
    return frames;
}

int kindOf(const QWidget* w) { return int(w->windowType()); }

QMargins reportedFrame(const QWidget* w)
{
    const QWindow* h = w->windowHandle();
    // The handle is null until Qt has made the native window; null and unexposed both give zero
    // margins, the same answer as a window with no frame.
    if (!h || !h->isExposed())
        return {};
    return h->frameMargins();
}

} // namespace

namespace placement {

bool frameless(const QWidget* w) { return w->windowFlags().testFlag(Qt::FramelessWindowHint); }

// A newer report replaces the kind's earlier one.
void rememberFrame(const QWidget* w, QMargins frame) { seenFrames()[kindOf(w)] = frame; }

} // namespace placement

using placement::Placer;

void placeWindow(QWidget* window, QPoint frameTopLeft)
{
    Placer::forWindow(window)->request(Placer::Art::Punkt, frameTopLeft, nullptr);
}

void centreWindow(QWidget* window, const QWidget* owner)
{
    Placer::forWindow(window)->request(Placer::Art::Mitte, {}, owner);
}

bool windowMovedByUser(const QWidget* window)
{
    // of() may give null: the questions then answer false or no place, while the calls that
    // request or watch something go through forWindow().
    const Placer* p = Placer::of(window);
    return p && p->movedByUser();
}

std::optional<QPoint> windowUsersPlace(const QWidget* window)
{
    const Placer* p = Placer::of(window);
    return p ? p->usersPlace() : std::nullopt;
}

void watchPlacesNotTaken(QWidget* window, std::function<void()> notTaken)
{
    Placer::forWindow(window)->watchNotTaken(std::move(notTaken));
}

bool windowKeptIconic(const QWidget* window)
{
    if (const Placer* p = Placer::of(window))
        return p->keptIconic();
    // With no placer Qt's state decides. Qt still counts a minimised window as visible, so the
    // test excludes hidden ones that merely carry the minimised state.
    return window && window->isVisible() && (window->windowState() & Qt::WindowMinimized);
}

void watchBackFromIconic(QWidget* window, std::function<void()> back)
{
    Placer::forWindow(window)->watchBack(std::move(back));
}

bool windowBeingPlaced(const QWidget* window)
{
    const Placer* p = Placer::of(window);
    return p && p->placing();
}

QMargins windowFrame(const QWidget* window)
{
    if (!window || placement::frameless(window))
        return {};
    const QWindow* h = window->windowHandle();
    if (h && h->isExposed())
        return reportedFrame(window);
    // Before exposure the frame last remembered for the kind stands in: after a dialog's 4, 24, 4,
    // 4, a hidden dialog gets those margins, a kind with no entry zeros. find() adds no entry by
    // asking.
    const auto it = seenFrames().find(kindOf(window));
    return it == seenFrames().end() ? QMargins() : it->second;
}

} // namespace vb
