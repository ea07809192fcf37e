// The lamps of every aspect, pixel for pixel, in the factory colours, and
// what an aspect draws on an empty picture.

#include "signals_support.h"

#include <map>

namespace kvl::signal_test {
namespace {

using SignalLamps = SignalTest;

// A point of pen width 2: the picture box's pen covers the point and the
// pixels to its left and above.
Pixelmenge punkte2(const std::vector<Pixel>& punkte)
{
    Pixelmenge set;
    for (auto [x, y] : punkte)
        for (int dy = -1; dy <= 0; ++dy)
            for (int dx = -1; dx <= 0; ++dx)
                set.insert({x + dx, y + dy});
    return set;
}

// The lamp of the diagonal home signal: a plus five pixels across with a solid 3 x 3 centre.
Pixelmenge lampe(Pixel p)
{
    Pixelmenge set;
    for (int d = -2; d <= 2; ++d) {
        set.insert({p.first + d, p.second});
        set.insert({p.first, p.second + d});
    }
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            set.insert({p.first + dx, p.second + dy});
    return set;
}

// The dark disc of radius 2 over a lamp position.
Pixelmenge scheibe(Pixel p)
{
    Pixelmenge set;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (dx * dx + dy * dy <= 6)
                set.insert({p.first + dx, p.second + dy});
    return set;
}

struct Aspekt {
    int16_t kind, lage, state;
    std::map<uint32_t, Pixelmenge> lampen; // colour -> its pixels
};

std::vector<Aspekt> alleAspekte()
{
    std::vector<Aspekt> a;
    // Straight home signal: proceed lamp, two stop lamps, slow lamp near the mast.
    struct Gerade {
        int16_t lage;
        std::vector<Pixel> fahrt, halt, langsam;
    };
    const Gerade gerade[] = {
        {0, {{-3, -12}, {-2, -12}}, {{-3, -9}, {-2, -9}, {2, -9}, {3, -9}}, {{-3, -6}, {-2, -6}}},
        {3, {{12, -3}, {11, -3}}, {{9, 2}, {10, 2}, {9, -3}, {10, -3}}, {{6, -3}, {5, -3}}},
        {6, {{3, 12}, {2, 12}}, {{-3, 9}, {-2, 9}, {2, 9}, {3, 9}}, {{3, 6}, {2, 6}}},
        {9, {{-12, 2}, {-11, 2}}, {{-9, 2}, {-10, 2}, {-9, -3}, {-10, -3}}, {{-6, 2}, {-5, 2}}},
    };
    for (const auto& g : gerade) {
        a.push_back({10, g.lage, 2, {{Gruen, punkte2(g.fahrt)}}});
        a.push_back({10, g.lage, 3, {{Rot, punkte2(g.halt)}}});
        a.push_back({10, g.lage, 4, {{Gruen, punkte2(g.fahrt)}, {Gelb, punkte2(g.langsam)}}});
    }
    // Diagonal home signal: far lamp proceed, near lamp stop or slow.
    struct Diagonal {
        int16_t lage;
        Pixel fern, nah;
    };
    const Diagonal diagonal[] = {
        {0, {-5, -7}, {0, -2}}, {3, {4, -8}, {-1, -3}}, {6, {8, 4}, {3, -1}}, {9, {-7, 5}, {-2, 0}}};
    for (const auto& d : diagonal) {
        a.push_back({11, d.lage, 2, {{Gruen, lampe(d.fern)}}});
        a.push_back({11, d.lage, 3, {{Rot, lampe(d.nah)}}});
        a.push_back({11, d.lage, 4, {{Gruen, lampe(d.fern)}, {Gelb, lampe(d.nah)}}});
    }
    // Track-block signal: Sh1 white on a diagonal of the screen, Sh0 red side by side.
    struct Sperr {
        int16_t lage;
        std::vector<Pixel> sh1, sh0;
    };
    const Sperr sperr[] = {
        {0, {{2, -3}, {3, -3}, {-3, 1}, {-2, 1}}, {{-3, -2}, {-2, -2}, {2, -2}, {3, -2}}},
        {3, {{3, 2}, {4, 2}, {-1, -3}, {0, -3}}, {{2, -3}, {3, -3}, {2, 2}, {3, 2}}},
        {6, {{2, -1}, {3, -1}, {-3, 3}, {-2, 3}}, {{-3, 2}, {-2, 2}, {2, 2}, {3, 2}}},
        {9, {{-3, -3}, {-2, -3}, {1, 2}, {2, 2}}, {{-2, -3}, {-1, -3}, {-2, 2}, {-1, 2}}},
    };
    for (const auto& s : sperr) {
        a.push_back({12, s.lage, 2, {{Weiss, punkte2(s.sh1)}}});
        a.push_back({12, s.lage, 3, {{Rot, punkte2(s.sh0)}}});
    }
    // Distant signal: Vr1 two green, Vr0 two yellow, Vr2 far green and near yellow.
    struct Vor {
        int16_t lage;
        std::vector<Pixel> fern, nah;
    };
    const Vor vor[] = {
        {0, {{2, -4}, {3, -4}}, {{-3, 1}, {-2, 1}}},
        {3, {{3, 1}, {4, 1}}, {{-1, -3}, {0, -3}}},
        {6, {{-2, 4}, {-3, 4}}, {{3, -1}, {2, -1}}},
        {9, {{-2, -3}, {-3, -3}}, {{2, 2}, {1, 2}}},
    };
    for (const auto& v : vor) {
        a.push_back({13, v.lage, 2, {{Gruen, vereint(punkte2(v.fern), punkte2(v.nah))}}});
        a.push_back({13, v.lage, 3, {{Gelb, vereint(punkte2(v.fern), punkte2(v.nah))}}});
        a.push_back({13, v.lage, 4, {{Gruen, punkte2(v.fern)}, {Gelb, punkte2(v.nah)}}});
    }
    return a;
}

TEST_F(SignalLamps, EveryAspectLightsExactlyItsLampsOnABlackSignal)
{
    const auto aspekte = alleAspekte();
    ASSERT_EQ(aspekte.size(), 4u * (3 + 3 + 2 + 3));
    for (const Aspekt& a : aspekte) {
        const auto box = folge(a.kind, a.lage, {0, a.state});
        Pixelmenge lampen;
        for (uint32_t farbe : {Gruen, Rot, Gelb, Weiss}) {
            const auto it = a.lampen.find(farbe);
            const Pixelmenge erwartet = it == a.lampen.end() ? Pixelmenge{} : it->second;
            EXPECT_EQ(pixelVon(*box, farbe), erwartet)
                << a.kind << " " << a.lage << " " << a.state << " colour " << std::hex << farbe;
            lampen = vereint(lampen, erwartet);
        }
        // Everything else of the signal is the body colour.
        Pixelmenge rest = gezeichnet(*box);
        for (const Pixel& p : lampen)
            rest.erase(p);
        EXPECT_EQ(rest, pixelVon(*box, Schwarz)) << a.kind << " " << a.lage << " " << a.state;
    }
}

// Drawn alone, an aspect shows the screen with its lamps (kinds 10, 12) or
// the lamps alone (13), for kind 11 with the disc over a dark position.
TEST_F(SignalLamps, AspectAloneDrawsOnlyTheHeadOrTheLamps)
{
    const std::map<std::pair<int, int>, Pixelmenge> schirme = {
        {{10, 0}, rechteck(-5, 4, -14, -2)}, {{10, 3}, rechteck(2, 14, -5, 4)},
        {{10, 6}, rechteck(-5, 4, 2, 14)},   {{10, 9}, rechteck(-14, -2, -5, 4)},
        {{12, 0}, rechteck(-5, 4, -4, 3)},   {{12, 3}, rechteck(-3, 4, -5, 4)},
        {{12, 6}, rechteck(-5, 4, -3, 4)},   {{12, 9}, rechteck(-4, 3, -5, 4)},
    };
    const std::map<int, std::pair<Pixel, Pixel>> diagonal = {
        {0, {{-5, -7}, {0, -2}}}, {3, {{4, -8}, {-1, -3}}}, {6, {{8, 4}, {3, -1}}}, {9, {{-7, 5}, {-2, 0}}}};

    for (const Aspekt& a : alleAspekte()) {
        const auto box = folge(a.kind, a.lage, {a.state});
        Pixelmenge erwartet;
        if (a.kind == 10 || a.kind == 12) {
            erwartet = schirme.at({a.kind, a.lage});
        } else {
            for (const auto& [farbe, pixel] : a.lampen)
                erwartet = vereint(erwartet, pixel);
            if (a.kind == 11 && a.state != 4) {
                const auto [fern, nah] = diagonal.at(a.lage);
                erwartet = vereint(erwartet, scheibe(a.state == 2 ? nah : fern));
            }
        }
        EXPECT_EQ(gezeichnet(*box), erwartet) << a.kind << " " << a.lage << " " << a.state;
    }
}

TEST_F(SignalLamps, FactoryColoursOfTheSignalRows)
{
    // Slots 1 to 4 of the rows of kinds 10 to 13, as the renderer receives them.
    const std::map<int, std::vector<uint32_t>> erwartet = {
        {10, {Schwarz, Gruen, Rot, Gelb}},
        {11, {Schwarz, Gruen, Rot, Gelb}},
        {12, {Schwarz, Weiss, Rot, Gelb}},
        {13, {Schwarz, Gruen, Gelb, Gelb}},
    };
    for (const auto& [kind, farben] : erwartet)
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(G().Farb_Tab(kind + 1, i), farben[static_cast<size_t>(i - 1)]) << kind << " " << i;
    EXPECT_EQ(G().Farb_Tab(0, 0), Silber);
}

} // namespace
} // namespace kvl::signal_test
