#pragma once
// Shared ground of the signal tests: freshly initialised globals with the
// factory colours, a picture on the diagram background, the symbol
// renderer's set-up around a signal call, and pixel sets relative to the
// anchor.

#include "pixels.h"

#include "kvl2001/core/core_hooks.h"
#include "kvl2001/core/environment.h"
#include "kvl2001/core/globals.h"
#include "kvl2001/core/initialize.h"
#include "kvl2001/drawing/drawing_hooks.h"
#include "kvl2001/drawing/signals/signal_renderer.h"
#include "kvl2001/texts/texts.h"
#include "platform/picture_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace kvl::signal_test {

using namespace drawing_test;

constexpr int AnkerX = 40;
constexpr int AnkerY = 40;

inline const std::vector<int16_t> SignalArten{10, 11, 12, 13};
inline const std::vector<int16_t> Lagen{0, 3, 6, 9};

// The states a kind shows an aspect for.
inline std::vector<int16_t> Aspekte(int16_t kind)
{
    return kind == 12 ? std::vector<int16_t>{2, 3} : std::vector<int16_t>{2, 3, 4};
}

class SignalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        resetCoreHooks();
        resetDrawingHooks();
        Texte_Zuruecksetzen();
        vorherigeUmgebung_ = startEnvironment();
        StartEnvironment env;
        env.programFolder = QStringLiteral("C:\\KVL2001");
        setStartEnvironment(env);
        int16_t modus = 0;
        Initialize(modus);
        Texte_Deutsch();
    }
    void TearDown() override
    {
        resetDrawingHooks();
        resetCoreHooks();
        Texte_Zuruecksetzen();
        resetGlobals();
        setStartEnvironment(vorherigeUmgebung_);
    }

    StartEnvironment vorherigeUmgebung_;

    // An 80 x 80 picture on the diagram background.
    static std::unique_ptr<vb::PictureBox> bild()
    {
        auto box = std::make_unique<vb::PictureBox>(QStringLiteral("picGlBild"), 80, 80);
        box->setBackColor(G().Farb_Tab(0, 0));
        box->cls();
        return box;
    }

    // The symbol renderer's part around a signal: the colour set of the kind
    // (background in slot 0; slots 1 to 3 background too when erasing), the
    // pen saved, set to width 1 and solid, and put back afterwards.
    static void zeichne(vb::PictureBox& box, int16_t kind, int16_t orientation, int16_t state,
                        int16_t variant = 0)
    {
        auto& g = G();
        for (int i = 0; i <= 4; ++i)
            g.SymFarben(i) = g.Farb_Tab(kind + 1, i);
        g.SymFarben(0) = g.Farb_Tab(0, 0);
        if (state == 1)
            for (int i = 1; i <= 3; ++i)
                g.SymFarben(i) = g.SymFarben(0);
        const uint32_t fill = box.fillColor();
        const int16_t fillStyle = box.fillStyle();
        const int16_t width = box.drawWidth();
        const int16_t style = box.drawStyle();
        box.setDrawWidth(1);
        box.setDrawStyle(vb::vbSolid);
        Signal_Zeichnen(box, AnkerX, AnkerY, kind, orientation, state, variant);
        box.setFillColor(fill);
        box.setFillStyle(fillStyle);
        box.setDrawWidth(width);
        box.setDrawStyle(style);
    }

    // Draws the states one after the other on a fresh picture.
    static std::unique_ptr<vb::PictureBox> folge(int16_t kind, int16_t orientation,
                                                 const std::vector<int16_t>& states)
    {
        auto box = bild();
        for (int16_t s : states)
            zeichne(*box, kind, orientation, s);
        return box;
    }

    static Pixelmenge pixelVon(const vb::PictureBox& box, uint32_t colour)
    {
        Pixelmenge set;
        for (int y = 0; y < box.scaleHeight(); ++y)
            for (int x = 0; x < box.scaleWidth(); ++x)
                if (box.point(x, y) == static_cast<int32_t>(colour))
                    set.insert({x - AnkerX, y - AnkerY});
        return set;
    }

    static Pixelmenge gezeichnet(const vb::PictureBox& box)
    {
        Pixelmenge set;
        for (int y = 0; y < box.scaleHeight(); ++y)
            for (int x = 0; x < box.scaleWidth(); ++x)
                if (box.point(x, y) != static_cast<int32_t>(Silber))
                    set.insert({x - AnkerX, y - AnkerY});
        return set;
    }

    static Pixelmenge rechteck(int x0, int x1, int y0, int y1)
    {
        Pixelmenge set;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                set.insert({x, y});
        return set;
    }
};

inline Pixelmenge vereint(Pixelmenge a, const Pixelmenge& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

} // namespace kvl::signal_test
