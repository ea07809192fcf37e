#include "kvl2001/core/geometry.h"

#include "kvl2001/core/globals.h"

#include <array>

namespace kvl {

namespace {

// Per kind 3..14 and orientation 0, 3, 6, 9: horizontal offset, vertical
// offset, further horizontal offset per character.
using Offsets = std::array<int16_t, 3>;
constexpr int firstKind = 3;
constexpr std::array<std::array<Offsets, 4>, 12> labelOffsets = {{
    {{{-3, -13, -6}, {1, -13, 0}, {2, 2, 0}, {-2, 2, -6}}},        //  3 contact track straight
    {{{-8, -18, 0}, {10, -9, 0}, {5, 7, -6}, {-10, 0, -6}}},       //  4 contact track diagonal
    {{{4, -5, 0}, {-7, -14, 0}, {-5, -6, -6}, {6, 3, -6}}},        //  5 general accessory
    {{{-11, 0, -6}, {-6, -14, -6}, {8, -12, 0}, {8, 2, 0}}},       //  6 left turnout
    {{{3, 7, 0}, {-10, 2, -6}, {-8, -12, -6}, {6, -14, 0}}},       //  7 right turnout
    {{{-11, 0, -6}, {-6, -14, -6}, {-8, -12, -6}, {6, -14, 0}}},   //  8 three-way turnout
    {{{-5, -2, -6}, {-2, -13, -6}, {6, 1, 0}, {4, -13, 0}}},       //  9 crossing turnout
    {{{5, 9, -6}, {-11, -6, -6}, {5, -20, -6}, {10, -6, 0}}},      // 10 home signal straight
    {{{13, 10, 0}, {-23, 9, 0}, {-8, -22, -6}, {18, -22, -6}}},    // 11 home signal diagonal
    {{{5, 9, -6}, {-11, -6, -6}, {5, -20, -6}, {10, -6, 0}}},      // 12 track-block signal
    {{{5, 9, -6}, {-11, -6, -6}, {5, -20, -6}, {10, -6, 0}}},      // 13 distant signal
    {{{2, -16, 1}, {5, 1, 1}, {1, 6, 1}, {-6, 1, -7}}},            // 14 direction arrow
}};

// Directions clockwise from upwards in eighths of a turn.
constexpr std::array<int16_t, 8> dx = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr std::array<int16_t, 8> dy = {-1, -1, 0, 1, 1, 1, 0, -1};

} // namespace

void Geometrie_Fuellen()
{
    auto& g = G();
    for (std::size_t k = 0; k < labelOffsets.size(); ++k)
        for (std::size_t o = 0; o < 4; ++o) {
            const int row = Beschr_Zeile(firstKind + static_cast<int>(k), 3 * static_cast<int>(o));
            for (int col = 1; col <= 3; ++col)
                g.Beschr_Versatz(row, col) = labelOffsets[k][o][static_cast<std::size_t>(col - 1)];
        }
    // Entries 8..15 repeat 0..7 so that d + 3 and d + 5 need no wrap-around.
    for (int d = 0; d <= 15; ++d) {
        g.Richt_DX(d) = dx[static_cast<std::size_t>(d % 8)];
        g.Richt_DY(d) = dy[static_cast<std::size_t>(d % 8)];
    }
}

Beschr_Punkt Beschr_Position(int kind, int orientation, int32_t x, int32_t y, int characters)
{
    const auto& tab = G().Beschr_Versatz;
    const int row = Beschr_Zeile(kind, orientation);
    return {x + tab(row, 1) + characters * tab(row, 3), y + tab(row, 2)};
}

} // namespace kvl
