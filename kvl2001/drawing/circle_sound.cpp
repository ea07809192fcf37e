/*
 * Sets fill, pen and colours on the given picture box and then draws one circle, so each symbol is
 * a single filled disc.
 */
#include "kvl2001/drawing/circle_sound.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/drawing_hooks.h"

namespace kvl {

namespace {
// Colours are held as 0xBBGGRR with blue in the top byte, so 0xFFFF00 is cyan and 0x00FFFF yellow.
constexpr uint32_t Schwarz = 0x000000;
constexpr uint32_t Cyan = 0xFFFF00;
constexpr uint32_t Gruen = 0x00FF00;
constexpr uint32_t Rot = 0x0000FF;
constexpr uint32_t Gelb = 0x00FFFF;
} // namespace

void Sound_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y)
{
    target.setFillStyle(vb::vbFSSolid);
    target.setFillColor(Cyan);
    target.setDrawWidth(1);
    target.setForeColor(Schwarz);
    target.circle(x, y, 8, Schwarz);
}

void Kreis_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& state)
{
    auto& g = G();
    uint32_t fuellung = Schwarz;
    switch (state) {
    case 1: fuellung = g.Farb_Tab(0, 0); break;
    case 2: fuellung = Gruen; break;
    case 3: fuellung = Rot; break;
    case 4: fuellung = Gelb; break;
    default: break;
    }
    target.setFillColor(fuellung);
    target.setForeColor(state == 1 ? g.Farb_Tab(0, 0) : Schwarz);
    target.setFillStyle(vb::vbFSSolid);
    target.setDrawWidth(1);
    target.circle(x, y, 7, state == 1 ? g.Farb_Tab(0, 0) : Schwarz);
    // An empty std::function throws when called, so the hook is tested first; the disc is already
    // drawn by then.
    if (const auto& ereignisse = drawingHooks().DoEvents)
        ereignisse();
}

} // namespace kvl
