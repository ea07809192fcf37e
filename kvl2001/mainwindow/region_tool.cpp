/*
 * Runs the region tool as a small state machine: each mouse press on picCut acts on the step held
 * in ED().Bereich_Schritt. Step 0 clears the corners and turns on dragging, step 1 fixes the
 * source frame and goes to 2, and steps 2 and 3 ask what to do with the region. The answer either
 * returns to step 1 or ends in the clean-up, which sets step 0. Frames are erased by drawing them
 * again in the pen's background colour, so their coordinates in ED() must stay unchanged until
 * then.
 */
#include "kvl2001/mainwindow/region_tool.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/frame_pen.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/diagram/region_dialog.h"
#include "kvl2001/diagram/region_operation.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/mainwindow/build_panel.h"
#include "kvl2001/mainwindow/main_window_hooks.h"
#include "kvl2001/services/help.h"
#include "kvl2001/texts/texts.h"

namespace kvl {

namespace {

// Blue is the high byte and red the low one, so 0xFFFF00 is cyan, not yellow.
constexpr uint32_t kBlau = 0xFF0000;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kCyan = 0xFFFF00;

void doEvents()
{
    if (mainWindowHooks().DoEvents)
        mainWindowHooks().DoEvents();
}

// The frames are boxes of the target's or the source's size.
void rahmen(Rahmenstift& s, float x, float y, float breite, float hoehe, uint32_t farbe)
{
    // The pen wants two opposite corners: x 100 with breite 40 gives a right edge of 140.
    s.box(x, y, x + breite, y + hoehe, farbe);
}

void zielBox(Rahmenstift& s, uint32_t farbe)
{
    const auto& e = ED();
    rahmen(s, e.Ziel_X, e.Ziel_Y, e.Rahmen_Breite, e.Rahmen_Hoehe, farbe);
}

void quellBox(Rahmenstift& s, uint32_t farbe)
{
    const auto& e = ED();
    rahmen(s, e.Rahmen_X, e.Rahmen_Y, e.Rahmen_Breite, e.Rahmen_Hoehe, farbe);
}

// ziel governs marker 0 alone, ecken the four corner markers 1 to 4.
void marken(bool ecken, bool ziel)
{
    FrmAbl& a = frmAbl();
    a.picZ_Ecke[0].setVisible(ziel);
    for (int n = 1; n <= 4; ++n)
        a.picZ_Ecke[n].setVisible(ecken);
}

// Leaves the step at 0, so a further press at that step just clears the corners again.
void beginnen()
{
    auto& e = ED();
    FrmKVL& f = frmKVL();
    f.sevKVLBez.setCaption(Txt().Bitte_zum_Quellbereich_im);
    for (int n = 1; n <= 4; ++n) {
        e.Rahmen[n] = {};
        frmAbl().picZ_Ecke[n].setTop(0);
        frmAbl().picZ_Ecke[n].setLeft(0);
    }
    f.picCut.setDragMode(vb::vbAutomatic);
}

void rahmenFest(Rahmenstift& s)
{
    auto& e = ED();
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    e.Bereich_Schritt = 2;
    marken(false, false);
    const vb::Control& ecke1 = a.picZ_Ecke[1];
    // The target marker starts exactly on the source's first corner, with that marker's size.
    a.picZ_Ecke[0].move(ecke1.left(), ecke1.top(), ecke1.width(), ecke1.height());
    a.picZ_Ecke[0].setVisible(true);
    const auto& r = e.Rahmen;
    s.box(r[1].X, r[1].Y, r[3].X, r[3].Y, kCyan);
    f.sevKVLBez.setCaption(Txt().Bitte_Quellbereich_zum);
    f.tbAufb.Buttons[9].setEnabled(false);
    f.picCut.setDragMode(vb::vbManual);
}

void aufraeumen(Rahmenstift& s)
{
    auto& e = ED();
    FrmKVL& f = frmKVL();
    zielBox(s, s.hintergrund());
    quellBox(s, s.hintergrund());
    marken(false, false);
    Aufbau_Modus(0);
    e.Bereich_Schritt = 0;
    f.sevKVLBez.setCaption(QString());
    f.picCut.setDragMode(vb::vbManual);
    // Read before the button click and put back after it, so that a grid that was on is drawn
    // again whatever the click does to the flag.
    const int16_t gitter = HF().Gitter_Ein;
    tbAufb_ButtonClick(1);
    if (gitter == -1) {
        KVLGitter();
        HF().Gitter_Ein = -1;
    }
}

void waehlen(Rahmenstift& s)
{
    auto& e = ED();
    const int16_t antwort = Bereich_Dialog();
    // The target is erased first, so that where the two frames overlap the source's lines are
    // drawn last and stay whole. The early return skips the clean-up, which would reset the step.
    if (antwort == 3) {
        // Back to sizing the source frame.
        zielBox(s, s.hintergrund());
        quellBox(s, kMagenta);
        doEvents();
        marken(true, false);
        e.Bereich_Schritt = 1;
        return;
    }
    if (antwort == 1)
        Bereich_Bearbeiten(QStringLiteral("K"));
    else if (antwort == 2)
        Bereich_Bearbeiten(QStringLiteral("V"));
    aufraeumen(s);
}

} // namespace

void picCut_MouseDown(int16_t&, int16_t&, float&, float&)
{
    auto& g = G();
    FrmKVL& f = frmKVL();
    FrmAbl& a = frmAbl();
    g.HilfeID = 50;
    HilfeID_Zuweisen(f.picTools[1], 1, 50);
    HilfeID_Zuweisen(a.picGlBild, 1, 50);
    f.sevKVLBez.setForeColor(kBlau);
    a.picGlBild.setEnabled(true);
    f.picCut.setTag(QStringLiteral("picCut"));
    {
        // The block ends the pen's life before doEvents lets other handlers run.
        Rahmenstift s;
        switch (ED().Bereich_Schritt) {
        case 0: beginnen(); break;
        case 1: rahmenFest(s); break;
        case 2:
        case 3: waehlen(s); break;
        default: break;
        }
    }
    doEvents();
}

// Erases the frame from corners 1 and 3, not from Rahmen_X and Rahmen_Y as the clean-up does; the
// corners keep their values until the next start at step 0.
void Bereich_Zuruecksetzen()
{
    auto& e = ED();
    e.Bereich_Schritt = 0;
    {
        Rahmenstift s;
        const auto& r = e.Rahmen;
        s.box(r[1].X, r[1].Y, r[3].X, r[3].Y, s.hintergrund());
    }
    for (int n = 0; n <= 4; ++n)
        frmAbl().picZ_Ecke[n].setVisible(false);
    frmKVL().picCut.setDragMode(vb::vbManual);
}

void Bereichswerkzeug_Verbinden()
{
    frmKVL().picCut.events.MouseDown = picCut_MouseDown;
    mainWindowHooks().Bereich_Zuruecksetzen = Bereich_Zuruecksetzen;
    frmDialog_Verbinden();
}

} // namespace kvl
