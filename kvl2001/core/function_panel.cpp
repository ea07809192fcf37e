/*
 * Holds one shared flag outside Glob, so resetGlobals leaves it unchanged.
 */
#include "kvl2001/core/function_panel.h"

namespace kvl {

int16_t& FktPult_Ein()
{
    static int16_t wert = -1;
    return wert;
}

} // namespace kvl
