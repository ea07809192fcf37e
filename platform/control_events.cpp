/*
 * Delivers mouse, key and drag input to a control's handlers and keeps track of the one control
 * being dragged. The drag state is shared by all controls: Drag() and the destructor change it
 * through setDragged(), which tells the listeners. The input entry points return at once when no
 * handler is set; otherwise they hold a Handling object while the handler runs.
 */
#include "platform/control_state.h"

#include "platform/handling.h"

#include <map>

namespace vb {

namespace {

struct DragState {
    Control* dragged = nullptr;
    std::map<int, std::function<void(Control*)>> listeners;
    int nextId = 1;
};

DragState& drag()
{
    static DragState s;
    return s;
}

void setDragged(Control* c)
{
    // The new state is stored before anyone is told, so a listener that asks draggedControl() sees
    // it already. Listeners run from a copy, because one may add or remove listeners during the
    // round.
    DragState& d = drag();
    if (d.dragged == c)
        return;
    d.dragged = c;
    auto listeners = d.listeners;
    for (auto& [id, l] : listeners)
        l(c);
}

} // namespace

Control* draggedControl() { return drag().dragged; }

int onDragChanged(std::function<void(Control*)> listener)
{
    DragState& d = drag();
    // Ids count up from 1 and are not reused, so removing an old id twice cannot hit a later
    // listener.
    const int id = d.nextId++;
    d.listeners.emplace(id, std::move(listener));
    return id;
}

void removeDragListener(int id) { drag().listeners.erase(id); }

Control::~Control()
{
    // Ends the drag of a dying control; otherwise draggedControl() would return a dangling
    // pointer.
    if (drag().dragged == this)
        setDragged(nullptr);
}

void Control::Drag(int action)
{
    // Any action other than vbBeginDrag ends the drag, but only if this control is the one
    // dragged.
    if (action == vbBeginDrag)
        setDragged(this);
    else if (drag().dragged == this)
        setDragged(nullptr);
}

// The handler gets copies of the arguments by reference, as the original's
// ByRef event arguments, so a handler may change them without harm.
void Control::mouseDown(int16_t button, int16_t shift, float x, float y)
{
    if (!events.MouseDown)
        return;
    Handling handling;
    events.MouseDown(button, shift, x, y);
}

void Control::mouseMove(int16_t button, int16_t shift, float x, float y)
{
    if (!events.MouseMove)
        return;
    Handling handling;
    events.MouseMove(button, shift, x, y);
}

void Control::mouseUp(int16_t button, int16_t shift, float x, float y)
{
    if (!events.MouseUp)
        return;
    Handling handling;
    events.MouseUp(button, shift, x, y);
}

void Control::dblClick()
{
    if (!events.DblClick)
        return;
    Handling handling;
    events.DblClick();
}

// Unlike the mouse events, the arguments are the caller's own variables, so a handler that sets
// keyCode to 0 changes what the caller sees afterwards.
void Control::keyDown(int16_t& keyCode, int16_t& shift)
{
    if (!events.KeyDown)
        return;
    Handling handling;
    events.KeyDown(keyCode, shift);
}

void Control::dragOver(Control& source, float x, float y, int16_t state)
{
    if (!events.DragOver)
        return;
    Handling handling;
    events.DragOver(source, x, y, state);
}

void Control::dragDrop(Control& source, float x, float y)
{
    if (!events.DragDrop)
        return;
    Handling handling;
    events.DragDrop(source, x, y);
}

} // namespace vb
