/*
 * Keeps one shared set of hooks, created on first use.
 */
#include "kvl2001/core/core_hooks.h"

namespace kvl {

CoreHooks& coreHooks()
{
    static CoreHooks hooks;
    return hooks;
}

void resetCoreHooks() { coreHooks() = CoreHooks{}; }

} // namespace kvl
