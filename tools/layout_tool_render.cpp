#include "layout_tool_render.h"

namespace kvl::tools {

LayoutRenderer& layoutRenderer()
{
    static LayoutRenderer renderer;
    return renderer;
}

} // namespace kvl::tools
