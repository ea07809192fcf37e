#pragma once
// Small helpers for the drawing-surface tests: pixel sets and pictures.

#include "platform/picture_box.h"
#include "platform/vb_colour.h"
#include "platform/vb_error.h"

#include <QString>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace surface_test {

using Pixel = std::pair<int, int>; // x, y
using PixelSet = std::set<Pixel>;

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t Red = 0x0000FF;
constexpr uint32_t Blue = 0xFF0000;
constexpr uint32_t Yellow = 0x00FFFF;

// A picture box of the given size on a white ground.
inline std::unique_ptr<vb::PictureBox> makeBox(int width, int height, uint32_t back = White)
{
    auto box = std::make_unique<vb::PictureBox>(QStringLiteral("picTest"), width, height);
    box->setBackColor(back);
    box->cls();
    return box;
}

// Every pixel of the colour.
inline PixelSet pixelsOf(const vb::PictureBox& box, uint32_t colour)
{
    PixelSet set;
    for (int y = 0; y < box.scaleHeight(); ++y)
        for (int x = 0; x < box.scaleWidth(); ++x)
            if (box.point(x, y) == int32_t(colour))
                set.insert({x, y});
    return set;
}

// Every pixel that is not the colour.
inline PixelSet pixelsNotOf(const vb::PictureBox& box, uint32_t colour)
{
    PixelSet set;
    for (int y = 0; y < box.scaleHeight(); ++y)
        for (int x = 0; x < box.scaleWidth(); ++x)
            if (box.point(x, y) != int32_t(colour))
                set.insert({x, y});
    return set;
}

// The pixels marked '#' in rows of text, the first character at (x0, y0).
inline PixelSet fromRows(const std::vector<const char*>& rows, int x0, int y0)
{
    PixelSet set;
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; rows[r][c] != '\0'; ++c)
            if (rows[r][c] == '#')
                set.insert({x0 + c, y0 + int(r)});
    return set;
}

inline PixelSet rectPixels(int l, int t, int r, int b)
{
    PixelSet set;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            set.insert({x, y});
    return set;
}

} // namespace surface_test
