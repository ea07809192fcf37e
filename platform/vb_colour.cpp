#include "platform/vb_colour.h"

#include "platform/vb_error.h"

#include <array>

namespace vb {

uint32_t QBColor(int index)
{
    // The system's own palette, as the colour dialog offers it: it differs
    // from the classic table at 6, 7 and 8 (yellow-green, grey, light grey).
    // Every place that shows a palette colour of the system's elements gives
    // these sixteen; only the data view's parameter page keeps the classic table.
    static constexpr std::array<uint32_t, 16> palette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x00C0C0, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (index < 0 || index > 15)
        raise(errIllegalCall);
    return palette[static_cast<size_t>(index)];
}

uint32_t ClassicColor(int index)
{
    static constexpr std::array<uint32_t, 16> table = {
        RGB(0, 0, 0),     RGB(0, 0, 128),   RGB(0, 128, 0),   RGB(0, 128, 128),
        RGB(128, 0, 0),   RGB(128, 0, 128), RGB(128, 128, 0), RGB(192, 192, 192),
        RGB(128, 128, 128), RGB(0, 0, 255), RGB(0, 255, 0),   RGB(0, 255, 255),
        RGB(255, 0, 0),   RGB(255, 0, 255), RGB(255, 255, 0), RGB(255, 255, 255),
    };
    if (index < 0 || index > 15)
        raise(errIllegalCall);
    return table[static_cast<size_t>(index)];
}

} // namespace vb
