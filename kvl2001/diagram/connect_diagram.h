#pragma once
// Connects the diagram editor's own dialogs and operations to the hooks that
// the earlier editor code left for them, and their run-state reset.

namespace kvl {

void Diagramm_Verbinden();

} // namespace kvl
