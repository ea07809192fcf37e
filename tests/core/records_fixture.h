#pragma once
// Fresh globals with the layout and job tables sized as the start-up sizing
// does (contact tables to 16 x MaxRM, Zeitauftrag_Tab to 2 x Max_KontNr, ...).

#include "kvl2001/core/globals.h"

#include <gtest/gtest.h>

namespace kvl::test {

inline void sizeRecordTables()
{
    Glob& g = G();
    g.Sym_Tab.redim(g.MaxSym);
    g.Wav_Tab.redim(g.MaxWav);
    g.Marker_Tab.redim(100);
    g.Mag_Tab.redim(g.MaxMag);
    g.Mag_Teil_Tab.redim(2 * g.MaxMag);
    g.VS_Tab.redim(g.MaxMag);
    g.Mag_SperrKont.redim(19, g.MaxMag);
    g.Kont_Tab.redim(16 * g.MaxRM);
    g.LokV_Tab.redim(g.LokV_Max, g.LokV_MaxBed, 16 * g.MaxRM);
    g.Lok_Tab.redim(g.MaxLok);
    g.Lok_Wert.redim(g.MaxLok);
    g.Lok_FktBild.redim(g.FktBild_Anzahl, g.MaxLok);
    g.FSt_Kopf.redim(g.MaxFst + 1);
    g.FSt_Elemente.redim(g.MaxFstEl, g.MaxFst);
    g.Schaltauftrag_Tab.redim(2 * g.MaxMag);
    g.Zeitauftrag_Tab.redim(2 * g.Max_KontNr);
    g.Lok_Auftrag_Tab.redim(g.AnzLokAuftrag);
    g.Kont_Zusatz.redim(g.Max_KontNr);
    g.Schaltkette.redim(g.MaxKette);
    g.bTime.redim(16 * g.MaxRM);
}

// The contact tables of a layout whose Max_KontNr is not a multiple of 16:
// 72 contacts give 4 modules (4.5 rounded to even), so tables run to 64.
inline void sizeForMaxKontNr72()
{
    Glob& g = G();
    g.Max_KontNr = 72;
    g.MaxRM = 4;
    g.Kont_Tab.redim(64);
    g.Kont_Zusatz.redim(64);
    g.bTime.redim(64);
    g.LokV_Tab.redim(g.LokV_Max, g.LokV_MaxBed, 64);
    g.Zeitauftrag_Tab.redim(32 * g.MaxRM);
}

class RecordTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGlobals();
        sizeRecordTables();
    }
    void TearDown() override { resetGlobals(); }
};

} // namespace kvl::test
