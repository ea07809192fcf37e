#include "platform/vb_colour.h"

#include "platform/vb_error.h"

#include <array>

namespace vb {

uint32_t QBColor(int index)
{
    // The system's own palette: it differs from the classic window palette at
    // 6, 7 and 8 (yellow-green, grey, light grey), and every place that asks
    // for a palette colour must give these same sixteen.
    static constexpr std::array<uint32_t, 16> palette = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x00C0C0, 0x808080,
        0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    if (index < 0 || index > 15)
        raise(errIllegalCall);
    return palette[static_cast<size_t>(index)];
}

} // namespace vb
