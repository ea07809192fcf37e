/*
 * Holds the receiver's single data instance and its two resets.
 */
#include "kvl2001/link/dimax_data.h"

namespace kvl {

namespace {
Dimax_Empfang_Daten& instance()
{
    static Dimax_Empfang_Daten d;
    return d;
}
} // namespace

Dimax_Empfang_Daten& DX()
{
    return instance();
}

void resetDimaxEmpfang()
{
    // Assigns into the existing object, so references taken from DX() stay valid.
    instance() = Dimax_Empfang_Daten{};
}

void Dimax_Laufzustand_Ruecksetzen()
{
    Dimax_Empfang_Daten& d = instance();
    d.Anz_Bytes = 0;
    d.Dimax_LokAdr = 0;
    d.Dimax_Richtung = 0;
    d.Dimax_MagNr = 0;
    d.Dimax_KontBasis = 0;
}

} // namespace kvl
