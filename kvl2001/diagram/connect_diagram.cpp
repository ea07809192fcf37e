#include "kvl2001/diagram/connect_diagram.h"

#include "kvl2001/diagram/editor_hooks.h"
#include "kvl2001/diagram/palette.h"
#include "kvl2001/diagram/region_operation.h"
#include "kvl2001/diagram/run_clicks.h"

namespace kvl {

void Diagramm_Verbinden()
{
    EditorHooks& h = editorHooks();
    h.Bereich_Bearbeiten = [](const QString& aktion) { Bereich_Bearbeiten(aktion); };
    h.Klick_Ablauf = Klick_Ablauf;
    Palette_Freigeben();
}

} // namespace kvl
