/*
 * Keeps the one hook table, created on first use.
 */
#include "kvl2001/engine/engine_hooks.h"

namespace kvl {

EngineHooks& engineHooks()
{
    static EngineHooks hooks;
    return hooks;
}

void resetEngineHooks() { engineHooks() = EngineHooks{}; }

} // namespace kvl
