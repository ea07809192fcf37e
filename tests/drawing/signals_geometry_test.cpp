// Shapes the figures are stated to have: edge lines, the mirror pairs of the
// straight home signal and the turned figures of the diagonal home signal.

#include "signals_support.h"

#include "kvl2001/drawing/signals/signal_figures.h"

#include <algorithm>
#include <functional>
#include <map>

namespace kvl::signal_test {
namespace {

using SignalGeometry = SignalTest;

Pixelmenge abbilden(const Pixelmenge& menge, const std::function<Pixel(Pixel)>& f)
{
    Pixelmenge set;
    for (const Pixel& p : menge)
        set.insert(f(p));
    return set;
}

Pixelmenge auswahl(const Pixelmenge& menge, const std::function<bool(Pixel)>& behalten)
{
    Pixelmenge set;
    for (const Pixel& p : menge)
        if (behalten(p))
            set.insert(p);
    return set;
}

// The edge lines are one pixel shorter than the screen at both sides and lie
// one pixel beyond it (straight home signal: at its far end; track-block
// signal: along its far side).
TEST_F(SignalGeometry, EdgeLinesCoverMinusFourToThreeAcrossTheAxis)
{
    struct Fall {
        int16_t kind, lage;
        bool quer; // the edge line runs along x (a row) or along y (a column)
        int lageDerLinie;
    };
    const Fall faelle[] = {
        {10, 0, true, -15}, {10, 3, false, 15}, {10, 6, true, 15}, {10, 9, false, -15},
        {12, 0, true, -5},  {12, 3, false, 5},  {12, 6, true, 5},  {12, 9, false, -5},
    };
    for (const Fall& f : faelle) {
        const auto box = folge(f.kind, f.lage, {0});
        const Pixelmenge linie = auswahl(gezeichnet(*box), [&](Pixel p) {
            return (f.quer ? p.second : p.first) == f.lageDerLinie;
        });
        const Pixelmenge erwartet =
            f.quer ? rechteck(-4, 3, f.lageDerLinie, f.lageDerLinie) : rechteck(f.lageDerLinie, f.lageDerLinie, -4, 3);
        EXPECT_EQ(linie, erwartet) << f.kind << " " << f.lage;
    }
}

// Orientations 0 and 6 of the straight home signal mirror each other about
// the horizontal line through the anchor, 3 and 9 about the vertical line.
TEST_F(SignalGeometry, StraightHomeSignalBaseFiguresAreMirrorPairsInTheirTables)
{
    const signal::Figur* grund = signal::signalFigur(10, 0);
    ASSERT_NE(grund, nullptr);
    for (const signal::Zeile& z : grund->zeilen) {
        const auto& [o0, o3, o6, o9] = z.lage;
        if (z.op == signal::Op::PenWidth)
            continue;
        EXPECT_EQ((std::array{o6.x1, o6.y1, o6.x2, o6.y2}), (std::array<int8_t, 4>{o0.x1, int8_t(-o0.y1), o0.x2, int8_t(-o0.y2)}));
        EXPECT_EQ((std::array{o9.x1, o9.y1, o9.x2, o9.y2}), (std::array<int8_t, 4>{int8_t(-o3.x1), o3.y1, int8_t(-o3.x2), o3.y2}));
    }
}

// In pixels the pairs agree wherever the one-pixel pen draws: the screen and
// both edge lines. (The two-pixel mast and foot follow the pen's footprint,
// which lies on one side of the point whatever the orientation.)
TEST_F(SignalGeometry, StraightHomeSignalHeadsAreMirrorImagesInPixels)
{
    const auto o0 = gezeichnet(*folge(10, 0, {0}));
    const auto o6 = gezeichnet(*folge(10, 6, {0}));
    const auto o3 = gezeichnet(*folge(10, 3, {0}));
    const auto o9 = gezeichnet(*folge(10, 9, {0}));
    EXPECT_EQ(abbilden(auswahl(o0, [](Pixel p) { return p.second <= -2; }), [](Pixel p) { return Pixel{p.first, -p.second}; }),
              auswahl(o6, [](Pixel p) { return p.second >= 2; }));
    EXPECT_EQ(abbilden(auswahl(o3, [](Pixel p) { return p.first >= 2; }), [](Pixel p) { return Pixel{-p.first, p.second}; }),
              auswahl(o9, [](Pixel p) { return p.first <= -2; }));
    // The near edge lines, one pixel from the anchor, less the two-pixel mast.
    const auto nah = [](const Pixelmenge& m, bool zeile, int wo) {
        return auswahl(m, [=](Pixel p) { return (zeile ? p.second : p.first) == wo && (zeile ? p.first : p.second) > 0; });
    };
    EXPECT_EQ(abbilden(nah(o0, true, -1), [](Pixel p) { return Pixel{p.first, 1}; }), nah(o6, true, 1));
    EXPECT_EQ(abbilden(nah(o3, false, 1), [](Pixel p) { return Pixel{-1, p.second}; }), nah(o9, false, -1));
}

// The diagonal home signal: orientation 3 is orientation 0 turned a quarter
// turn clockwise and moved by (-3, -3), 6 a half turn moved by (3, -3), 9
// three quarters without a move; except that some mast lines begin one pixel
// step further towards the foot (lines 11 and 13 in 3 and 6, line 13 in 9).
TEST_F(SignalGeometry, DiagonalHomeSignalOrientationsAreTurnedFigures)
{
    struct Drehung {
        int16_t lage;
        std::function<Pixel(Pixel)> f;
        Pixelmenge mastanfaenge;
    };
    const Drehung drehungen[] = {
        {3, [](Pixel p) { return Pixel{-p.second - 3, p.first - 3}; }, {{-12, 7}, {-11, 8}}},
        {6, [](Pixel p) { return Pixel{-p.first + 3, -p.second - 3}; }, {{-7, -12}, {-8, -11}}},
        {9, [](Pixel p) { return Pixel{p.second, -p.first}; }, {{8, -11}}},
    };
    const auto grund0 = gezeichnet(*folge(11, 0, {0}));
    for (const Drehung& d : drehungen) {
        const Pixelmenge gedreht = abbilden(grund0, d.f);
        EXPECT_EQ(gezeichnet(*folge(11, d.lage, {0})), vereint(gedreht, d.mastanfaenge)) << d.lage;
        for (int16_t state : {2, 3, 4})
            for (uint32_t farbe : {Schwarz, Gruen, Rot, Gelb}) {
                const auto aspekt0 = pixelVon(*folge(11, 0, {state}), farbe);
                EXPECT_EQ(pixelVon(*folge(11, d.lage, {state}), farbe), abbilden(aspekt0, d.f))
                    << d.lage << " " << state << " " << std::hex << farbe;
            }
    }
}

// The whole base figure of the straight home, track-block and distant
// signals, as rectangles of pixels: a line of the two-pixel pen covers its
// points and the pixels left of and above them, both ends included; a
// one-pixel line leaves its end point out; a box covers both corners.
TEST_F(SignalGeometry, BaseFiguresCoverExactlyTheirParts)
{
    struct Rechteck {
        int x0, x1, y0, y1;
    };
    struct Fall {
        int16_t kind, lage;
        std::vector<Rechteck> teile;
    };
    const Fall faelle[] = {
        // straight home signal: mast, foot, far edge, near edge, screen
        {10, 0, {{-1, 0, -1, 8}, {-5, 3, 7, 8}, {-4, 3, -15, -15}, {-4, 3, -1, -1}, {-5, 4, -14, -2}}},
        {10, 3, {{-9, 0, -1, 0}, {-9, -8, -4, 3}, {15, 15, -4, 3}, {1, 1, -4, 3}, {2, 14, -5, 4}}},
        {10, 6, {{-1, 0, -9, 0}, {-5, 3, -9, -8}, {-4, 3, 15, 15}, {-4, 3, 1, 1}, {-5, 4, 2, 14}}},
        {10, 9, {{-1, 8, -1, 0}, {7, 8, -4, 3}, {-15, -15, -4, 3}, {-1, -1, -4, 3}, {-14, -2, -5, 4}}},
        // track-block signal: mast stub, foot, edge line, screen
        {12, 0, {{-1, 0, 3, 8}, {-4, 3, 7, 8}, {-4, 3, -5, -5}, {-5, 4, -4, 3}}},
        {12, 3, {{-9, -4, -1, 0}, {-9, -8, -4, 3}, {5, 5, -4, 3}, {-3, 4, -5, 4}}},
        {12, 6, {{-1, 0, -9, -4}, {-4, 3, -9, -8}, {-4, 3, 5, 5}, {-5, 4, -3, 4}}},
        {12, 9, {{3, 8, -1, 0}, {7, 8, -4, 3}, {-5, -5, -4, 3}, {-4, 3, -5, 4}}},
        // distant signal: mast, foot, then the disc lines near half and far half
        {13, 0, {{-1, 0, -5, 8}, {-4, 3, 7, 8},
                 {-2, -2, -4, 3}, {-3, -3, -3, 3}, {-4, -4, -2, 3}, {-5, -5, -1, 2},
                 {0, 0, -6, 1}, {1, 1, -6, 1}, {2, 2, -6, 0}, {3, 3, -6, -1}, {4, 4, -5, -2}}},
        {13, 3, {{-9, 5, -1, 0}, {-9, -8, -4, 3},
                 {-3, 4, -2, -2}, {-3, 3, -3, -3}, {-3, 2, -4, -4}, {-2, 1, -5, -5},
                 {-1, 6, 1, 1}, {0, 5, 2, 2}, {1, 5, 3, 3}, {2, 4, 4, 4}}},
        {13, 6, {{-1, 0, -9, 5}, {-4, 3, -9, -8},
                 {1, 1, -3, 4}, {2, 2, -3, 3}, {3, 3, -3, 2}, {4, 4, -2, 1},
                 {-2, -2, -1, 6}, {-3, -3, 0, 6}, {-4, -4, 1, 6}, {-5, -5, 2, 5}}},
        {13, 9, {{-5, 8, -1, 0}, {7, 8, -4, 3},
                 {-4, 3, 1, 1}, {-3, 3, 2, 2}, {-2, 3, 3, 3}, {-1, 2, 4, 4},
                 {-5, 0, -1, -1}, {-5, 1, -2, -2}, {-5, 0, -3, -3}, {-5, -1, -4, -4}, {-4, -2, -5, -5}}},
    };
    for (const Fall& f : faelle) {
        Pixelmenge erwartet;
        for (const Rechteck& r : f.teile)
            erwartet = vereint(erwartet, rechteck(r.x0, r.x1, r.y0, r.y1));
        const auto box = folge(f.kind, f.lage, {0});
        EXPECT_EQ(gezeichnet(*box), erwartet) << f.kind << " " << f.lage;
        EXPECT_EQ(pixelVon(*box, Schwarz), erwartet) << f.kind << " " << f.lage;
    }
}

// The head of the diagonal home signal in orientation 0 is a solid strip of
// the 13 diagonals dy - dx = -8 to 4; apart from it only the foot, on the
// cross-diagonals dx + dy = 18 and 19.
TEST_F(SignalGeometry, DiagonalHomeSignalHeadIsASolidStrip)
{
    const auto grund = gezeichnet(*folge(11, 0, {0}));
    std::map<int, std::vector<int>> diagonalen; // dy - dx -> the dx of its pixels
    for (const Pixel& p : grund) {
        const int quer = p.first + p.second;
        if (quer == 18 || quer == 19)
            continue;
        diagonalen[p.second - p.first].push_back(p.first);
    }
    ASSERT_EQ(diagonalen.size(), 13u);
    EXPECT_EQ(diagonalen.begin()->first, -8);
    EXPECT_EQ(diagonalen.rbegin()->first, 4);
    for (auto& [d, xs] : diagonalen) {
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs.back() - xs.front() + 1, static_cast<int>(xs.size())) << "gap on diagonal " << d;
    }
    // The foot: two lines across the axis at the end of the mast.
    const auto fuss = auswahl(grund, [](Pixel p) { return p.first + p.second >= 18; });
    EXPECT_EQ(fuss, (Pixelmenge{{12, 6}, {11, 7}, {10, 8}, {9, 9}, {8, 10},
                                 {13, 6}, {12, 7}, {11, 8}, {10, 9}, {9, 10}, {8, 11}}));
}

// The lamps of the diagonal home signal lie on the head, five pixels apart
// in x and in y along its middle diagonal.
TEST_F(SignalGeometry, DiagonalLampsLieOnTheHead)
{
    for (int16_t lage : Lagen) {
        const auto kopf = gezeichnet(*folge(11, lage, {0}));
        for (int16_t state : {2, 3, 4}) {
            const auto aspekt = gezeichnet(*folge(11, lage, {state}));
            for (const Pixel& p : aspekt)
                EXPECT_TRUE(kopf.count(p)) << lage << " " << state << " " << p.first << "," << p.second;
        }
    }
}

} // namespace
} // namespace kvl::signal_test
