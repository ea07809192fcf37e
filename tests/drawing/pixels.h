#pragma once
// What the drawing tests compare pictures with: the factory colours and sets
// of pixels relative to a symbol's anchor.

#include <cstdint>
#include <set>
#include <utility>

namespace kvl::drawing_test {

// Factory colours (&HBBGGRR).
constexpr uint32_t Silber = 0xC0C0C0;
constexpr uint32_t Schwarz = 0x000000;
constexpr uint32_t Weiss = 0xFFFFFF;
constexpr uint32_t Gruen = 0x00FF00;
constexpr uint32_t Rot = 0x0000FF;
constexpr uint32_t Gelb = 0x00FFFF;
constexpr uint32_t Dunkelrot = 0x000080;
constexpr uint32_t Cyan = 0xFFFF00;
constexpr uint32_t Magenta = 0xFF00FF;

using Pixel = std::pair<int, int>; // dx, dy from the anchor
using Pixelmenge = std::set<Pixel>;

} // namespace kvl::drawing_test
