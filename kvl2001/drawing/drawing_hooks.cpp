#include "kvl2001/drawing/drawing_hooks.h"

#include <QCoreApplication>

namespace kvl {

namespace {

DrawingHooks standard()
{
    DrawingHooks h;
    h.DoEvents = [] { QCoreApplication::processEvents(); };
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
