/*
 * Keeps the one installed viewer in a function-local static pointer; installing swaps it and
 * deletes nothing.
 */
#include "platform/hilfe_anzeige.h"

namespace kvl {

namespace {
HilfeAnzeige*& zeiger()
{
    static HilfeAnzeige* anzeige = nullptr;
    return anzeige;
}
} // namespace

HilfeAnzeige* installHilfeAnzeige(HilfeAnzeige* anzeige)
{
    HilfeAnzeige* vorher = zeiger();
    zeiger() = anzeige;
    return vorher;
}

HilfeAnzeige* hilfeAnzeige() { return zeiger(); }

} // namespace kvl
