/*
 * Holds the one LoDec_Daten, built on first use and reset in place, so references stay valid.
 */
#include "kvl2001/editors/lodec_daten.h"

namespace kvl {

namespace {
LoDec_Daten& instanz()
{
    static LoDec_Daten d;
    return d;
}
} // namespace

LoDec_Daten& LD() { return instanz(); }
void resetLoDecDaten() { instanz() = LoDec_Daten{}; }

} // namespace kvl
