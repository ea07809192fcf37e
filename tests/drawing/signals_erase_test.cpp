// Drawing and erasing signals: every kind, orientation and state, aspects
// over aspects, and the arguments that draw nothing.

#include "signals_support.h"

namespace kvl::signal_test {
namespace {

using SignalRenderer = SignalTest;

// Erasing has to cover the base figure together with whatever was painted on it. folge draws the
// listed states in order on a new picture, so state 0 always lies underneath the state under test.
TEST_F(SignalRenderer, EveryStateDrawnThenErasedLeavesBackground)
{
    for (int16_t kind : SignalArten)
        for (int16_t lage : Lagen)
            for (int16_t state = 0; state <= 6; ++state) {
                auto box = folge(kind, lage, {0, state});
                // States without a figure of their own leave the base figure standing, so the
                // picture must be filled for them as well. Only state 1 has already emptied it.
                if (state != 1) {
                    ASSERT_FALSE(gezeichnet(*box).empty());
                }
                zeichne(*box, kind, lage, 1);
                EXPECT_TRUE(gezeichnet(*box).empty()) << kind << " " << lage << " " << state;
            }
}

TEST_F(SignalRenderer, ErasingAfterAChainOfAspectsLeavesBackground)
{
    for (int16_t kind : SignalArten)
        for (int16_t lage : Lagen) {
            // The erase is the last entry of the chain. Showing 4 twice, with 2 and 3 between,
            // checks that no aspect leaves pixels outside the area the erase covers.
            auto box = folge(kind, lage, {0, 4, 2, 3, 4, 1});
            EXPECT_TRUE(gezeichnet(*box).empty()) << kind << " " << lage;
        }
}

// Every aspect replaces whatever aspect was shown before: the head repainted
// (kinds 10, 12), both lamp positions painted (11), all four lamp points set (13).
TEST_F(SignalRenderer, AspectReplacesEveryEarlierAspect)
{
    for (int16_t kind : SignalArten)
        for (int16_t lage : Lagen)
            for (int16_t vorher : Aspekte(kind))
                for (int16_t nachher : Aspekte(kind)) {
                    // For example {0, 3} against {0, 2, 3}. The pairs include an aspect followed
                    // by itself, so repainting must not change the picture either.
                    const auto direkt = folge(kind, lage, {0, nachher});
                    const auto ueber = folge(kind, lage, {0, vorher, nachher});
                    EXPECT_EQ(ueber->image(), direkt->image())
                        << kind << " " << lage << ": " << vorher << " then " << nachher;
                }
}

TEST_F(SignalRenderer, VariantHasNoEffect)
{
    for (int16_t kind : SignalArten)
        for (int16_t lage : Lagen)
            for (int16_t state = 0; state <= 4; ++state) {
                // Single states on an empty picture, without the base figure first, so a variant
                // that shifted or resized one figure could not hide behind another.
                const auto ohne = folge(kind, lage, {state});
                for (int16_t variant : {int16_t(-4), int16_t(-1), int16_t(1), int16_t(2), int16_t(32767)}) {
                    auto box = bild();
                    zeichne(*box, kind, lage, state, variant);
                    EXPECT_EQ(box->image(), ohne->image()) << kind << " " << lage << " " << state << " " << variant;
                }
            }
}

// Whatever is drawn, the renderer's first step sets the fill to the body
// colour, solid; the rest draws nothing for arguments without a figure.
TEST_F(SignalRenderer, ArgumentsWithoutFigureOnlySetTheFill)
{
    struct Fall {
        int16_t kind, lage, state;
    };
    std::vector<Fall> faelle;
    for (int16_t kind : SignalArten) {
        // Orientations outside the four used, among them negative and very large ones; state 0
        // would draw a figure if the orientation were accepted.
        for (int16_t lage : {1, 2, 4, 5, 7, 8, -3, 10, 12, 32767})
            faelle.push_back({kind, lage, 0});
        for (int16_t lage : Lagen) {
            faelle.push_back({kind, lage, 5});
            faelle.push_back({kind, lage, 6});
        }
    }
    // Kind 12 has no figure for state 4, although the other signal kinds do.
    for (int16_t lage : Lagen)
        faelle.push_back({12, lage, 4});
    for (int16_t kind : {0, 9, 14, 42, -10})
        faelle.push_back({kind, 0, 0});

    // A colour that differs from the fill preset on the picture, as solid differs from
    // transparent. The checks after the call can therefore only pass if the renderer itself set
    // both.
    G().SymFarben(1) = 0x123456;
    for (const Fall& f : faelle) {
        auto box = bild();
        const QImage vorher = box->image();
        box->setFillColor(0xABCDEF);
        box->setFillStyle(vb::vbFSTransparent);
        // Called directly, with slot 1 as set above, so the fill colour expected afterwards is
        // known exactly.
        Signal_Zeichnen(*box, AnkerX, AnkerY, f.kind, f.lage, f.state, 0);
        EXPECT_EQ(box->image(), vorher) << f.kind << " " << f.lage << " " << f.state;
        EXPECT_EQ(box->fillColor(), 0x123456u);
        EXPECT_EQ(box->fillStyle(), vb::vbFSSolid);
    }
}

TEST_F(SignalRenderer, StatesWithoutFigureLeaveTheSignalAsItWas)
{
    for (int16_t kind : SignalArten)
        for (int16_t lage : Lagen) {
            const auto basis = folge(kind, lage, {0, 3});
            for (int16_t state : {4, 5, 6}) {
                // For the other kinds state 4 is a real aspect and would change the picture.
                if (state == 4 && kind != 12)
                    continue;
                const auto danach = folge(kind, lage, {0, 3, state});
                EXPECT_EQ(danach->image(), basis->image()) << kind << " " << lage << " " << state;
            }
        }
}

// The renderer may leave the pen and fill changed; the symbol renderer puts
// them back. What it leaves tells which pen each figure ends with.
TEST_F(SignalRenderer, LeavesThePenItsFigureEndsWith)
{
    struct Fall {
        int16_t kind, state, breite;
        uint32_t fuellung;
    };
    // Width 2 means that the figure ended with a two-pixel pen. Kind 11 ends with the fill of the
    // lamp it shows, the other kinds with the black body colour. The rows {12, 4} and {13, 5} have
    // no figure: their width is the preset 1 and their fill comes from the renderer's first step.
    const Fall faelle[] = {
        // Base figures end with the one-pixel pen of their screen or disc.
        {10, 0, 1, Schwarz}, {10, 2, 2, Schwarz}, {10, 3, 2, Schwarz}, {10, 4, 2, Schwarz},
        {11, 0, 1, Schwarz}, {11, 2, 1, Gruen},   {11, 3, 1, Rot},     {11, 4, 1, Gelb},
        {12, 0, 1, Schwarz}, {12, 2, 2, Schwarz}, {12, 3, 2, Schwarz}, {12, 4, 1, Schwarz},
        {13, 0, 1, Schwarz}, {13, 2, 2, Schwarz}, {13, 4, 2, Schwarz}, {13, 5, 1, Schwarz},
    };
    for (const Fall& f : faelle)
        for (int16_t lage : Lagen) {
            auto& g = G();
            // Signal_Zeichnen takes its colours from these slots, so they must be loaded before
            // the call. Row kind + 1 supplies them (row 11 for kind 10); slot 0 is then replaced
            // by the entry at row 0, column 0.
            for (int i = 0; i <= 4; ++i)
                g.SymFarben(i) = g.Farb_Tab(f.kind + 1, i);
            g.SymFarben(0) = g.Farb_Tab(0, 0);
            auto box = bild();
            // A known starting width: an expected 2 can then only come from the figure.
            box->setDrawWidth(1);
            Signal_Zeichnen(*box, AnkerX, AnkerY, f.kind, lage, f.state, 0);
            EXPECT_EQ(box->drawWidth(), f.breite) << f.kind << " " << lage << " " << f.state;
            EXPECT_EQ(box->fillColor(), f.fuellung) << f.kind << " " << lage << " " << f.state;
        }
}

// Erasing takes slot 4 unchanged; the slow lamp lies on the head and goes with it.
TEST_F(SignalRenderer, SlowLampGoesWithTheErasedHeadAlthoughSlotFourIsKept)
{
    for (int16_t kind : {10, 11})
        for (int16_t lage : Lagen) {
            auto box = folge(kind, lage, {0, 4});
            // Makes sure that the lamp was visible, otherwise its disappearance would prove
            // nothing.
            ASSERT_FALSE(pixelVon(*box, Gelb).empty());
            zeichne(*box, kind, lage, 1);
            // Shows that the erase did not work by recolouring the lamp: slot 4 is still yellow,
            // so the lamp can only have vanished under the repainted head.
            EXPECT_EQ(G().SymFarben(4), Gelb);
            EXPECT_TRUE(gezeichnet(*box).empty()) << kind << " " << lage;
        }
}

TEST_F(SignalRenderer, SignalAtThePictureEdgeIsClipped)
{
    for (int16_t kind : SignalArten)
        for (int16_t lage : Lagen) {
            auto box = bild();
            // Base figure, slow aspect and erase on one picture, with the anchor on its left
            // border so that parts of the figures can fall outside.
            for (int16_t state : {0, 4, 1}) {
                auto& g = G();
                // The slots are shared state and the erase overwrites three of them, so they are
                // reloaded before each call.
                for (int i = 0; i <= 4; ++i)
                    g.SymFarben(i) = g.Farb_Tab(kind + 1, i);
                g.SymFarben(0) = g.Farb_Tab(0, 0);
                // Erasing is drawing with slots 1 to 3 set to the colour of slot 0. Slot 4 is left
                // alone, as in the test above.
                if (state == 1)
                    g.SymFarben(1) = g.SymFarben(2) = g.SymFarben(3) = g.SymFarben(0);
                // A figure may leave the pen at two pixels, which would widen the lines of the
                // next one.
                box->setDrawWidth(1);
                Signal_Zeichnen(*box, 0, 79, kind, lage, state, 0);
            }
            EXPECT_TRUE(gezeichnet(*box).empty()) << kind << " " << lage;
        }
}

} // namespace
} // namespace kvl::signal_test
