/*
 * Holds the one transfer record, built on first use and reset in place.
 */
#include "kvl2001/drawing/transfer_vars.h"

namespace kvl {

namespace {
Zeichen_Transfer& instance()
{
    static Zeichen_Transfer t;
    return t;
}
} // namespace

Zeichen_Transfer& ZG() { return instance(); }

void resetTransferVars() { instance() = Zeichen_Transfer{}; }

} // namespace kvl
