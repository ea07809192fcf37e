#pragma once
// Ground of the loco command tests: the engine fixture with a 6050 link (no
// state requests), loco 7 defined with explicit ramp values, and the pending
// loco jobs read back with their times relative to the clock at the start.

#include "engine_fixture.h"

#include "kvl2001/engine/loco_command.h"

#include <ostream>

namespace kvl::engine_test {

// One pending job: seconds after the start, speed, direction, light, kind,
// panel flag, edge flag.
struct Job {
    double dt;
    int stufe;
    int richtung;
    int licht;
    int art;
    int anz;
    int rand;
};

inline bool operator==(const Job& a, const Job& b)
{
    return std::abs(a.dt - b.dt) < 2e-3 && a.stufe == b.stufe && a.richtung == b.richtung && a.licht == b.licht &&
           a.art == b.art && a.anz == b.anz && a.rand == b.rand;
}

inline std::ostream& operator<<(std::ostream& o, const Job& j)
{
    return o << "{" << j.dt << ", " << j.stufe << ", " << j.richtung << ", " << j.licht << ", " << j.art << ", "
             << j.anz << ", " << j.rand << "}";
}

class LocoTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        G().DigSysNr = 2;
        // Shortly after midnight single-precision times keep their fractions.
        uhr->setTimer(600.0);
        t0 = vb::Timer();
        Lok_Satz& l = G().Lok_Tab(7);
        l.Definiert = -1;
        l.Fahrtrichtung = 1;
        l.MinStufe = 1;
        l.MaxStufe = 14;
        l.Fahrstufen = 14;
        l.VerzBeschl = 0;
        l.VerzBrems = 0;
        l.Wendezeit = 220;
        l.StufenCode = -1;
        l.StufenCodeZentrale = -1;
    }

    static void befehl(int16_t lok, int16_t geschw, int16_t licht = 0, int16_t wert = -99, int16_t wechsel = 0,
                       int16_t anzeige = 0, float start = 0.0f)
    {
        Lok_Befehl(lok, geschw, licht, wert, wechsel, anzeige, start);
    }

    // The pending jobs of loco lok in row order.
    std::vector<Job> jobs(int lok = 7) const
    {
        std::vector<Job> liste;
        const auto& tab = G().Lok_Auftrag_Tab;
        for (int i = 1; i <= G().AnzLokAuftrag && !jobRowEmpty(tab(i).Zeit); ++i) {
            const Lok_Auftrag_Satz& a = tab(i);
            if (jobRowPending(a.Zeit) && a.LokNr == lok)
                liste.push_back(Job{a.Zeit - t0, a.Fahrstufe, a.Fahrtrichtung, a.Licht, a.Auftragsart, a.Anzeigen,
                                    a.Antwortflag});
        }
        return liste;
    }

    float t0 = 0.0f;
};

} // namespace kvl::engine_test
