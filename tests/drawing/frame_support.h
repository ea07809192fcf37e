#pragma once
// Shared ground of the renderer, track, contact and turnout tests: freshly
// initialised globals with the factory colours and German texts, the drawing
// hooks and transfer variables reset, a scripted UI, a manual clock, and a
// picture on the diagram background with the symbol anchored in its middle.
// Pixel sets are relative to the anchor.

#include "pixels.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/diagram_picture.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/renderer_frame.h"
#include "kvl2001/drawing/transfer_vars.h"
#include "kvl2001/forms/forms.h"
#include "kvl2001/services/connect_services.h"
#include "kvl2001/services/service_hooks.h"
#include "kvl2001/texts/texts.h"
#include "platform/picture_box.h"
#include "platform/scripted_ui_port.h"
#include "platform/vb_clock.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kvl::frame_test {

using namespace drawing_test;

inline Pixelmenge rechteck(int x1, int y1, int x2, int y2)
{
    Pixelmenge set;
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            set.insert({x, y});
    return set;
}

// A one-pixel line that is horizontal, vertical or at 45 degrees, without
// its end point.
inline Pixelmenge linie(int x1, int y1, int x2, int y2)
{
    Pixelmenge set;
    const int sx = x2 > x1 ? 1 : x2 < x1 ? -1 : 0;
    const int sy = y2 > y1 ? 1 : y2 < y1 ? -1 : 0;
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i < n; ++i)
        set.insert({x1 + i * sx, y1 + i * sy});
    return set;
}

inline Pixelmenge vereint(Pixelmenge a, const Pixelmenge& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

inline bool enthaelt(const Pixelmenge& gross, const Pixelmenge& klein)
{
    return std::includes(gross.begin(), gross.end(), klein.begin(), klein.end());
}

class DrawingTest : public ::testing::Test {
protected:
    static constexpr int Breite = 140;
    static constexpr int Hoehe = 140;
    static constexpr int AX = 70;
    static constexpr int AY = 70;

    void SetUp() override
    {
        zuruecksetzen();
        connectServices();
        diensteHooks().Prozess_Beenden = [this] { ++programmEnden; };
        StartEnvironment env;
        env.programFolder = QStringLiteral("C:\\KVL2001");
        setStartEnvironment(env);
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
        port.clearRecord();
        bild = std::make_unique<vb::PictureBox>(QStringLiteral("picGlBild"), Breite, Hoehe);
        bild->setBackColor(G().Farb_Tab(0, 0));
        bild->cls();
        setDiagramPicture(bild.get());
    }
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
        Texte_Zuruecksetzen();
    }

    // Sym_Zeichnen at the anchor; the state and variant as written back.
    std::pair<int16_t, int16_t> zeichne(int16_t kind, int16_t orientation, int16_t state, int16_t variant = 0)
    {
        int32_t x = AX, y = AY;
        Sym_Zeichnen(*bild, x, y, kind, orientation, state, variant);
        return {state, variant};
    }

    Pixelmenge pixelVon(uint32_t colour) const
    {
        Pixelmenge set;
        for (int y = 0; y < Hoehe; ++y)
            for (int x = 0; x < Breite; ++x)
                if (bild->point(x, y) == static_cast<int32_t>(colour))
                    set.insert({x - AX, y - AY});
        return set;
    }
    // Every pixel that is not the diagram background.
    Pixelmenge gezeichnet() const
    {
        Pixelmenge set;
        for (int y = 0; y < Hoehe; ++y)
            for (int x = 0; x < Breite; ++x)
                if (bild->point(x, y) != static_cast<int32_t>(Silber))
                    set.insert({x - AX, y - AY});
        return set;
    }
    uint32_t farbe(int dx, int dy) const { return static_cast<uint32_t>(bild->point(AX + dx, AY + dy)); }
    void leeren() { bild->cls(); }

    vb::ScriptedUiPort port;
    vb::ScopedUi usePort{port};
    vb::ScopedManualClock uhr{QDateTime(QDate(2004, 12, 25), QTime(13, 5, 7))};
    std::unique_ptr<vb::PictureBox> bild;
    int programmEnden = 0;
};

} // namespace kvl::frame_test
