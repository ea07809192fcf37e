#include "kvl2001/drawing/renderer_frame.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/contact_tracks.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/plain_tracks.h"
#include "kvl2001/drawing/route_elements.h"
#include "kvl2001/drawing/routes.h"
#include "kvl2001/drawing/turnouts.h"
#include "kvl2001/services/error_handler.h"
#include "kvl2001/services/program_end.h"
#include "kvl2001/texts/texts.h"
#include "platform/error_trap.h"
#include "platform/vb_convert.h"
#include "platform/vb_msgbox.h"

namespace kvl {

namespace {

void haken(const std::function<Figur_Schritt>& schritt, vb::PictureBox& target, int32_t& x, int32_t& y,
           int16_t& kind, int16_t& orientation, int16_t& state, int16_t& variant)
{
    if (schritt)
        schritt(target, x, y, kind, orientation, state, variant);
}

// The working colours of the kind, and the exchange for inverted turnouts.
void farben(int16_t kind, int16_t& state, int16_t variant)
{
    auto& g = G();
    auto& f = g.SymFarben;
    for (int i = 0; i <= 4; ++i)
        f(i) = g.Farb_Tab(kind + 1, i);
    f(0) = g.Farb_Tab(0, 0);
    if (state == 1)
        f(1) = f(2) = f(3) = f(0);
    if (kind == 8 && variant < 0 && state >= 2 && state <= 4) {
        f(3) = g.Farb_Tab(9, 4);
        f(4) = g.Farb_Tab(9, 3);
        f(2) = g.Farb_Tab(9, 2);
    } else if ((kind == 6 || kind == 7) && (state == 2 || state == 3) && variant < 0) {
        // Callers pass the negated state: the figure of the other position
        // is drawn in the colours of the state asked for.
        f(2) = g.Farb_Tab(kind + 1, 3);
        f(3) = g.Farb_Tab(kind + 1, 2);
        state = vb::add16(variant, 5);
    }
}

// The figure of the kind, or its hook.
void figur(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation, int16_t& state,
           int16_t& variant)
{
    const DrawingHooks& h = drawingHooks();
    switch (kind) {
    case 0:
    case 1:
    case 2: Gleis_Zeichnen(target, x, y, kind, orientation, state, variant); break;
    case 3:
    case 4: Kontaktgleis_Zeichnen(target, x, y, kind, orientation, state, variant); break;
    case 5: Magnetartikel_Zeichnen(target, x, y, kind, orientation, state, variant); break;
    case 6:
    case 7: Weiche_Zeichnen(target, x, y, kind, orientation, state, variant); break;
    case 8: {
        // An inverted three-way turnout shows its two branches exchanged;
        // the caller's state stays as it is.
        int16_t figurZustand = state;
        if (variant < 0 && state == 3)
            figurZustand = 4;
        else if (variant < 0 && state == 4)
            figurZustand = 3;
        haken(h.Dreiwegeweiche_Zeichnen, target, x, y, kind, orientation, figurZustand, variant);
        break;
    }
    case 9: haken(h.Kreuzungsweiche_Zeichnen, target, x, y, kind, orientation, state, variant); break;
    case 10:
    case 11:
    case 12:
    case 13: haken(h.Signal_Zeichnen, target, x, y, kind, orientation, state, variant); break;
    case 14: haken(h.Richtungspfeil_Zeichnen, target, x, y, kind, orientation, state, variant); break;
    case 19:
        variant = 0;
        [[fallthrough]];
    case 17:
    case 18: FSt_Symbol_Zeichnen(target, x, y, kind, orientation, state, variant); break;
    case 21:
    case 22: FSt_Element_Zeichnen(target, x, y, kind, orientation, state, variant); break;
    default: break;
    }
}

// The trap's answer: Retry draws the failing step again; everything else
// leaves the routine without putting the pen back. Abort on lack of memory
// ends the program.
int melden(const vb::VbError& fehler)
{
    const auto code = static_cast<int16_t>(fehler.number());
    int16_t antwort = 0;
    Fehler_Melden(code, 0, static_cast<int16_t>(vb::vbRetryCancel), Txt().Zeichnen_Symbol, antwort);
    if (antwort == vb::vbRetry)
        return vb::vbRetry;
    if (antwort == vb::vbAbort && (code == 420 || code == 480)) {
        if (const auto& datMen = drawingHooks().DatMen_Click)
            datMen(8);
        Programm_Beenden();
        return vb::vbAbort;
    }
    // Ignore leaves the routine too.
    return vb::vbCancel;
}

} // namespace

void Sym_Zeichnen(vb::PictureBox& target, int32_t& x, int32_t& y, int16_t& kind, int16_t& orientation,
                  int16_t& state, int16_t& variant)
{
    if (state < 0 || state > 6)
        return;
    // The counter has drawing routines of its own, and the sound symbol is
    // drawn by Sound_Zeichnen only.
    if (kind == 27 || kind == 25)
        return;

    uint32_t fillColor = 0;
    int16_t fillStyle = 0, drawWidth = 0, drawStyle = 0;
    const vb::Trap trap{[](const vb::VbError& e, int) { return melden(e); }};
    vb::runSteps(trap, {
        [&] {
            if (kind == 28) {
                Kreis_Zeichnen(target, x, y, state);
                vb::exitRoutine();
            }
        },
        [&] { farben(kind, state, variant); },
        [&] {
            fillColor = target.fillColor();
            fillStyle = target.fillStyle();
            drawWidth = target.drawWidth();
            drawStyle = target.drawStyle();
        },
        [&] {
            target.setDrawWidth(1);
            target.setDrawStyle(vb::vbSolid);
        },
        [&] { figur(target, x, y, kind, orientation, state, variant); },
        [&] {
            target.setFillColor(fillColor);
            target.setFillStyle(fillStyle);
            target.setDrawWidth(drawWidth);
            target.setDrawStyle(drawStyle);
        },
    });
}

} // namespace kvl
