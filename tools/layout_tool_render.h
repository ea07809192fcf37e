#pragma once
// How the layout tool renders the diagram of the layout it has read: the
// drawing subsystem installs a renderer that draws the full redraw in build
// view (mode 0) or run view (mode 1) and saves it as a PNG file. Without one
// the tool's --render option reports that it cannot render.

#include <QString>
#include <cstdint>
#include <functional>

namespace kvl::tools {

// Draws the whole diagram in the given view and writes it to png; false
// when the picture could not be written.
using LayoutRenderer = std::function<bool(int16_t modus, const QString& png)>;

LayoutRenderer& layoutRenderer();

} // namespace kvl::tools
