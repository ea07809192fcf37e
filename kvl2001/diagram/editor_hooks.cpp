/*
 * Keeps the editor's one hook set, with hooks initially empty.
 */
#include "kvl2001/diagram/editor_hooks.h"

namespace kvl {

EditorHooks& editorHooks()
{
    static EditorHooks hooks;
    return hooks;
}

void resetEditorHooks() { editorHooks() = EditorHooks{}; }

} // namespace kvl
