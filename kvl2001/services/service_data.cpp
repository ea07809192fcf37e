/*
 * Keeps one Dienste_Daten, built on first use; a reset assigns over it, so references stay valid.
 */
#include "kvl2001/services/service_data.h"

namespace kvl {

Dienste_Daten& D()
{
    static Dienste_Daten daten;
    return daten;
}

void resetDiensteDaten() { D() = Dienste_Daten{}; }

} // namespace kvl
