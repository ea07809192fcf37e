/*
 * Carries out what a drop on the diagram picture means. In run view it moves one of two floating
 * panels; in build view the tag of the dropped control picks the tool: a palette symbol, the
 * region tool, the find tool, its move handle or a frame marker. The tools work through shared
 * globals: the find tool stores the element that the move handle later moves, and the region tool
 * places the frame that the markers then resize or aim at a target. Bereich_Schritt decides what a
 * marker drop does, and its value 2 has to be set outside these functions.
 */
#include "kvl2001/diagram/diagram_handlers.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/erase_move.h"
#include "kvl2001/diagram/frame_pen.h"
#include "kvl2001/diagram/hit_test.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/diagram/selection_frame.h"
#include "kvl2001/drawing/circle_sound.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/drawing/turntable_counter.h"
#include "kvl2001/forms/frm_abl.h"
#include "kvl2001/forms/frm_kvl.h"
#include "kvl2001/texts/texts.h"
#include "platform/ui_port.h"

#include <cmath>

namespace kvl {

namespace {

// Colours hold blue in the high byte and red in the low one, so 0xFFFF00 is cyan and 0x0000FF is
// red.
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kCyan = 0xFFFF00;
constexpr uint32_t kRot = 0x0000FF;

void doEvents()
{
    if (drawingHooks().DoEvents)
        drawingHooks().DoEvents();
}

// The region tool's snap: a remainder of exactly 4 pixels goes down.
float rasterBereich(float v) { return std::floor(v / 8.0f + 0.49f) * 8.0f; }

void zeichnen()
{
    // The preview is drawn from these globals alone, so the caller must set place, kind,
    // direction, state and variant before calling.
    auto& g = G();
    auto& z = ZG();
    Sym_Zeichnen(diagramPicture(), g.Sym_X, g.Sym_Y, g.Aufbau_Art, g.Sym_Richtung, z.Sym_Zustand, z.Sym_Variante);
    ED().Sym_Platziert = -1;
}

void sonderzeichen()
{
    auto& g = G();
    auto& e = ED();
    FrmKVL& f = frmKVL();
    Aufbau_Modus(1);
    // Both results are cleared first. If no dialog is connected, or it closes without setting
    // SonderZ_OK, the value is still 0 and the cancel branch runs.
    e.SonderZ_SymNr = 0;
    e.SonderZ_OK = 0;
    if (editorHooks().SonderZ_Dialog)
        editorHooks().SonderZ_Dialog();
    if (e.SonderZ_OK == -1) {
        e.Sym_Platziert = -1;
        Aufbau_Modus(2);
        f.sevKVLBez.setCaption(Txt().gewaehlt + Txt().Sonderzeichen);
    } else {
        // On cancel, Sym_Platziert goes back to 0 so that no preview counts as waiting for the
        // draw-OK button.
        Sym_Radieren(g.Aufbau_Art);
        e.Sym_Platziert = 0;
        Aufbau_Modus(0);
        f.sevKVLBez.setCaption(Txt().Gleiches_oder_neues_Symbol);
    }
}

void paletteSymbol(float X, float Y)
{
    auto& g = G();
    auto& z = ZG();
    const int16_t art = g.Aufbau_Art;
    if (art < 0 || art > 30)
        return;
    // Raster_Fang writes the grid point into Sym_X and Sym_Y, which the drawing calls below read.
    // State, variant and lengths are reset with it, so nothing carries over from the symbol placed
    // before.
    Raster_Fang(X, Y, g.Sym_X, g.Sym_Y);
    z.Sym_PosX = g.Sym_X;
    z.Sym_PosY = g.Sym_Y;
    z.Sym_Zustand = 0;
    g.Sym_Laenge = 1;
    z.FSt_Laenge = 1;
    z.Kont_Laenge = 1;
    z.Sym_Variante = 0;
    vb::PictureBox& pic = diagramPicture();
    switch (art) {
    case 0:
    case 1:
        // The length doubles as the drawing variant: kind 0 gets 1 for both, kind 1 gets 2.
        // Erasing relies on the same link and takes the variant from the stored length.
        g.Sym_Laenge = z.Sym_Variante = art == 0 ? 1 : 2;
        Aufbau_Modus(1);
        zeichnen();
        break;
    case 3:
    case 4:
        z.Kont_Laenge = 1;
        ED().Kont_Laenge_Alt = 1;
        z.Sym_Variante = 1;
        Aufbau_Modus(1);
        zeichnen();
        break;
    case 17:
    case 18:
    case 19:
        z.FSt_Laenge = z.Sym_Variante = 2;
        Aufbau_Modus(1);
        zeichnen();
        break;
    case 21:
    case 22:
        z.FSt_Laenge = z.Sym_Variante = 1;
        Aufbau_Modus(1);
        zeichnen();
        break;
    case 25:
        z.Akt_WavNr = 0;
        Aufbau_Modus(1);
        Sound_Zeichnen(pic, g.Sym_X, g.Sym_Y);
        break;
    case 26:
        Aufbau_Modus(1);
        DDS_Zeichnen();
        break;
    case 27:
        Aufbau_Modus(1);
        Zae_Rahmen(pic, g.Sym_X, g.Sym_Y, 0);
        break;
    case 28: {
        Aufbau_Modus(1);
        int16_t zustand = 0;
        Kreis_Zeichnen(pic, g.Sym_X, g.Sym_Y, zustand);
        break;
    }
    case 30:
        sonderzeichen();
        break;
    default:
        z.Sym_Variante = 0;
        zeichnen();
        Aufbau_Modus(1);
        break;
    }
}

void bereichswerkzeug(float X, float Y)
{
    auto& e = ED();
    FrmKVL& f = frmKVL();
    // A drop at (100, 50) snaps to (96, 48), because 12.5 + 0.49 and 6.25 + 0.49 round down to 12
    // and 6. The first frame then reaches to (144, 80).
    float x = rasterBereich(X);
    float y = rasterBereich(Y);
    {
        // The inner block ends the pen's life early, so the picture has its own line width and
        // fill style back before the drag mode changes.
        Rahmenstift stift;
        Aufbau_Modus(3);
        // A frame is placed only at step 0. At a later step the drop leaves the existing frame,
        // its markers and the step as they are.
        if (e.Bereich_Schritt == 0) {
            float breite = 48, hoehe = 32;
            Rahmen_setzen(x, y, breite, hoehe);
            stift.box(x, y, x + 48, y + 32, kMagenta);
            e.Rahmen_X = x;
            e.Rahmen_Y = y;
            e.Rahmen_Breite = 48;
            e.Rahmen_Hoehe = 32;
            for (int n = 1; n <= 4; ++n)
                frmAbl().picZ_Ecke[n].setVisible(true);
            f.tbAufb.Buttons[9].setEnabled(true);
            e.Bereich_Schritt = 1;
            f.sevKVLBez.setCaption(Txt().Groesse_Quellbereich_ueber);
        }
    }
    f.picCut.setDragMode(vb::vbManual);
}

void suchwerkzeug(float X, float Y)
{
    auto& e = ED();
    FrmKVL& f = frmKVL();
    int16_t gefunden = 0;
    // The found place is passed as Y before X. Together with Such_Nr and Such_Art it stays behind
    // as the input of the move handle and of GrErase.
    GrSuch(X, Y, gefunden, e.Such_Y, e.Such_X, PZ().Such_Nr, PZ().Such_Art);
    vb::Control& griff = frmAbl().picGrMove;
    if (gefunden == 0) {
        f.sevKVLBez.setCaption(QString());
        griff.setVisible(false);
        Aufbau_Modus(0);
        return;
    }
    // The handle is centred on the element: for one found at (100, 60) it covers 92 to 108 across
    // and 52 to 68 down.
    griff.move(e.Such_X - 8, e.Such_Y - 8, 16, 16);
    griff.setVisible(true);
    // The tag keeps the caption without the hint added on the next line. The erase message is
    // built from this tag, so the order of the two lines matters.
    f.sevKVLBez.setTag(f.sevKVLBez.caption());
    f.sevKVLBez.setCaption(f.sevKVLBez.caption() + Txt().verschieben_loeschen);
    Aufbau_Modus(2);
}

void verschiebegriff(float X, float Y)
{
    auto& g = G();
    auto& e = ED();
    auto& p = PZ();
    FrmKVL& f = frmKVL();
    // A symbol of kinds 17 to 19 may be the start or end of a route, which refers to it by its
    // coordinates. Moving it would leave the route pointing at an empty place, so the move is
    // refused before anything changes.
    if (p.Such_Art >= 17 && p.Such_Art <= 19 && p.Such_Nr != 0) {
        for (int k = 1; k <= g.MaxFst && k <= g.FSt_Kopf.ubound(); ++k) {
            const FSt_Satz& r = g.FSt_Kopf(k);
            if ((r.StartX == e.Such_X && r.StartY == e.Such_Y) || (r.ZielX == e.Such_X && r.ZielY == e.Such_Y)) {
                f.sevKVLBez.setForeColor(kRot);
                f.sevKVLBez.setCaption(Txt().Verschieben_von_Fahrstrassen + QStringLiteral(" ") + Txt().nicht_moeglich
                                       + QStringLiteral("!"));
                vb::Beep();
                frmAbl().picGlBild.setEnabled(true);
                frmAbl().picGrMove.setVisible(false);
                Aufbau_Modus(0);
                return;
            }
        }
    }
    // Y again goes before X. Only this path marks the data as changed; the refusal above returns
    // earlier.
    Sym_Setzen(X, Y, e.Such_Y, e.Such_X, p.Such_Nr, p.Such_Art);
    f.sevKVLBez.setCaption(Txt().Gleiches_oder_neues_Symbol);
    f.sevKVLBez.setTag(QString());
    g.Daten_Geaendert = -1;
    frmAbl().picGlBild.setEnabled(true);
    Aufbau_Modus(0);
}

void eckmarke(vb::Control& marke, float X, float Y)
{
    auto& e = ED();
    auto& r = e.Rahmen;
    FrmAbl& a = frmAbl();
    float x = rasterBereich(X);
    float y = rasterBereich(Y);
    Rahmenstift stift;
    // Points 1 and 3 of the frame are opposite corners, point 2 gives the right edge and point 4
    // the bottom edge. Point 0 is the target.
    if (e.Bereich_Schritt == 0 || e.Bereich_Schritt == 1) {
        frmKVL().sevKVLBez.setCaption(Txt().Naechsten_Step_mit_Radier_oder);
        // The old outline is painted over in the background colour while its corners are still
        // known; after Rahmen_ziehen the same points describe the new frame.
        stift.box(r[1].X, r[1].Y, r[3].X, r[3].Y, stift.hintergrund());
        Rahmen_ziehen(marke, x, y);
        Rahmen_Marken_setzen();
        stift.box(r[1].X, r[1].Y, r[3].X, r[3].Y, kMagenta);
        doEvents();
    } else if (e.Bereich_Schritt == 2) {
        e.Bereich_Schritt = 3;
        // Only marker 0, dropped away from the frame's first corner, sets a target. The source
        // size is taken from the corners at this moment: with corner 1 at (96, 48), corner 2 at X
        // 144 and corner 4 at Y 80 it is 48 by 32.
        if (Ecke_Index(marke) == 0 && (x != r[1].X || y != r[1].Y)) {
            e.Ziel_X = x;
            e.Ziel_Y = y;
            r[0] = {x, y};
            e.Rahmen_X = r[1].X;
            e.Rahmen_Y = r[1].Y;
            e.Rahmen_Breite = r[2].X - r[1].X;
            e.Rahmen_Hoehe = r[4].Y - r[1].Y;
        }
        stift.box(e.Rahmen_X, e.Rahmen_Y, e.Rahmen_X + e.Rahmen_Breite, e.Rahmen_Y + e.Rahmen_Hoehe, kMagenta);
        stift.box(x, y, x + e.Rahmen_Breite, y + e.Rahmen_Hoehe, kCyan);
        doEvents();
        a.picZ_Ecke[0].setLeft(static_cast<int>(x) - 2);
        a.picZ_Ecke[0].setTop(static_cast<int>(y) - 2);
        frmKVL().sevKVLBez.setCaption(Txt().Verschieben_Kopieren_nun_ueber);
    } else if (e.Bereich_Schritt == 3) {
        // Each further drop first wipes the cyan box at the old target, so Ziel_X and Ziel_Y may
        // be overwritten only after that. A drop on the source corner itself is ignored.
        if (x != r[1].X || y != r[1].Y) {
            stift.box(e.Ziel_X, e.Ziel_Y, e.Ziel_X + e.Rahmen_Breite, e.Ziel_Y + e.Rahmen_Hoehe,
                      stift.hintergrund());
            doEvents();
            e.Ziel_X = x;
            e.Ziel_Y = y;
            a.picZ_Ecke[0].setLeft(static_cast<int>(x) - 2);
            a.picZ_Ecke[0].setTop(static_cast<int>(y) - 2);
            stift.box(x, y, x + e.Rahmen_Breite, y + e.Rahmen_Hoehe, kCyan);
            doEvents();
        }
    }
}

// The floating panels of run mode keep the point where they were grabbed.
void tafel(vb::Control& Source, float X, float Y)
{
    FrmAbl& a = frmAbl();
    if (Source.name() == QLatin1String("picSonderf")) {
        // The panel's tag holds the grab offset in twips. With a tag of 150 and 15 twips per
        // pixel, a drop at X 200 puts the left edge at 190.
        const int left = static_cast<int>(X - a.picSonderf.tag().toFloat() / a.twipsPerPixelX);
        a.picSonderf.setTop(static_cast<int>(Y));
        a.picSonderf.setLeft(left);
        ED().Sonderf_Top = a.picSonderf.top();
        ED().Sonderf_Left = a.picSonderf.left();
    } else if (Source.name() == QLatin1String("picFplMsg")) {
        a.picFplMsg.setTop(static_cast<int>(Y));
        // For this panel the grab offset lies in the tag of its title label, not in its own.
        a.picFplMsg.setLeft(static_cast<int>(X - a.lblTitel.tag().toFloat() / a.twipsPerPixelX));
    } else {
        return;
    }
    Source.Drag(vb::vbEndDrag);
}

} // namespace

void picGlBild_DragDrop(vb::Control& Source, float& X, float& Y)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    if (!Aufbau_Ansicht()) {
        tafel(Source, X, Y);
        return;
    }
    const QString tag = Source.tag();
    // The region tool and its markers work on the frame, not on a symbol
    // kind: they are taken also before any kind was chosen.
    const bool bereich = tag == QLatin1String("picCut") || tag == QLatin1String("picZ_Ecke");
    // Nothing is placed while picTools[1] is hidden. An Aufbau_Art of -1 means no kind is chosen,
    // which stops the symbol tools only.
    if (!f.picTools[1].visible() || (g.Aufbau_Art == -1 && !bereich))
        return;
    PZ().Aufbau_Code = g.SymCode(g.Palette_Index).left(3);
    if (tag == QLatin1String("Bef"))
        paletteSymbol(X, Y);
    else if (tag == QLatin1String("picCut"))
        bereichswerkzeug(X, Y);
    else if (tag == QLatin1String("picSuch"))
        suchwerkzeug(X, Y);
    else if (tag == QLatin1String("picGrMove"))
        verschiebegriff(X, Y);
    else if (tag == QLatin1String("picZ_Ecke"))
        eckmarke(Source, X, Y);
}

} // namespace kvl
