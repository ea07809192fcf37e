/*
 * Gives editor tests a complete diagram editor without a real window. The state under test is
 * global, so it is reset before and after each test, and start-up then fills the tables, connects
 * the drawing functions and hooks in a picture owned by the fixture. Tests put records into the
 * global tables with the helpers, have them drawn or call the handlers, and then compare the
 * records or count pixels that differ from the background. The helpers do not draw anything
 * themselves.
 */
#pragma once
// Ground of the editor tests: freshly initialised globals with German texts,
// the windows as designed in build mode, a scripted UI, and a diagram picture
// of 400 x 300 pixels on the diagram background. Small helpers put elements
// straight into the tables.

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/placing.h"
#include "kvl2001/drawing/redraw.h"
#include "kvl2001/drawing/signals/connect_signals.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/picture_box.h"
#include "platform/scripted_ui_port.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace kvl::editor_test {

class EditorTest : public ::testing::Test {
protected:
    static constexpr int Breite = 400;
    static constexpr int Hoehe = 300;

    // The order matters: the resets would undo whatever was set before them, and the picture takes
    // its background from Farb_Tab, which Initialize fills.
    void SetUp() override
    {
        zuruecksetzen();
        connectServices();
        StartEnvironment env;
        env.programFolder = QStringLiteral("C:\\KVL2001");
        setStartEnvironment(env);
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
        connectTurnoutAndArrowFigures();
        connectSignalRenderer();
        // Set after the resets, which cover the drawing hooks. Drawing then runs through without
        // handling pending events halfway.
        drawingHooks().DoEvents = [] {};
        // The grid ends 4 pixels inside the picture, at 396 x 296, which is also where a drop far
        // outside ends up.
        G().Raster_Breite = Breite - 4;
        G().Raster_Hoehe = Hoehe - 4;
        bild = std::make_unique<vb::PictureBox>(QStringLiteral("picGlBild"), Breite, Hoehe);
        bild->setBackColor(G().Farb_Tab(0, 0));
        // Clearing comes after setting the colour so that the blank picture matches what
        // hintergrund compares with.
        bild->cls();
        setDiagramPicture(bild.get());
        // Build mode: the build tool bar and the palette are shown.
        frmKVL().picTools[1].setVisible(true);
        frmKVL().picTools[2].setVisible(true);
        // Discards what set-up itself recorded, so that beep counts start at zero for the test.
        port.clearRecord();
    }

    // The global picture pointer is taken back before the fixture destroys the picture. The checks
    // make a test fail for scripted answers that were not used up as well as for failures the port
    // noted.
    void TearDown() override
    {
        setDiagramPicture(nullptr);
        zuruecksetzen();
        EXPECT_EQ(port.unmet(), QString());
        EXPECT_TRUE(port.failures().isEmpty()) << port.failures().join(u'\n').toStdString();
    }

    static void zuruecksetzen()
    {
        resetGlobals();
        resetForms();
        resetCoreHooks();
        resetDiensteHooks();
        resetDrawingHooks();
        resetTransferVars();
        resetPlatzierZustand();
        resetEditorDaten();
        resetEditorHooks();
        Texte_Zuruecksetzen();
    }

    // Raises the count to at least i, never lowers it, and returns the live record, so a test can
    // set further fields through the reference.
    Sym_Satz& symbol(int i, int16_t art, int32_t x, int32_t y, int16_t richtung = 3, int16_t laenge = 1)
    {
        Sym_Satz& s = G().Sym_Tab(i);
        s.Art = art;
        s.X = x;
        s.Y = y;
        s.Richtung = richtung;
        s.Laenge = laenge;
        G().Sym_Anzahl = std::max<int32_t>(G().Sym_Anzahl, i);
        return s;
    }
    // An accessory facing right, with the palette index of its kind unless
    // one is given.
    Mag_Satz& magnet(int n, int16_t art, int32_t x, int32_t y, int16_t typ = 0, int16_t grund = 2)
    {
        // Type 0 means derive it. The map gives the first symbol code of a kind and + 1 selects
        // orientation 3, facing right: kind 10 gives 56 + 1 = 57. A kind outside the map, other
        // than 27 and 28, needs an explicit type, as at() throws.
        if (typ == 0) {
            const std::map<int16_t, int16_t> ersteTaste{{5, 32},  {6, 40},   {7, 44},   {8, 48},   {9, 52},
                                                        {10, 56}, {11, 72},  {12, 100}, {13, 104}, {14, 120}};
            typ = art == 27 ? 153 : art == 28 ? 154 : static_cast<int16_t>(ersteTaste.at(art) + 1);
        }
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = art;
        m.X = x;
        m.Y = y;
        m.Typ = typ;
        m.Richtung = 3;
        m.Grundstellung = grund;
        return m;
    }
    Kont_Satz& kontakt(int n, int16_t art, int32_t x, int32_t y, int16_t laenge = 1)
    {
        Kont_Satz& k = G().Kont_Tab(n);
        k.Art = art;
        k.X = x;
        k.Y = y;
        k.Richtung = 3;
        k.Laenge = laenge;
        k.I_St = 2;
        k.Stat = 2;
        return k;
    }
    // Fills just the header. Elements and their number AnzEl are left to the test.
    FSt_Satz& route(int k, int32_t sx, int32_t sy, int32_t zx, int32_t zy)
    {
        FSt_Satz& r = G().FSt_Kopf(k);
        r.FStNr = static_cast<int16_t>(k);
        r.StartX = sx;
        r.StartY = sy;
        r.ZielX = zx;
        r.ZielY = zy;
        r.StartArt = 17;
        r.ZielArt = 17;
        return r;
    }

    QRgb pixel(int x, int y) const { return bild->image().pixel(x, y); }
    bool hintergrund(int x, int y) const { return bild->point(x, y) == static_cast<int32_t>(G().Farb_Tab(0, 0)); }
    // Pixels other than the background in the square of half-width r around (x, y).
    int gezeichnet(int x, int y, int r) const
    {
        // Half-width 3 covers 7 x 7 = 49 pixels, less at the picture's edge. Something drawn in
        // the background colour is not counted.
        int n = 0;
        for (int yy = y - r; yy <= y + r; ++yy)
            for (int xx = x - r; xx <= x + r; ++xx)
                if (xx >= 0 && yy >= 0 && xx < Breite && yy < Hoehe && !hintergrund(xx, yy))
                    ++n;
        return n;
    }

    // The port is declared before the scope that refers to it, so it is destroyed after it.
    vb::ScriptedUiPort port;
    vb::ScopedUi ui{port};
    std::unique_ptr<vb::PictureBox> bild;
};

} // namespace kvl::editor_test
