#pragma once
// How the layout tool renders the diagram of the layout it has read: the full
// redraw in build view (mode 0) or run view (mode 1) on a picture large enough
// for every placed symbol, saved as a PNG file.

#include <QString>
#include <cstdint>

namespace kvl::tools {

// Draws the whole diagram in the given view and writes it to png; false
// when the picture could not be written.
bool renderLayout(int16_t modus, const QString& png);

} // namespace kvl::tools
