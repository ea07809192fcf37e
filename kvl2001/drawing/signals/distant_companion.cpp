#include "kvl2001/drawing/signals/distant_companion.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/renderer_frame.h"

namespace kvl {

void VS_Zeichnen(vb::PictureBox& target, int16_t n, int16_t state)
{
    const auto& tab = G().VS_Tab;
    if (!tab.contains(n) || tab(n).Art != 13)
        return;
    // Copies: the renderer's arguments are by reference, the record stays as it is.
    const VS_Satz& vs = tab(n);
    int32_t x = vs.X;
    int32_t y = vs.Y;
    int16_t art = 13;
    int16_t richtung = vs.Richtung;
    int16_t zustand = state;
    int16_t variante = 0;
    Sym_Zeichnen(target, x, y, art, richtung, zustand, variante);
}

} // namespace kvl
