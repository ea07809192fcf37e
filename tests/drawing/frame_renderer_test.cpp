/*
 * Checks what Sym_Zeichnen does around the figures: leaving early, copying a row of Farb_Tab into
 * SymFarben, setting and restoring the pen, exchanging inverted turnouts and trapping errors. The
 * tests go through zeichne, which draws at the fixed anchor and returns state and variant as
 * written back; one test calls Sym_Zeichnen directly to choose its own anchor. Drawing hooks take
 * the place of figures where a test must see what a figure receives while it is drawn. Answers to
 * error boxes have to be queued at the port before the drawing call, since the box appears inside
 * it.
 */
#include "frame_support.h"

#include "platform/vb_error.h"
#include "platform/vb_msgbox.h"

namespace kvl::frame_test {
namespace {

// Adds two probes to the shared fixture, each a pair of set and check: a pen with unusual settings
// and marked colour slots. Set them right before zeichne, so that a difference afterwards can only
// come from that call.
class SymRenderer : public DrawingTest {
protected:
    // A pen that the renderer has to put back.
    void fremderStift()
    {
        bild->setFillColor(0x123456);
        bild->setFillStyle(vb::vbFSSolid);
        bild->setDrawWidth(3);
        bild->setDrawStyle(vb::vbDot);
    }
    void erwarteFremderStift()
    {
        EXPECT_EQ(bild->fillColor(), 0x123456u);
        EXPECT_EQ(bild->fillStyle(), vb::vbFSSolid);
        EXPECT_EQ(bild->drawWidth(), 3);
        EXPECT_EQ(bild->drawStyle(), vb::vbDot);
    }
    void markiereSymFarben()
    {
        // Every slot gets its own value, slot 3 for instance 0xABCDE3, so two exchanged slots are
        // noticed as well as an overwritten one.
        for (int i = 0; i <= 4; ++i)
            G().SymFarben(i) = 0xABCDE0u + i;
    }
    bool symFarbenUnberuehrt() const
    {
        for (int i = 0; i <= 4; ++i)
            if (G().SymFarben(i) != 0xABCDE0u + i)
                return false;
        return true;
    }
};

TEST_F(SymRenderer, ReturnsAtOnceForStatesOutsideRangeAndTheCounter)
{
    struct Fall {
        int16_t kind, state;
    };
    // States 7 and -1 lie just outside the range 0 to 6. Kinds 25 and 27 leave even with states
    // that other kinds draw, so for them the kind alone decides.
    for (Fall f : {Fall{0, 7}, Fall{0, -1}, Fall{6, 100}, Fall{27, 0}, Fall{27, 2}, Fall{25, 0}, Fall{25, 1}}) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " state " << f.state);
        fremderStift();
        markiereSymFarben();
        zeichne(f.kind, 0, f.state);
        EXPECT_TRUE(symFarbenUnberuehrt());
        erwarteFremderStift();
        EXPECT_TRUE(gezeichnet().empty());
    }
}

TEST_F(SymRenderer, HandsTheCircleAccessoryOnWithoutColoursOrPen)
{
    fremderStift();
    markiereSymFarben();
    zeichne(28, 0, 3);
    EXPECT_TRUE(symFarbenUnberuehrt());
    // The circle's own settings stay: the frame neither saved nor restored.
    EXPECT_EQ(bild->fillColor(), Rot);
    EXPECT_EQ(bild->fillStyle(), vb::vbFSSolid);
    EXPECT_EQ(bild->drawWidth(), 1);
    // The dotted style is still the one from fremderStift. A figure drawn through the frame gets a
    // solid pen, so this shows that the frame did not prepare one here.
    EXPECT_EQ(bild->drawStyle(), vb::vbDot);
    EXPECT_EQ(farbe(0, 0), Rot);
}

TEST_F(SymRenderer, FillsColoursAndRestoresPenWhenNothingIsDrawn)
{
    struct Fall {
        int16_t kind, orientation;
    };
    // None of these pairs has a figure, but the colours are filled before that is found out, and
    // the pen still has to come back.
    for (Fall f : {Fall{0, 1}, Fall{0, 12}, Fall{15, 0}, Fall{16, 3}, Fall{20, 6}, Fall{-1, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " orientation " << f.orientation);
        fremderStift();
        markiereSymFarben();
        zeichne(f.kind, f.orientation, 0);
        EXPECT_FALSE(symFarbenUnberuehrt());
        EXPECT_EQ(G().SymFarben(0), Silber);
        // The row in Farb_Tab is kind + 1. Kind 0 reads row 1, and kind -1 reads row 0, the row
        // that also holds the background, so it passes without an error.
        EXPECT_EQ(G().SymFarben(1), G().Farb_Tab(f.kind + 1, 1));
        erwarteFremderStift();
        EXPECT_TRUE(gezeichnet().empty());
    }
}

TEST_F(SymRenderer, RestoresPenAfterFiguresThatChangeIt)
{
    // The diagonal contact track leaves pen width 2; the turnout sets 1.
    for (int16_t kind : {4, 6, 0}) {
        SCOPED_TRACE(kind);
        // Width 3 is neither the 2 nor the 1 that these figures set, so only a real restore brings
        // it back.
        fremderStift();
        zeichne(kind, 3, 0, 1);
        erwarteFremderStift();
    }
}

TEST_F(SymRenderer, GivesTheFigureTheBackgroundInSlotsOneToThreeWhenErasing)
{
    auto& g = G();
    // Differs from the back colour the picture got in SetUp, so finding it in the slots proves
    // that they are filled from the matrix during the call.
    g.Farb_Tab(0, 0) = 0x010203;
    std::vector<uint32_t> gesehen;
    drawingHooks().Kreuzungsweiche_Zeichnen = [&](vb::PictureBox& t, int32_t&, int32_t&, int16_t&, int16_t&,
                                                  int16_t& state, int16_t&) {
        // The slots are copied while the figure is being drawn. If the hook were not called,
        // gesehen would stay empty and the comparison at the end would fail.
        gesehen.assign({g.SymFarben(0), g.SymFarben(1), g.SymFarben(2), g.SymFarben(3), g.SymFarben(4)});
        EXPECT_EQ(state, 1);
        EXPECT_EQ(t.drawWidth(), 1);
        EXPECT_EQ(t.drawStyle(), vb::vbSolid);
    };
    zeichne(9, 0, 1);
    // State 1 puts the background into slots 1 to 3 beside slot 0, while slot 4 keeps its own
    // colour from row 10, which belongs to kind 9.
    const std::vector<uint32_t> erwartet{0x010203, 0x010203, 0x010203, 0x010203, g.Farb_Tab(10, 4)};
    EXPECT_EQ(gesehen, erwartet);
}

TEST_F(SymRenderer, HandsSignalsAndLaterKindsToTheirHooks)
{
    struct Aufruf {
        int16_t kind, orientation, state, variant;
        int32_t x, y;
    };
    std::vector<Aufruf> aufrufe;
    // One recorder serves all four hooks, so aufrufe lists the calls in the order of the kinds.
    // The hook passes x and y first, whereas Aufruf keeps them last.
    auto merke = [&](vb::PictureBox&, int32_t& x, int32_t& y, int16_t& k, int16_t& o, int16_t& s, int16_t& v) {
        aufrufe.push_back({k, o, s, v, x, y});
    };
    auto& h = drawingHooks();
    h.Signal_Zeichnen = merke;
    h.Dreiwegeweiche_Zeichnen = merke;
    h.Kreuzungsweiche_Zeichnen = merke;
    h.Richtungspfeil_Zeichnen = merke;
    for (int16_t kind : {8, 9, 10, 11, 12, 13, 14})
        zeichne(kind, 6, 5, 7);
    // ASSERT rather than EXPECT, because the loop below uses the position in aufrufe as an index
    // into the seven expected kinds.
    ASSERT_EQ(aufrufe.size(), 7u);
    for (size_t i = 0; i < aufrufe.size(); ++i) {
        EXPECT_EQ(aufrufe[i].kind, std::vector<int16_t>({8, 9, 10, 11, 12, 13, 14})[i]);
        EXPECT_EQ(aufrufe[i].orientation, 6);
        EXPECT_EQ(aufrufe[i].state, 5);
        EXPECT_EQ(aufrufe[i].variant, 7);
        EXPECT_EQ(aufrufe[i].x, AX);
        EXPECT_EQ(aufrufe[i].y, AY);
    }
}

TEST_F(SymRenderer, UnconnectedLaterKindsDrawNothing)
{
    for (int16_t kind : {8, 9, 10, 11, 12, 13, 14})
        for (int16_t state : {0, 2, 3})
            zeichne(kind, 0, state);
    // Nothing clears the picture between the 21 calls, so one check at the end covers them all.
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(SymRenderer, ExchangesStateAndColoursOfInvertedLeftAndRightTurnouts)
{
    auto& g = G();
    struct Fall {
        int16_t kind, state, variant;
        // The state that Sym_Zeichnen writes back to the caller. In the rows with an exchange it
        // equals 5 + variant: -2 gives 3, -3 gives 2 and -1 gives 4. The variant itself comes back
        // unchanged.
        int16_t stateAfter;
        uint32_t slot2, slot3;
    };
    const Fall faelle[] = {
        {6, 2, -2, 3, g.Farb_Tab(7, 3), g.Farb_Tab(7, 2)},
        {6, 3, -3, 2, g.Farb_Tab(7, 3), g.Farb_Tab(7, 2)},
        {7, 2, -2, 3, g.Farb_Tab(8, 3), g.Farb_Tab(8, 2)},
        {6, 2, -1, 4, g.Farb_Tab(7, 3), g.Farb_Tab(7, 2)}, // no figure for 4
        {6, 4, -4, 4, g.Farb_Tab(7, 2), g.Farb_Tab(7, 3)}, // no exchange
        {6, 2, 0, 2, g.Farb_Tab(7, 2), g.Farb_Tab(7, 3)},
        {5, 2, -2, 2, g.Farb_Tab(6, 2), g.Farb_Tab(6, 3)}, // only turnouts
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " state " << f.state << " variant " << f.variant);
        const auto [state, variant] = zeichne(f.kind, 0, f.state, f.variant);
        EXPECT_EQ(state, f.stateAfter);
        EXPECT_EQ(variant, f.variant);
        // The slots keep their contents after the call, so the exchange can be read here without a
        // hook.
        EXPECT_EQ(g.SymFarben(2), f.slot2);
        EXPECT_EQ(g.SymFarben(3), f.slot3);
    }
}

TEST_F(SymRenderer, DrawsInvertedLeftTurnoutWithTheOtherFigureInTheAskedColours)
{
    // Branch pixel away from the straight, straight pixel away from the branch.
    const Pixel zweig{-9, -1}, gerade{0, -6};
    // State 2 asked, variant -2: the figure of state 3 with the set branch in
    // the straight-set colour, the straight in the wrong-position colour.
    G().Farb_Tab(7, 5) = Magenta;
    auto [state, variant] = zeichne(6, 0, 2, -2);
    EXPECT_EQ(state, 3);
    // The figure of state 3 paints its branch from slot 3, and the exchange has put Farb_Tab(7, 2)
    // there. The user therefore sees the colour of the state asked for.
    EXPECT_EQ(farbe(zweig.first, zweig.second), G().Farb_Tab(7, 2));
    EXPECT_EQ(farbe(gerade.first, gerade.second), Magenta);
    // State 3 asked, variant -3: the figure of state 2 in the branch colour.
    leeren();
    // std::tie assigns to the two names already bound above; a second structured binding could not
    // declare them again in this scope.
    std::tie(state, variant) = zeichne(6, 0, 3, -3);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(farbe(gerade.first, gerade.second), G().Farb_Tab(7, 3));
    EXPECT_EQ(farbe(zweig.first, zweig.second), Magenta);
    // Variant -1 makes state 4: nothing drawn.
    leeren();
    std::tie(state, variant) = zeichne(6, 0, 2, -1);
    EXPECT_EQ(state, 4);
    EXPECT_TRUE(gezeichnet().empty());
}

TEST_F(SymRenderer, ExchangesFiguresThreeAndFourOfAnInvertedThreeWayTurnout)
{
    auto& g = G();
    g.Farb_Tab(9, 2) = 0x000002;
    g.Farb_Tab(9, 3) = 0x000003;
    g.Farb_Tab(9, 4) = 0x000004;
    int16_t figur = -1;
    uint32_t slot2 = 0, slot3 = 0, slot4 = 0;
    drawingHooks().Dreiwegeweiche_Zeichnen = [&](vb::PictureBox&, int32_t&, int32_t&, int16_t&, int16_t&,
                                                 int16_t& state, int16_t&) {
        figur = state;
        slot2 = g.SymFarben(2);
        slot3 = g.SymFarben(3);
        slot4 = g.SymFarben(4);
    };
    struct Fall {
        int16_t state, variant, figur;
        uint32_t farbeDerFigur;
    };
    // Only states 3 and 4 with a negative variant are exchanged. State 3 with variant -3 reaches
    // the hook as figure 4, and slot 4 then holds the colour of column 3. State 2, or the positive
    // variant 3, passes through as it is.
    for (Fall f : {Fall{3, -3, 4, 0x000003}, Fall{4, -4, 3, 0x000004}, Fall{2, -2, 2, 0x000002},
                   Fall{3, 3, 3, 0x000003}, Fall{0, -1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "state " << f.state << " variant " << f.variant);
        const auto [state, variant] = zeichne(8, 0, f.state, f.variant);
        // Unlike the left and right turnouts, the caller gets the state back as it was asked; only
        // the hook sees the exchanged figure.
        EXPECT_EQ(state, f.state);
        EXPECT_EQ(figur, f.figur);
        // The list starts at slot 2, so figure 4 is entry 2. Figure 0 has no entry and would give
        // a negative index.
        if (f.figur >= 2) {
            EXPECT_EQ((std::vector<uint32_t>{slot2, slot3, slot4})[f.figur - 2], f.farbeDerFigur);
        }
    }
}

TEST_F(SymRenderer, SetsTheVariantOfKindNineteenToZero)
{
    for (int16_t orientation : {0, 1, 9}) {
        const auto [state, variant] = zeichne(19, orientation, 2, 5);
        EXPECT_EQ(variant, 0);
        EXPECT_EQ(state, 2);
    }
}

TEST_F(SymRenderer, ReportsKindsBeyondTheColourMatrixAndLeaves)
{
    // With row kind + 1, kind -2 asks for row -1 and kind 23 for row 24, both outside the matrix.
    // Kinds 25, 27 and 28 are not listed because they leave the frame before colours are read.
    for (int16_t kind : {23, 24, 26, 29, 42, -2}) {
        SCOPED_TRACE(kind);
        // Clears the boxes of the previous kind, so that the count below is for this one alone.
        port.clearRecord();
        port.answerMsgBox(vb::vbCancel);
        zeichne(kind, 0, 0);
        ASSERT_EQ(port.asked().size(), 1u);
        EXPECT_EQ(port.last().prompt, QStringLiteral("Index außerhalb des gültigen Bereichs (9)\r\nZeichnen Symbol"));
        EXPECT_EQ(port.last().style & vb::msgBoxButtonMask, vb::vbRetryCancel);
    }
    EXPECT_TRUE(gezeichnet().empty());
    EXPECT_EQ(programmEnden, 0);
}

TEST_F(SymRenderer, ReportsAnAnchorWhosePointsLeaveTheLongRange)
{
    // Four below the largest 32-bit value. The track in orientation 3 reaches 8 pixels to the
    // right of its anchor, which passes the limit and raises error 6.
    int32_t x = 2147483647 - 4, y = AY;
    int16_t kind = 0, o = 3, state = 0, variant = 0;
    G().Sym_Laenge = 1;
    port.answerMsgBox(vb::vbCancel);
    Sym_Zeichnen(*bild, x, y, kind, o, state, variant);
    EXPECT_EQ(port.last().prompt, QStringLiteral("Überlauf (6)\r\nZeichnen Symbol"));
}

TEST_F(SymRenderer, TrapRetriesTheFailingStepOrLeavesWithoutRestoringThePen)
{
    int versuche = 0;
    int fehlerBis = 0;
    drawingHooks().Richtungspfeil_Zeichnen = [&](vb::PictureBox& t, int32_t&, int32_t&, int16_t&, int16_t&,
                                                 int16_t&, int16_t&) {
        // Changes the pen before the failure, so the width left on the picture tells whether the
        // restore was reached.
        t.setDrawWidth(5);
        if (++versuche <= fehlerBis)
            vb::raise(6);
    };
    struct Fall {
        const char* was;
        std::vector<int> antworten;
        int versuche;
        // Width after the call: 3 if the pen was restored, 5 if the frame left through the trap.
        // The retry row also shows that the pen is not saved again on the second attempt, because
        // that would save 5 and put 5 back.
        int16_t breiteDanach;
    };
    const Fall faelle[] = {
        {"retry, then it works", {vb::vbRetry}, 2, 3},
        {"cancel", {vb::vbCancel}, 1, 5},
        {"ignore leaves too", {vb::vbIgnore}, 1, 5},
        {"abort on overflow leaves", {vb::vbAbort}, 1, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The hook counts across calls, so without this reset the later cases would not fail at
        // all.
        versuche = 0;
        fehlerBis = 1;
        for (int a : f.antworten)
            port.answerMsgBox(a);
        bild->setDrawWidth(3);
        zeichne(14, 0, 2);
        EXPECT_EQ(versuche, f.versuche);
        EXPECT_EQ(bild->drawWidth(), f.breiteDanach);
        EXPECT_EQ(port.last().prompt, QStringLiteral("Überlauf (6)\r\nZeichnen Symbol"));
    }
    EXPECT_EQ(programmEnden, 0);
}

TEST_F(SymRenderer, AbortOnLackOfMemoryEndsTheProgramAfterTheFileMenu)
{
    std::vector<int16_t> menue;
    drawingHooks().DatMen_Click = [&](int16_t index) { menue.push_back(index); };
    int16_t code = 480;
    drawingHooks().Richtungspfeil_Zeichnen = [&](vb::PictureBox&, int32_t&, int32_t&, int16_t&, int16_t&,
                                                 int16_t&, int16_t&) { vb::raise(code); };
    port.answerMsgBox(vb::vbAbort);
    zeichne(14, 0, 2);
    EXPECT_EQ(menue, std::vector<int16_t>{8});
    // The hook from SetUp only counts instead of ending the process, which is why the test can go
    // on. After Cancel below the count is still 1, so no second ending was asked for.
    EXPECT_EQ(programmEnden, 1);
    EXPECT_TRUE(port.last().prompt.startsWith(QStringLiteral("26008 Arbeitsspeicher zu klein")));

    // Cancel on the same error only leaves.
    port.answerMsgBox(vb::vbCancel);
    zeichne(14, 0, 2);
    EXPECT_EQ(programmEnden, 1);
}

} // namespace
} // namespace kvl::frame_test
