/*
 * Resets the loco table and its two companion tables, loco values and key icons, in one pass, then
 * gives element 0 its special values.
 */
#include "kvl2001/core/defaults/loco_defaults.h"

#include "kvl2001/core/globals.h"
#include "kvl2001/core/records/locos.h"

namespace kvl {

namespace {

// The fields Lok_Init resets; the others belong to the loco for good.
void resetLoco(Lok_Satz& l, int16_t wendezeitStd)
{
    l.Definiert = 0;
    l.Fahrstufe = 0;
    l.Licht = 0;
    l.Abfragen = 0;
    l.MaxStufe = 14;
    l.Fahrstufen = 14;
    l.Fahrtrichtung = 1;
    l.DoppelLok = DoppelLok_Keine;
    l.VerzBeschl = 2;
    l.VerzBrems = 2;
    l.Soforthalt = 0;
    l.StufenCode = -1;
    l.StufenCodeZentrale = -1;
    l.AnzFkt = 0;
    l.Fkt1_4 = 0;
    l.Fkt5_8 = 0;
    l.Fkt9_12 = 0;
    l.Fkt13_16 = 0;
    l.AuftragEnde = 0.0f;
    l.HaltZeit = 0.0f;
    l.Datenformat = -1;
    l.Langname.clear();
    l.MinStufe = 1;
    l.Wendezeit = wendezeitStd;
    l.Bilddatei.clear();
    l.DimaxAngemeldet = 0;
    l.DimaxByte = -1;
}

} // namespace

void Lok_Init()
{
    Glob& g = G();
    if (g.MaxLok == 0)
        return;
    for (int n = 0; n <= g.MaxLok; ++n) {
        resetLoco(g.Lok_Tab[n], g.Wendezeit_Std);
        g.Lok_Wert[n] = 999;
        for (int k = 1; k <= 16; ++k)
            g.Lok_FktBild(k, n) = 1;
    }
    // Must follow the loop, which also runs over element 0 and would put 999 and light 0 back.
    g.Lok_Wert[0] = g.Lok0_Nr;
    g.Lok_Tab[0].Licht = -1;
}

} // namespace kvl
