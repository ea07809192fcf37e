/*
 * Drives the run cycle one pass at a time and checks what each pass does with the switching,
 * contact and loco job tables. A test writes rows straight into a table, moves the manual clock if
 * needed and calls takt(). Hooks then record the switching, activity and drive calls in vectors of
 * the fixture. The row times tell the rest: a due time is pending, a negative one is done or
 * dropped, and EmptyJobTime marks a free row. Row 0 carries the earliest pending time, so the
 * helpers lower it whenever they add a row.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/link/link_data.h"
#include "kvl2001/services/waits.h"

namespace kvl::engine_test {
namespace {

using Ereignisse = std::vector<std::tuple<int, int, float>>;

class Cycle : public EngineTest {
protected:
    void SetUp() override
    {
        // The base SetUp resets globals and hooks, so it has to run first; anything set before it
        // would be lost.
        EngineTest::SetUp();
        // XpressNet: the link step has nothing to do.
        G().DigSysNr = 7;
        // The hooks capture this. They stay valid because the base TearDown resets them before the
        // fixture object is destroyed.
        EngineHooks& h = engineHooks();
        h.Magn_Schalten = [this](int16_t m, int16_t s) {
            geschaltet.emplace_back(m, s);
            return true;
        };
        h.Kont_Aktivitaeten = [this](int16_t k, int16_t modus) { aktivitaeten.emplace_back(k, modus); };
        h.Kont_Aktivitaeten_Frei = [this](int16_t k, int16_t) {
            freiAktivitaeten.push_back(k);
            return false;
        };
        // Without an interface the link's drive command shows a loco that
        // is not on the throttle panel in the loco bar.
        linkHooks().Lokleiste_Stand = [this](int16_t& l, int16_t& s, int16_t& r) { gefahren.emplace_back(l, s, r); };
        G().Lok_Tab(3).Definiert = -1;
        G().Lok_Tab(3).AnzFkt = 8;
    }

    // Runs exactly one pass by calling the timer handler directly, so no event loop or real
    // interval is involved.
    static void takt() { frmKVL_trmTimer1_Timer(); }
    // Seconds since midnight; 43200 at the start of a test, as the fixture's clock stands at
    // 12:00:00.
    static float jetzt() { return vb::Timer(); }
    void um(double sekunden) { uhr->setTimer(sekunden); }

    // Overwrites the whole row, then lowers row 0 to this time if it is earlier. Writing the row
    // alone would leave row 0 out of step with the table.
    static void schaltauftrag(int zeile, float zeit, int16_t mag, int16_t stellung, int16_t zaehlen = 0)
    {
        G().Schaltauftrag_Tab(zeile) = Schaltauftrag_Satz{zeit, mag, stellung, zaehlen};
        lowerJobRowZero(G().Schaltauftrag_Tab, zeit);
    }
    static void kontaktereignis(int zeile, float zeit, int16_t kont, int16_t stat)
    {
        G().Zeitauftrag_Tab(zeile) = Zeitauftrag_Satz{zeit, kont, stat};
        lowerJobRowZero(G().Zeitauftrag_Tab, zeit);
    }
    // With the default art of -99 the row is a drive job; art 4 is used below for function 4. The
    // direction is fixed at 1, so a test that wants to see a change of direction must start the
    // loco at another value.
    static void lokauftrag(int zeile, float zeit, int16_t lok, int16_t stufe, int16_t art = -99)
    {
        Lok_Auftrag_Satz a;
        a.Zeit = zeit;
        a.LokNr = lok;
        a.Fahrstufe = stufe;
        a.Fahrtrichtung = 1;
        a.Auftragsart = art;
        G().Lok_Auftrag_Tab(zeile) = a;
        lowerJobRowZero(G().Lok_Auftrag_Tab, zeit);
    }

    std::vector<std::pair<int, int>> geschaltet;
    std::vector<std::pair<int, int>> aktivitaeten;
    std::vector<int> freiAktivitaeten;
    std::vector<std::tuple<int, int, int>> gefahren;
};

TEST_F(Cycle, AllDueSwitchingJobsRunInOnePassInRowOrder)
{
    const float t = jetzt();
    // Only this row asks for counting. The counter hook must therefore end up with 12, and the
    // pass clears the row's flag so that it is not counted again.
    schaltauftrag(1, t, 12, 3, -1);
    schaltauftrag(2, t, 5, 2);
    schaltauftrag(3, t + 10.0f, 6, 3);
    schaltauftrag(4, t, 7, 4);
    int16_t zaehler = 0;
    engineHooks().Zaehler_Pruefen = [&](int16_t m, int16_t) { zaehler = m; };
    takt();
    EXPECT_EQ(geschaltet, (std::vector<std::pair<int, int>>{{12, 3}, {5, 2}, {7, 4}}));
    EXPECT_EQ(G().Mag_Tab(12).Stellung, 3);
    EXPECT_EQ(G().Mag_Tab(7).Stellung, 4);
    EXPECT_EQ(zaehler, 12);
    EXPECT_EQ(G().Schaltauftrag_Tab(1).Zaehlen, 0);
    // A finished row keeps its time with the sign turned, here -43200, and row 0 moves on to the
    // one job still waiting, at 43210.
    EXPECT_EQ(G().Schaltauftrag_Tab(1).Zeit, -t);
    EXPECT_EQ(G().Schaltauftrag_Tab(0).Zeit, t + 10.0f);
    EXPECT_EQ(E().Schaltauftrag_Zeit, t);
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());

    // Ten seconds on, row 3 becomes due. The second pass must find nothing more: three calls
    // before plus this one make 4, and a repeated job would make 5.
    um(43210.0);
    takt();
    takt();
    EXPECT_EQ(geschaltet.size(), 4u);
    EXPECT_EQ(geschaltet.back(), (std::pair<int, int>{6, 3}));
}

TEST_F(Cycle, RefusedSwitchingJobKeepsTheStateAndSetsNoLockContacts)
{
    // A refusal from the switching hook must leave the stored position at 2 and skip the lock
    // contacts. The job is still used up, so it is not tried again in the next pass.
    engineHooks().Magn_Schalten = [](int16_t, int16_t) { return false; };
    int gesperrt = 0;
    engineHooks().Magn_SperrKont_Setzen = [&](int16_t, int16_t) { ++gesperrt; };
    G().Mag_Tab(12).Stellung = 2;
    schaltauftrag(1, jetzt(), 12, 3);
    takt();
    EXPECT_EQ(G().Mag_Tab(12).Stellung, 2);
    EXPECT_EQ(gesperrt, 0);
    EXPECT_LT(G().Schaltauftrag_Tab(1).Zeit, 0.0f);
}

TEST_F(Cycle, ContactEventsTakeOnePassEachLowestRowFirst)
{
    for (int k : {5, 6, 7, 8})
        kontakt(k);
    const float t = jetzt();
    // Row 4 is due first by time and row 2 second, yet the expected order is 5, 6, 7, 8. Among due
    // rows the row number decides, not the due time, and each pass takes a single event.
    kontaktereignis(1, t, 5, 3);
    kontaktereignis(2, t - 0.5f, 6, 3);
    kontaktereignis(3, t, 7, 3);
    kontaktereignis(4, t - 1.0f, 8, 3);
    for (int pass = 1; pass <= 4; ++pass)
        takt();
    EXPECT_EQ(aktivitaeten, (std::vector<std::pair<int, int>>{{5, 0}, {6, 0}, {7, 0}, {8, 0}}));
    EXPECT_EQ(G().Kont_Tab(8).Stat, 3);
    EXPECT_EQ(G().Zeitauftrag_Tab(0).Zeit, EmptyJobTime);
    // The last used row is freed; the rows before it stay done.
    EXPECT_LT(G().Zeitauftrag_Tab(3).Zeit, 0.0f);
    EXPECT_EQ(G().Zeitauftrag_Tab(4).Zeit, EmptyJobTime);
}

TEST_F(Cycle, LaterRowDueEarlierWaitsForTheLowerRow)
{
    kontakt(5);
    kontakt(2);
    // At 101 s only rows 2 (100.5) and 5 (100.0) are due. Row 2 goes first although row 5 has
    // waited longer, and the future rows 1, 3 and 4 between them must not stop the search.
    um(101.0);
    kontaktereignis(1, 200.0f, 9, 3);
    kontaktereignis(2, 100.5f, 2, 3);
    kontaktereignis(3, 300.0f, 9, 3);
    kontaktereignis(4, 300.0f, 9, 3);
    kontaktereignis(5, 100.0f, 5, 3);
    takt();
    takt();
    EXPECT_EQ(aktivitaeten, (std::vector<std::pair<int, int>>{{2, 0}, {5, 0}}));
}

TEST_F(Cycle, OccupiedEventUnderScheduleControlRunsNoActivities)
{
    // With schedule control on, the event still sets the contact to occupied (3), but running its
    // activities is left out.
    G().Fpl_Betrieb = 1;
    kontakt(5);
    kontaktereignis(1, jetzt(), 5, 3);
    takt();
    EXPECT_EQ(G().Kont_Tab(5).Stat, 3);
    EXPECT_TRUE(aktivitaeten.empty());
}

TEST_F(Cycle, OccupiedEventRunsTheWaitingEntryAndMovesTheLoco)
{
    kontakt(5);
    kontakt(9);
    // Contact 4 is entered as the predecessor of contact 5 and holds loco 17. When 5 becomes
    // occupied the loco number moves there, and 4 falls back to -1, which means no loco.
    kontakt(4, 3, 3).Loco = 17;
    G().LokV_Tab(0, 0, 5) = 4;
    // The waiting entry names contact 9, whose activity runs with mode 4 before contact 5 runs its
    // own with mode 0. The entry is then reset to {0, -1}, so it works once.
    G().Kont_Zusatz(5) = Kont_Zusatz_Satz{9, -3};
    kontaktereignis(1, jetzt(), 5, 3);
    takt();
    EXPECT_EQ(aktivitaeten, (std::vector<std::pair<int, int>>{{9, 4}, {5, 0}}));
    EXPECT_EQ(G().Kont_Tab(5).Loco, 17);
    EXPECT_EQ(G().Kont_Tab(4).Loco, -1);
    EXPECT_EQ(G().Kont_Zusatz(5), (Kont_Zusatz_Satz{0, -1}));
    EXPECT_EQ(G().Akt_KontNr, 5);
}

TEST_F(Cycle, LocoJobsRunWhenDueAndDropOnHalt)
{
    Lok_Satz& lok = G().Lok_Tab(3);
    lok.Fahrtrichtung = 1;
    const float t = jetzt();
    struct Fall {
        const char* name;
        int16_t nothalt;
        float haltZeit, rampenEnde;
        std::vector<std::tuple<int, int, int>> gefahren;
    };
    // An emergency halt drops all jobs. A halt time does so only while the loco's AuftragEnde lies
    // after it: with a halt at 43200, an end at 43205 drops both rows, while an end at 43199
    // leaves them to run normally.
    const Fall faelle[] = {
        {"due job runs, later one waits", 0, 0.0f, 0.0f, {{3, 5, 1}}},
        {"emergency halt drops every job", -1, 0.0f, 0.0f, {}},
        {"halt drops the jobs before the ramp end", 0, t, t + 5.0f, {}},
        {"halt drops nothing after the ramp end", 0, t, t - 1.0f, {{3, 5, 1}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        gefahren.clear();
        // The first case leaves row 2 pending, so the table is initialised again before each case.
        LokAuftrag_Init();
        G().Nothalt_aktiv = f.nothalt;
        G().Lok_Tab(3).HaltZeit = f.haltZeit;
        G().Lok_Tab(3).AuftragEnde = f.rampenEnde;
        lokauftrag(1, t, 3, 5);
        lokauftrag(2, t + 2.0f, 3, 6);
        takt();
        EXPECT_EQ(gefahren, f.gefahren);
        const bool alleWeg = f.nothalt == -1 || f.rampenEnde > t;
        // Row 2 is due two seconds later, so a negative time there can only come from dropping.
        // Row 1 turns negative in every case, either run or dropped, and so cannot tell the two
        // apart.
        EXPECT_EQ(G().Lok_Auftrag_Tab(2).Zeit < 0.0f, alleWeg);
        EXPECT_EQ(G().Lok_Auftrag_Tab(1).Zeit < 0.0f, true);
    }
}

TEST_F(Cycle, LocoJobsUpdateTheRecordAndCallFunctions)
{
    Lok_Satz& lok = G().Lok_Tab(3);
    lok.Fahrtrichtung = -1;
    lok.Fahrstufe = 9;
    int pfeil = 0;
    linkHooks().Richtungspfeile_Lok = [&](int16_t&, int16_t& x) { pfeil = x; };
    // The function panel of loco 3 is open: a function job shows there.
    frmAbl().picSonderf.setVisible(true);
    frmAbl().txtFAdr.setText(QStringLiteral("3"));
    // Both jobs are due in the same pass. The first sends step 5 and turns the loco from -1 to 1;
    // the second switches function 4 on without a drive command, and the record ends at its step
    // 0.
    lokauftrag(1, jetzt(), 3, 5);
    lokauftrag(2, jetzt(), 3, 0, 4);
    takt();
    EXPECT_EQ(G().Lok_Tab(3).Fahrstufe, 0);
    EXPECT_EQ(G().Lok_Tab(3).Fahrtrichtung, 1);
    EXPECT_EQ(pfeil, 1);
    EXPECT_EQ(gefahren, (std::vector<std::tuple<int, int, int>>{{3, 5, 1}}));
    EXPECT_EQ(frmAbl().picAusl[4].tag(), QStringLiteral("1"));
    // Nothing pending: the table is empty again.
    EXPECT_EQ(G().Lok_Auftrag_Tab(0).Zeit, EmptyJobTime);
    EXPECT_EQ(G().Lok_Auftrag_Tab(1).Zeit, EmptyJobTime);
}

TEST_F(Cycle, LocoJobShowsOnThePanelOrTheLocoBar)
{
    struct Fall {
        const char* name;
        QString imPult;
        int16_t partner, stufe;
        QString gezeigt;   // hook calls
        int16_t aktLok;
    };
    // The panel caption is compared with the job's loco and then with its partner, stored as a
    // negative number (-8 for loco 8). If the partner is on the panel, the job appears in both
    // places and AktLokNr becomes the partner's number. A caption of " 8" shows that leading
    // blanks do not matter.
    const Fall faelle[] = {
        {"loco on the panel", QStringLiteral("3"), DoppelLok_Keine, 5, QStringLiteral("pult 5"), 3},
        {"another loco on the panel", QStringLiteral("8"), DoppelLok_Keine, 5, QStringLiteral("leiste 3 5 1"), 0},
        {"stop shown on the panel only at 0 or more", QStringLiteral("3"), DoppelLok_Keine, -1, QString(), 0},
        {"partner on the panel", QStringLiteral(" 8"), -8, 5, QStringLiteral("leiste 3 5 1|pult 5"), 8},
        {"empty caption reads as loco 0", QString(), DoppelLok_Keine, 5, QStringLiteral("leiste 3 5 1"), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList gezeigt;
        linkHooks().Fahrpult_Anzeigen = [&](int16_t& s) { gezeigt << QStringLiteral("pult %1").arg(s); };
        linkHooks().Lokleiste_Stand = [&](int16_t& l, int16_t& s, int16_t& r) {
            gezeigt << QStringLiteral("leiste %1 %2 %3").arg(l).arg(s).arg(r);
        };
        // A port that is not open: the drive command itself shows nothing.
        G().ComPortNr = 7;
        LokAuftrag_Init();
        G().AktLokNr = 0;
        frmKVL().lblLokNr.setCaption(f.imPult);
        G().Lok_Tab(3).DoppelLok = f.partner;
        lokauftrag(1, jetzt(), 3, f.stufe);
        // Must follow lokauftrag(), which replaces the whole row and would wipe this flag.
        G().Lok_Auftrag_Tab(1).Anzeigen = -1;
        takt();
        EXPECT_EQ(gezeigt.join(u'|'), f.gezeigt);
        EXPECT_EQ(G().AktLokNr, f.aktLok);
    }
}

TEST_F(Cycle, FreeEventIsMovedOnByTheCoupledContactsBlockTime)
{
    Kont_Satz& k = kontakt(5, 3, 3);
    k.KoppelKont = 6;
    // The coupled contact's block time of 4 differs from contact 5's own 5, so the new due time t
    // + 4 shows which of the two was used.
    kontakt(6, 3, 3).Sperrzeit = 4;
    const float t = jetzt();
    kontaktereignis(1, t, 5, 2);
    takt();
    EXPECT_EQ(G().Kont_Tab(5).Stat, 3);
    EXPECT_EQ(G().Zeitauftrag_Tab(1).Zeit, t + 4.0f);
    // The flag records that the delay has been granted. Without it the event would be moved on
    // again each time it fell due and the contact would never become free.
    EXPECT_EQ(G().Kont_Tab(5).KoppelErledigt, -1);
    takt();
    EXPECT_EQ(G().Kont_Tab(5).Stat, 3);
    uhr->advance(4.0);
    takt();
    EXPECT_EQ(G().Kont_Tab(5).Stat, 2);
    EXPECT_EQ(G().Kont_Tab(5).KoppelErledigt, 0);
    EXPECT_EQ(G().Zeitauftrag_Tab(0).Zeit, EmptyJobTime);
}

TEST_F(Cycle, DimaxEventsClearTheContactInEveryImage)
{
    G().DigSysNr = 11;
    struct Fall {
        int16_t stat, sperrzeit;
    };
    for (const Fall& f : {Fall{3, 0}, Fall{2, 5}}) {
        SCOPED_TRACE(f.stat);
        // The contact starts in the opposite state to the event: 5 - 3 = 2 for an occupied event,
        // 5 - 2 = 3 for a free one.
        kontakt(5, 3, 5 - f.stat).Sperrzeit = f.sperrzeit;
        Glob& g = G();
        for (QByteArray* b : {&g.BufRM, &g.BufTr, &g.BufTrn, &g.BufTra, &g.BufRMa})
            *b = bild({5, 6});
        kontaktereignis(1, jetzt(), 5, f.stat);
        takt();
        // Contacts 5 and 6 share the first byte, 0x08 and 0x04. It must go from 0x0C to 0x04 in
        // all five images, leaving the neighbour's bit alone.
        for (QByteArray* b : {&g.BufRM, &g.BufTr, &g.BufTrn, &g.BufTra, &g.BufRMa})
            EXPECT_EQ(*b, bild({6}));
    }
}

TEST_F(Cycle, EventBeyondMaxKontNrIsRetiredAndFreesTheRowsBehindIt)
{
    kontakt(5);
    traceOeffnen(6);
    // Four modules give 64 contacts, so 70 is out of range. As the lowest due row is taken first,
    // this row would block row 2 for good if it were not marked done.
    kontaktereignis(1, jetzt(), 70, 3);
    kontaktereignis(2, jetzt(), 5, 3);
    takt();
    EXPECT_LT(G().Zeitauftrag_Tab(1).Zeit, 0.0f);
    takt();
    EXPECT_EQ(aktivitaeten, (std::vector<std::pair<int, int>>{{5, 0}}));
    const QStringList zeilen = traceZeilen(6);
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_TRUE(zeilen.join(u'|').contains(QStringLiteral("Kontakt 70 > Max_KontNr 64: Ereignis verworfen")));
}

TEST_F(Cycle, RowDueAtZeroRunsOnce)
{
    kontakt(5);
    // Turning the sign of 0 gives no value below 0, so such a row cannot be marked done that way.
    // The later second row in each table keeps it from being emptied, and three passes would
    // expose a repeat.
    schaltauftrag(1, 0.0f, 12, 3);
    schaltauftrag(2, jetzt() + 100.0f, 13, 3);
    lokauftrag(1, 0.0f, 3, 5);
    lokauftrag(2, jetzt() + 100.0f, 3, 5);
    kontaktereignis(1, 0.0f, 5, 3);
    kontaktereignis(2, jetzt() + 100.0f, 5, 3);
    for (int pass = 1; pass <= 3; ++pass)
        takt();
    EXPECT_EQ(geschaltet.size(), 1u);
    EXPECT_EQ(gefahren.size(), 1u);
    EXPECT_EQ(aktivitaeten.size(), 1u);
}

TEST_F(Cycle, OccupiedAndFreeEventsWriteTheirTraceLines)
{
    traceOeffnen(6);
    // Fractions of 0.25, 0.125 and 0.5 are exact in a float of this size, so the printed numbers
    // do not depend on rounding.
    um(43200.25);
    Kont_Satz& k = kontakt(5);
    k.SperrEnde = 0.0f;
    kontaktereignis(1, 43200.0f, 5, 3);
    takt();
    G().Kont_Tab(5).Gesperrt = -1;
    G().Kont_Tab(5).SperrEnde = 43205.5f;
    // Row 1 can be used again because the first pass left nothing pending. The contact is locked
    // by now, yet the free event still goes through.
    kontaktereignis(1, 43200.125f, 5, 2);
    takt();
    const QStringList zeilen = traceZeilen(6);
    // The in/out trace's message line (its tab to column 60 falls past the
    // text and starts a line of its own), then the Print # lines.
    EXPECT_EQ(zeilen, (QStringList{
                          QStringLiteral("Le-Msg: 43200.25   43200.25>=432005 ->set  Stat=2 following->3 block time=0 "),
                          QString(59, u' ') + QStringLiteral(" "),
                          QStringLiteral(" 43200.25 >= 43200.12 5->free  block time till=  43205.5 "),
                          QStringLiteral(" Stat= 3  following-> 8 "),
                          QStringLiteral(" block time= 43205.5 "),
                      }));
}

TEST_F(Cycle, TickDuringAPassStartsNoSecondPass)
{
    kontakt(5);
    kontakt(6);
    kontaktereignis(1, jetzt(), 5, 3);
    // This second due event is the bait: a nested pass would take it, call the hook again and
    // raise the count to 2.
    kontaktereignis(2, jetzt(), 6, 3);
    int paesse = 0;
    engineHooks().Kont_Aktivitaeten = [&](int16_t k, int16_t) {
        ++paesse;
        aktivitaeten.emplace_back(k, 0);
        // The activity re-enables the timer and lets events run; a tick
        // arrives meanwhile.
        frmKVL().trmTimer1.setEnabled(true);
        frmKVL().trmTimer1.click();
        Warten_Ereignisse(0.2f);
    };
    takt();
    EXPECT_EQ(paesse, 1);
    EXPECT_EQ(aktivitaeten, (std::vector<std::pair<int, int>>{{5, 0}}));
}

TEST_F(Cycle, RunTimeErrorInAPassIsReportedAndTheCycleGoesOn)
{
    kontakt(5);
    schaltauftrag(1, jetzt(), 999, 3);  // beyond Mag_Tab
    // The answer is queued before the pass because the error message appears inside takt(). The
    // handler has to name itself in the message and switch the timer back on, or the cycle would
    // stop after one error.
    port.answerMsgBox(vb::vbOK);
    takt();
    EXPECT_TRUE(port.last().prompt.contains(QStringLiteral("trmTimer1")) ||
                port.last().title.contains(QStringLiteral("trmTimer1")))
        << port.last().prompt.toStdString();
    EXPECT_TRUE(frmKVL().trmTimer1.enabled());
}

} // namespace
} // namespace kvl::engine_test
