/*
 * Keeps the link's callback table, one instance built on first use.
 */
#include "kvl2001/link/link_hooks.h"

namespace kvl {

LinkHooks& linkHooks()
{
    static LinkHooks h;
    return h;
}

void resetLinkHooks()
{
    linkHooks() = LinkHooks{};
}

} // namespace kvl
