/*
 * Fills the signal hook with a forwarding lambda: the hook's reference arguments, except the
 * target, go on by value, so drawing leaves the caller's variables unchanged.
 */
#include "kvl2001/drawing/signals/connect_signals.h"

#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/signals/signal_renderer.h"

namespace kvl {

void connectSignalRenderer()
{
    drawingHooks().Signal_Zeichnen = [](vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind,
                                        int16_t& orientation, int16_t& state, int16_t& variant) {
        Signal_Zeichnen(target, x, y, kind, orientation, state, variant);
    };
}

} // namespace kvl
