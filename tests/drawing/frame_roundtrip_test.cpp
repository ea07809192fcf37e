#include "frame_support.h"

#include "kvl2001/drawing/circle_sound.h"

namespace kvl::frame_test {
namespace {

// Every kind the renderer draws itself, in every orientation and state:
// drawn in state 0, then in the state, then erased with state 1, the picture
// is pure background again.
class SymRoundTrip : public DrawingTest {};

struct Art {
    int16_t kind;
    std::vector<int16_t> states;   // states after state 0
    int16_t variant;
    int16_t laenge;                 // Sym_Laenge for the plain tracks
};

TEST_F(SymRoundTrip, DrawStateEraseLeavesPureBackground)
{
    const Art arten[] = {
        {0, {5, 6}, 0, 3},     {1, {5, 6}, 0, 4},       {2, {2, 5}, 0, 1},  {3, {2, 3, 4, 5, 6}, 2, 1},
        {4, {2, 3, 4, 5, 6}, 2, 1}, {3, {3}, 1, 1},     {4, {4}, 3, 1},     {5, {2, 3}, 0, 1},
        {6, {2, 3}, 0, 1},     {7, {2, 3}, 0, 1},       {6, {2, 3}, -2, 1}, {7, {3, 2}, -3, 1},
        {28, {2, 3, 4}, 0, 1},
    };
    for (const Art& a : arten) {
        for (int16_t orientation : {0, 3, 6, 9}) {
            for (int16_t state : a.states) {
                SCOPED_TRACE(testing::Message() << "kind " << a.kind << " orientation " << orientation << " state "
                                                << state << " variant " << a.variant);
                leeren();
                G().Sym_Laenge = a.laenge;
                zeichne(a.kind, orientation, 0, a.variant);
                const Pixelmenge grundbild = gezeichnet();
                EXPECT_FALSE(grundbild.empty());
                zeichne(a.kind, orientation, state, a.variant);
                zeichne(a.kind, orientation, 1, a.variant);
                EXPECT_TRUE(gezeichnet().empty()) << gezeichnet().size() << " pixels left";
            }
        }
    }
}

TEST_F(SymRoundTrip, RunStatesStayInsideTheBuildFigure)
{
    // What a run state draws lies on the state-0 figure, so it never widens
    // the symbol: only the colours change.
    const Art arten[] = {{3, {2, 3, 4}, 3, 1}, {4, {2, 3, 4}, 3, 1}, {5, {2, 3}, 0, 1},
                         {6, {2, 3}, 0, 1},    {7, {2, 3}, 0, 1},    {28, {2, 3, 4}, 0, 1}};
    for (const Art& a : arten) {
        for (int16_t orientation : {0, 3, 6, 9}) {
            leeren();
            zeichne(a.kind, orientation, 0, a.variant);
            const Pixelmenge figur = gezeichnet();
            for (int16_t state : a.states) {
                SCOPED_TRACE(testing::Message() << "kind " << a.kind << " orientation " << orientation << " state "
                                                << state);
                const auto vorher = bild->image();
                zeichne(a.kind, orientation, state, a.variant);
                EXPECT_NE(vorher, bild->image());
                EXPECT_EQ(gezeichnet(), figur);
            }
        }
    }
}

TEST_F(SymRoundTrip, RunStatesReplaceEachOtherCompletely)
{
    // A run state drawn over another leaves the same picture as drawn over
    // the build figure alone.
    const Art arten[] = {{3, {2, 3, 4}, 2, 1}, {4, {2, 3, 4}, 2, 1}, {5, {2, 3}, 0, 1},
                         {6, {2, 3}, 0, 1},    {7, {2, 3}, 0, 1},    {6, {2, 3}, -2, 1}};
    for (const Art& a : arten)
        for (int16_t orientation : {0, 3, 6, 9})
            for (int16_t vorher : a.states)
                for (int16_t danach : a.states) {
                    SCOPED_TRACE(testing::Message() << "kind " << a.kind << " orientation " << orientation << " "
                                                    << vorher << " then " << danach);
                    leeren();
                    zeichne(a.kind, orientation, 0, a.variant);
                    zeichne(a.kind, orientation, danach, a.variant);
                    const QImage direkt = bild->image();
                    leeren();
                    zeichne(a.kind, orientation, 0, a.variant);
                    zeichne(a.kind, orientation, vorher, a.variant);
                    zeichne(a.kind, orientation, danach, a.variant);
                    EXPECT_EQ(bild->image(), direkt);
                }
}

// A few exact pixels of each kind in the factory colours.
TEST_F(SymRoundTrip, ShowsFactoryColoursAtKnownPixels)
{
    struct Fall {
        int16_t kind, orientation, state, variant;
        int dx, dy;
        uint32_t colour;
    };
    const Fall faelle[] = {
        // Straight track, length 1: columns -2..1, rows -8..0 up.
        {0, 0, 0, 0, 1, 0, Schwarz}, {0, 0, 0, 0, -2, -8, Schwarz}, {0, 0, 0, 0, 0, -9, Silber},
        {0, 0, 0, 0, 2, 0, Silber}, {0, 6, 0, 0, -2, 8, Schwarz}, {0, 6, 0, 0, 0, -1, Silber},
        {0, 3, 0, 0, 8, -2, Schwarz}, {0, 9, 0, 0, -8, 1, Schwarz}, {0, 9, 0, 0, 1, 0, Silber},
        // Diagonal track, two half cells, up right.
        {1, 3, 0, 0, -2, -1, Schwarz}, {1, 3, 0, 0, 1, 1, Schwarz}, {1, 3, 0, 0, 2, 1, Silber},
        // Crossing: bar and stroke.
        {2, 0, 0, 0, 0, 8, Schwarz}, {2, 0, 0, 0, 9, 6, Schwarz}, {2, 0, 0, 0, -8, -8, Schwarz},
        // Straight contact track: bar, mark, stripe in free, occupied, blocked.
        {3, 0, 0, 1, -2, -16, Schwarz}, {3, 0, 0, 1, 3, -12, Schwarz}, {3, 0, 0, 1, 2, -3, Silber},
        {3, 0, 2, 1, 0, -2, Gelb}, {3, 0, 3, 1, -1, -14, Rot}, {3, 0, 4, 1, 0, -10, Dunkelrot},
        {3, 3, 2, 1, 2, -1, Gelb}, {3, 6, 3, 1, -1, 2, Rot}, {3, 9, 4, 1, -2, 0, Dunkelrot},
        // Diagonal contact track: the mark line with pen width 2.
        {4, 0, 0, 1, -8, -4, Schwarz}, {4, 0, 0, 1, -12, -8, Schwarz}, {4, 0, 3, 1, -4, -6, Rot},
        // General accessory: body and lamp field on, off.
        {5, 0, 0, 0, -4, 6, Schwarz}, {5, 0, 0, 0, 1, 8, Schwarz}, {5, 0, 0, 0, 2, 8, Silber},
        {5, 0, 2, 0, 0, 0, Cyan}, {5, 3, 3, 0, 5, -2, Magenta}, {5, 3, 3, 0, 6, -2, Schwarz},
        {5, 3, 3, 0, 0, -3, Schwarz}, {5, 3, 3, 0, 0, -5, Silber},
        // Left turnout: straight set (green) with the branch wrong (black), then branch set (red).
        {6, 0, 2, 0, 0, -6, Gruen}, {6, 0, 2, 0, -9, -1, Schwarz}, {6, 0, 3, 0, 0, -6, Schwarz},
        {6, 0, 3, 0, -9, -1, Rot},
        // The left turnout's straight reaches one pixel past the toe, the right one's ends there.
        {6, 0, 2, 0, -2, 9, Gruen}, {7, 0, 2, 0, -2, 9, Schwarz}, {6, 6, 2, 0, 1, -9, Gruen},
        {7, 6, 2, 0, 1, -9, Schwarz}, {6, 3, 2, 0, -9, 1, Gruen}, {7, 3, 2, 0, -9, 1, Schwarz},
        {7, 0, 3, 0, 9, -1, Rot}, {7, 3, 2, 0, 6, 0, Gruen},
        // Circle accessory: ring black, disc by state.
        {28, 0, 2, 0, 0, 0, Gruen}, {28, 0, 2, 0, 7, 0, Schwarz}, {28, 0, 4, 0, 0, 3, Gelb},
        {28, 0, 0, 0, 0, 0, Schwarz}, {28, 0, 0, 0, 8, 0, Silber},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << f.kind << " orientation " << f.orientation << " state "
                                        << f.state << " at " << f.dx << "," << f.dy);
        leeren();
        G().Sym_Laenge = f.kind == 1 ? 2 : 1;
        if (f.state >= 2)
            zeichne(f.kind, f.orientation, 0, f.variant);
        zeichne(f.kind, f.orientation, f.state, f.variant);
        EXPECT_EQ(farbe(f.dx, f.dy), f.colour);
    }
}

TEST_F(SymRoundTrip, SoundSymbolIsACyanDiscWithABlackRingAndSetsItsPen)
{
    bild->setFillStyle(vb::vbFSTransparent);
    bild->setFillColor(Rot);
    bild->setForeColor(Rot);
    bild->setDrawWidth(4);
    int32_t x = AX, y = AY;
    Sound_Zeichnen(*bild, x, y);
    EXPECT_EQ(farbe(0, 0), Cyan);
    EXPECT_EQ(farbe(8, 0), Schwarz);
    EXPECT_EQ(farbe(0, -8), Schwarz);
    EXPECT_EQ(farbe(9, 0), Silber);
    EXPECT_EQ(bild->fillStyle(), vb::vbFSSolid);
    EXPECT_EQ(bild->fillColor(), Cyan);
    EXPECT_EQ(bild->foreColor(), Schwarz);
    EXPECT_EQ(bild->drawWidth(), 1);
    // The colour matrix plays no part.
    const QImage vorher = bild->image();
    G().Farb_Tab(0, 0) = Rot;
    Sound_Zeichnen(*bild, x, y);
    EXPECT_EQ(bild->image(), vorher);
}

TEST_F(SymRoundTrip, CircleAccessoryFillsBlackForStatesWithoutColourAndLetsEventsRun)
{
    int ereignisse = 0;
    drawingHooks().DoEvents = [&] { ++ereignisse; };
    for (int16_t state : {5, 6, 7, -2, 0}) {
        SCOPED_TRACE(state);
        int32_t x = AX, y = AY;
        int16_t s = state;
        Kreis_Zeichnen(*bild, x, y, s);
        EXPECT_EQ(farbe(0, 0), Schwarz);
        EXPECT_EQ(bild->foreColor(), Schwarz);
    }
    EXPECT_EQ(ereignisse, 5);
    // Erasing paints only background and leaves it as the fore colour.
    int32_t x = AX, y = AY;
    int16_t eins = 1;
    Kreis_Zeichnen(*bild, x, y, eins);
    EXPECT_TRUE(gezeichnet().empty());
    EXPECT_EQ(bild->foreColor(), Silber);
}

} // namespace
} // namespace kvl::frame_test
