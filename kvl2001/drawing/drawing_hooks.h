#pragma once
// Calls from the track-diagram drawing into subsystems built on top of it or
// beside it (the signal drawing, the figures of the later symbol kinds, the
// run-time engine, the main window). Each hook does nothing until its owner
// connects it, except DoEvents, which lets pending window events run.

#include "platform/picture_box.h"

#include <cstdint>
#include <functional>

namespace kvl {

// A figure step of the symbol renderer: the renderer's seven arguments.
using Figur_Schritt = void(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind,
                           int16_t& orientation, int16_t& state, int16_t& variant);

struct DrawingHooks {
    // The signal renderer, for kinds 10 to 13.
    std::function<Figur_Schritt> Signal_Zeichnen;
    // The figures of the three-way turnout (kind 8), the double-slip turnout
    // (kind 9) and the direction arrow (kind 14).
    std::function<Figur_Schritt> Dreiwegeweiche_Zeichnen;
    std::function<Figur_Schritt> Kreuzungsweiche_Zeichnen;
    std::function<Figur_Schritt> Richtungspfeil_Zeichnen;

    // The engine: runs the deferred activities of a contact to their end.
    // The flag goes in as the mode (0) and comes back -1 when the contact's
    // check contact deferred them once more (the mark is then kept).
    std::function<void(int16_t contact, int16_t& flag)> Kont_Aktivitaeten_Verz;

    // The main window's file-menu handler frmKVL.DatMen.Click(index).
    std::function<void(int16_t index)> DatMen_Click;

    // Lets pending window events run once. By default Qt's event loop does
    // it; tests replace it to observe the call.
    std::function<void()> DoEvents;
};

DrawingHooks& drawingHooks();
// Back to the defaults (tests start from them).
void resetDrawingHooks();

} // namespace kvl
