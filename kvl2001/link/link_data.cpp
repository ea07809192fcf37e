#include "kvl2001/link/link_data.h"

namespace kvl {

namespace {
Link_Daten& instance()
{
    static Link_Daten d;
    return d;
}
} // namespace

Link_Daten& L()
{
    return instance();
}

void resetLinkDaten()
{
    instance() = Link_Daten{};
}

void Link_Laufzustand_Ruecksetzen()
{
    // Opening a layout asks the station anew; that the 6050 and DIMAX
    // stations answered once stays known for the whole process.
    Link_Daten& l = L();
    l.Lenz_Bereit = 0;
    l.IB_Gestartet = 0;
    l.Dimax_Loks_Offen = 0;
    l.Fpl_Geladen = 0;
    l.CTS_Zaehler = 0;
    l.Lenz_Offen.clear();
    l.Lenz_Strom_Verworfen = -1;
    l.Nutzer_Aus = false;
}

} // namespace kvl
