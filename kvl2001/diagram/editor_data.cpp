/*
 * Keeps the editor's one shared state, created on first use.
 */
#include "kvl2001/diagram/editor_data.h"

namespace kvl {

Editor_Daten& ED()
{
    static Editor_Daten daten;
    return daten;
}

void resetEditorDaten() { ED() = Editor_Daten{}; }

} // namespace kvl
