#pragma once
// Colours as the system holds them: &HBBGGRR in a 32-bit value, red in the
// lowest byte. Only the low 24 bits carry the colour; the high byte (the
// window system's flag for its own named colours) is ignored here.

#include <QRgb>

#include <cstdint>

namespace vb {

constexpr uint32_t RGB(int red, int green, int blue)
{
    return (static_cast<uint32_t>(blue & 0xFF) << 16) | (static_cast<uint32_t>(green & 0xFF) << 8)
         | static_cast<uint32_t>(red & 0xFF);
}

constexpr QRgb toQRgb(uint32_t colour)
{
    return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

constexpr uint32_t fromQRgb(QRgb rgb)
{
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// The 16-colour palette (black, dark blue, dark green, dark cyan, dark red,
// dark violet, yellow-green, gray, light gray, blue, green, cyan, red, violet,
// yellow, white). An index outside 0..15 is error 5.
uint32_t QBColor(int index);

// The classic 16-colour table of the window system (dark yellow at 6, light
// grey at 7, dark grey at 8; the rest as QBColor), with which the data view's
// parameter page colours its values. An index outside 0..15 is error 5.
uint32_t ClassicColor(int index);

} // namespace vb
