/*
 * Checks two edges of the engine's state: a job that finds no free row, and a reinitialisation
 * after a run. In the first test both job tables are filled completely, one more job is filed in
 * each, and the error trace has to name the table, the number and the time of the job that was
 * turned away. In the second, run values are set to something other than zero and Initialize has
 * to clear them.
 */
#include "engine_fixture.h"

namespace kvl::engine_test {
namespace {

class JobTables : public EngineTest {};

TEST_F(JobTables, FullTableWritesALineToTheErrorTrace)
{
    traceOeffnen(5);
    Glob& g = G();
    // Every row from 1 up gets a pending time, so the search for a free row has to fail.
    for (int i = 1; i <= g.Max_KontNr; ++i)
        g.Zeitauftrag_Tab(i) = Zeitauftrag_Satz{100.0f + i, 1, 3};
    for (int i = 1; i <= g.MaxMag; ++i)
        g.Schaltauftrag_Tab(i) = Schaltauftrag_Satz{100.0f + i, 1, 2, 0};
    int16_t kont = 12, stat = 3, zaehlen = 0;
    float zeit = 43210.5f;
    Zeitauftrag_Eintragen(kont, stat, zeit);
    Schaltauftrag_Neu(zeit, 7, 2, zaehlen);
    EXPECT_EQ(traceZeilen(5), (QStringList{
                                  QStringLiteral(" 43200  Auftragstabelle voll: Zeitauftrag_Tab  Nr= 12  Zeit= 43210.5 "),
                                  QStringLiteral(" 43200  Auftragstabelle voll: Schaltauftrag_Tab  Nr= 7  Zeit= 43210.5 "),
                              }));
    // Row 0 was lowered all the same; no row changed.
    EXPECT_EQ(g.Zeitauftrag_Tab(0).Zeit, 43210.5f);
    // The last row still has its own time, so the surplus job did not overwrite it.
    EXPECT_EQ(g.Zeitauftrag_Tab(g.Max_KontNr).Zeit, 100.0f + g.Max_KontNr);
}

} // namespace
} // namespace kvl::engine_test

namespace kvl::engine_test {
namespace {

class EngineState : public EngineTest {};

TEST_F(EngineState, ReinitialisationResetsTheEngineRunState)
{
    Engine_Daten& e = E();
    e.Schaltauftrag_Zeit = 5.0f;
    e.Auswerte_Zeit = 6.0f;
    e.CTS_Ok = -1;
    e.CTS_Verlustzeit = 7.0f;
    e.MagNr = 12;
    e.Zaehler_MagNr = 13;
    int16_t modus = 1;
    Initialize(modus);
    EXPECT_EQ(E().Schaltauftrag_Zeit, 0.0f);
    EXPECT_EQ(E().Auswerte_Zeit, 0.0f);
    EXPECT_EQ(E().CTS_Ok, 0);
    EXPECT_EQ(E().CTS_Verlustzeit, 0.0f);
    EXPECT_EQ(E().MagNr, 0);
    EXPECT_EQ(E().Zaehler_MagNr, 0);
}

} // namespace
} // namespace kvl::engine_test
