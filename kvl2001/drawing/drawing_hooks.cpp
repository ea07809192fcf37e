/*
 * Keeps one hook table, built on first use; a reset assigns into that same object, so references
 * to it stay valid.
 */
#include "kvl2001/drawing/drawing_hooks.h"
#include "platform/input_waits.h"

#include <QCoreApplication>

namespace kvl {

namespace {

DrawingHooks standard()
{
    DrawingHooks h;
    h.DoEvents = [] { vb::letEventsRun(); };
    return h;
}

} // namespace

DrawingHooks& drawingHooks()
{
    static DrawingHooks hooks = standard();
    return hooks;
}

void resetDrawingHooks() { drawingHooks() = standard(); }

} // namespace kvl
