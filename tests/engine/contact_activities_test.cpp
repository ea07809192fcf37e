// Contact activities: the gates and what each leaves behind, the start time
// handed to the loco activity, the post-part's events, and the block's
// accessory, route and marker items.

#include "engine/engine_fixture.h"

#include "kvl2001/engine/block_activities.h"
#include "kvl2001/engine/contact_activities.h"
#include "kvl2001/engine/routes.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/forms/frm_kvl.h"

namespace kvl::engine_test {
namespace {

class ContactActivitiesTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetFStDaten();
        frmKVL().picAutomatik.setTag(QStringLiteral("True"));
        // Both hooks replace the real activities with recorders, so the tests see whether and with
        // what arguments Kont_Aktivitaeten calls them, without running them.
        engineHooks().Kont_Aktivitaeten_Frei = [this](int16_t k, int16_t m) {
            frei.emplace_back(k, m);
            return false;
        };
        // FSt_SchZ is stored at the moment of the call because it is back at 0 once
        // Kont_Aktivitaeten returns; afterwards the start time could no longer be read.
        engineHooks().Lok_Aktivitaet = [this](int16_t k, bool f, float t1) {
            lok.push_back({k, f, t1, G().FSt_SchZ});
        };
        // Reference time for every expected event and start time; the tests add their delays to
        // this reading.
        t = vb::Timer();
    }
    // Gives an occupied contact (Stat 3) whose block names no accessory, route or loco, so a test
    // sets only the item it is about. The row and its Kont_Zusatz entry are overwritten first,
    // since the table loops use the same contact again and marks such as Gesperrt or
    // FreiAusstehend would otherwise carry over.
    Kont_Satz& belegt(int n, int16_t art = 1)
    {
        G().Kont_Tab(n) = Kont_Satz{};
        G().Kont_Zusatz(n) = Kont_Zusatz_Satz{0, -1};
        Kont_Satz& k = kontakt(n, art, 3);
        k.Belegt = Kont_Aktion{};
        k.Belegt.MagArtikel = -1;
        k.Belegt.FStNr1 = -1;
        k.Belegt.FStNr2 = -1;
        k.Belegt.LokNr = -1;
        // With no check contact named the block is not deferred; the check contact test sets both
        // fields itself.
        k.WarteKont = 0;
        k.WarteLok = -1;
        return k;
    }
    void laufen(int16_t k, int16_t modus = 0) { Kont_Aktivitaeten(k, modus); }

    struct LokAufruf {
        int16_t k;
        bool frei;
        float t1;
        float start;
    };
    std::vector<std::pair<int16_t, int16_t>> frei;
    std::vector<LokAufruf> lok;
    float t = 0.0f;
};

TEST_F(ContactActivitiesTest, GatesAndWhatTheyLeaveBehind)
{
    // blockLaeuft is read from the loco recorder, ereignisse counts the filed events and schz is
    // what remains of the 5.0 put into FSt_SchZ. The two outcomes are separate: under schedule
    // control with AutoFrei, or when the special loco is elsewhere, the block is skipped but the
    // post-part still files its one event.
    struct Fall {
        const char* name;
        std::function<void(ContactActivitiesTest&)> vorher;
        int16_t kontakt;
        bool blockLaeuft;
        std::size_t ereignisse;
        float schz;
    };
    const std::vector<Fall> faelle = {
        {"automatic mark off keeps FSt_SchZ",
         [](auto&) { frmKVL().picAutomatik.setTag(QStringLiteral("False")); }, 12, false, 0, 5.0f},
        {"contact 0", [](auto&) {}, 0, false, 0, 0.0f},
        {"above Max_KontNr", [](auto&) {}, 65, false, 0, 0.0f},
        {"inside its block time", [](auto&) { G().Kont_Tab(12).SperrEnde = vb::Timer() + 2.0f; }, 12, false, 0, 0.0f},
        {"free", [](auto&) { G().Kont_Tab(12).Stat = 2; }, 12, false, 0, 0.0f},
        {"locked", [](auto&) { G().Kont_Tab(12).Gesperrt = -1; }, 12, false, 0, 0.0f},
        {"occupied", [](auto&) {}, 12, true, 1, 0.0f},
        {"schedule control without automatic free", [](auto&) { G().Fpl_Betrieb = 1; }, 12, false, 0, 0.0f},
        {"schedule control with automatic free",
         [](auto&) {
             G().Fpl_Betrieb = 1;
             G().Kont_Tab(12).AutoFrei = -1;
         },
         12, false, 1, 0.0f},
        {"special loco not on the contact", [](auto&) {
             G().Kont_Tab(12).AnzSpezLok = 1;
             G().Kont_Tab(12).SpezLok(1) = 3;
         }, 12, false, 1, 0.0f},
        {"special loco on the contact", [](auto&) {
             G().Kont_Tab(12).AnzSpezLok = 1;
             G().Kont_Tab(12).SpezLok(1) = 3;
             G().Kont_Tab(12).Loco = 3;
         }, 12, true, 1, 0.0f},
        {"special loco on the loco-source contact", [](auto&) {
             // LokNr -2 makes the block take its loco from contact LokVonKont. Contact 12 itself
             // holds no special loco, but contact 20 has loco 4, which matches the second entry,
             // so the block runs. The unused first entry of -1 must not end the search.
             Kont_Satz& k = G().Kont_Tab(12);
             k.AnzSpezLok = 2;
             k.SpezLok(1) = -1;
             k.SpezLok(2) = 4;
             k.Belegt.LokNr = -2;
             k.Belegt.LokVonKont = 20;
             G().Kont_Tab(20).Loco = 4;
         }, 12, true, 1, 0.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Events filed by the case before would be counted again, and the first case leaves the
        // automatic mark at False, so both are put back before each case.
        Auftraege_Init();
        G().Fpl_Betrieb = 0;
        frmKVL().picAutomatik.setTag(QStringLiteral("True"));
        belegt(12);
        kontakt(20);
        lok.clear();
        f.vorher(*this);
        // Set after vorher and just before the run, so that a remaining 5.0 proves the run
        // returned before touching it. Only the switched-off automatic mark does so; the other
        // gates leave 0.
        G().FSt_SchZ = 5.0f;
        laufen(f.kontakt);
        EXPECT_EQ(!lok.empty(), f.blockLaeuft);
        EXPECT_EQ(ereignisse().size(), f.ereignisse);
        EXPECT_EQ(G().FSt_SchZ, f.schz);
    }
}

TEST_F(ContactActivitiesTest, PendingFreeBlockRunsFirstEvenForAFreeContact)
{
    Kont_Satz& k = belegt(12);
    k.Stat = 2;
    // The mark means that the FREE block is still owed. It is worked off before the gate for free
    // contacts, so the hook gets contact 12 with the mode 1 of the call, the mark is cleared, and
    // the block itself still does not run.
    k.FreiAusstehend = -1;
    laufen(12, 1);
    EXPECT_EQ(frei, (std::vector<std::pair<int16_t, int16_t>>{{12, 1}}));
    EXPECT_EQ(G().Kont_Tab(12).FreiAusstehend, 0);
    EXPECT_TRUE(lok.empty());
    // An occupied contact that passes the gates gets the mark.
    belegt(13);
    laufen(13);
    EXPECT_EQ(G().Kont_Tab(13).FreiAusstehend, -1);
}

TEST_F(ContactActivitiesTest, ClockContactsAlsoUnderScheduleControl)
{
    // belegt leaves AutoFrei unset, and under schedule control that stops an ordinary contact at
    // the gates. The clock contacts must work all the same, so both control values expect
    // identical results.
    for (int16_t fpl : {int16_t(0), int16_t(1)}) {
        SCOPED_TRACE(fpl);
        G().Fpl_Betrieb = fpl;
        G().Zeitraffer = 1;
        FD().Modellzeit = 0.0f;
        FD().UhrSt_Wiederh = 0;
        belegt(62); // Max_KontNr - 2
        // The second to last contact before Max_KontNr starts the model clock: 64 - 2 = 62.
        // Contact 63 below stops it again and disables the timer.
        laufen(62);
        EXPECT_EQ(G().Uhr_Laeuft, -1);
        EXPECT_TRUE(frmKVL().trmModellZeit.enabled());
        EXPECT_EQ(FD().UhrSt_Wiederh, 1);
        EXPECT_EQ(FD().Modellzeit, t);
        belegt(63);
        laufen(63);
        EXPECT_EQ(G().Uhr_Laeuft, 0);
        EXPECT_FALSE(frmKVL().trmModellZeit.enabled());
    }
}

TEST_F(ContactActivitiesTest, CheckContactDefersIntoItsRow)
{
    // bedingung goes into WarteLok and says what contact 30 must fulfil: -3 occupied or locked, -2
    // any loco, a loco number exactly that loco. Loco 0 counts as a loco, so an empty contact must
    // not hold 0.
    struct Fall {
        const char* name;
        int16_t bedingung;
        std::function<void()> pruefkontakt;
        int16_t modus;
        bool laeuft;
    };
    const std::vector<Fall> faelle = {
        {"-3 free", -3, [] {}, 0, false},
        {"-3 occupied", -3, [] { G().Kont_Tab(30).Stat = 3; }, 0, true},
        {"-3 locked", -3, [] { G().Kont_Tab(30).Gesperrt = -1; }, 0, true},
        {"-2 no loco", -2, [] {}, 0, false},
        {"-2 a loco", -2, [] { G().Kont_Tab(30).Loco = 0; }, 0, true},
        {"n other loco", 5, [] { G().Kont_Tab(30).Loco = 6; }, 0, false},
        {"n that loco", 5, [] { G().Kont_Tab(30).Loco = 5; }, 0, true},
        {"mode 4 skips the check", -3, [] {}, 4, true},
        {"other value: no check", -7, [] {}, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Auftraege_Init();
        lok.clear();
        Kont_Satz& k = belegt(12);
        k.WarteKont = 30;
        k.WarteLok = f.bedingung;
        // Contact 30 and its waiting entry are cleared for each case; otherwise the 12 left by a
        // deferred case would still stand there when the next case expects 0.
        G().Kont_Tab(30) = Kont_Satz{};
        G().Kont_Zusatz(30) = Kont_Zusatz_Satz{0, -1};
        kontakt(30);
        f.pruefkontakt();
        laufen(12, f.modus);
        EXPECT_EQ(!lok.empty(), f.laeuft);
        const Kont_Zusatz_Satz z = G().Kont_Zusatz(30);
        if (f.laeuft) {
            EXPECT_EQ(z.WartenderKont, 0);
            EXPECT_EQ(ereignisse().size(), 1u); // the post-part ran
        } else {
            // The deferred run is noted in the row of the checked contact, not in that of the
            // waiting one: entry 30 names contact 12 and the condition it waits for.
            EXPECT_EQ(z.WartenderKont, 12);
            EXPECT_EQ(z.WarteLok, f.bedingung);
            EXPECT_TRUE(ereignisse().empty()); // no block time, no FREE event
            EXPECT_EQ(G().Kont_Tab(12).SperrEnde, 0.0f);
        }
    }
}

TEST_F(ContactActivitiesTest, LocoActivityStartsAfterTheRoutes)
{
    // Without routes: 0.0555 + 0.1 + 0.6.
    belegt(12);
    laufen(12);
    ASSERT_EQ(lok.size(), 1u);
    EXPECT_FALSE(lok[0].frei);
    EXPECT_EQ(lok[0].t1, t);
    // At noon, 43200 s, neighbouring float values lie 1/256 s (about 0.004 s) apart, so a sum
    // built in several steps needs a wider tolerance than one addition.
    EXPECT_NEAR(lok[0].start, t + 0.7555f, 0.01f); // single precision near noon
    EXPECT_EQ(G().FSt_SchZ, 0.0f);

    // Two routes: the second starts 0.1 s after the first's last switching.
    lok.clear();
    Auftraege_Init();
    for (int r : {4, 5}) {
        FSt_Satz& h = G().FSt_Kopf(r);
        h.Definiert = -1;
        h.StartX = 10 * r;
        h.AnzEl = 1;
        // The element index comes first and the route second. Each route gets one turnout with the
        // route's own number, so slots 1 and 2 of Schaltauftrag_Tab show the two routes in order.
        FSt_El_Satz& e = G().FSt_Elemente(1, r);
        e.MagNr = static_cast<int16_t>(r);
        e.Art = 6;
        e.SollStellung = 3;
        G().Mag_Tab(r).Art = 6;
        // Milliseconds: 200 appears as 0.2 s in the times below. The first route switches at
        // 0.0555, the second at 0.0555 + 0.2 + 0.1 = 0.3555, and the loco starts at 0.3555 + 0.2 +
        // 0.6 = 1.1555 s after t.
        G().Mag_Tab(r).Schaltdauer = 200;
    }
    Kont_Satz& k = belegt(13);
    k.Belegt.FStNr1 = 4;
    k.Belegt.FStAktion1 = 3;
    k.Belegt.FStNr2 = 5;
    k.Belegt.FStAktion2 = 3;
    laufen(13);
    std::vector<float> zeiten;
    for (int i = 1; i <= 2; ++i)
        zeiten.push_back(G().Schaltauftrag_Tab(i).Zeit);
    ASSERT_EQ(zeiten.size(), 2u);
    EXPECT_NEAR(zeiten[0], t + 0.0555f, 0.002f);
    EXPECT_NEAR(zeiten[1], t + 0.0555f + 0.2f + 0.1f, 0.01f);
    ASSERT_EQ(lok.size(), 1u);
    EXPECT_NEAR(lok[0].start, t + 0.0555f + 0.2f + 0.1f + 0.2f + 0.6f, 0.01f);
}

TEST_F(ContactActivitiesTest, PostPartFilesTheFreeEventByTypeAndControl)
{
    // verzug is the time of the FREE event relative to t, the block time less 0.2 s: 5 - 0.2 =
    // 4.8. A block time of 0 gives -0.2, an event that is already due when filed. stat is the
    // contact's state after the run; only the reed contact with block time 0 is free (2) at once.
    struct Fall {
        const char* name;
        int16_t art;
        int16_t fpl;
        int16_t sperrzeit;
        std::function<void()> vorher;
        bool freiEreignis;
        float verzug;
        int16_t stat;
    };
    const std::vector<Fall> faelle = {
        {"reed", 1, 0, 5, [] {}, true, 4.8f, 3},
        {"switch track", 2, 0, 5, [] {}, true, 4.8f, 3},
        {"contact track, no loco, no back-link", 3, 0, 5, [] {}, true, 4.8f, 3},
        {"contact track with a loco", 3, 0, 5, [] { G().Kont_Tab(12).Loco = 2; }, false, 0, 3},
        {"detector, back-linked contact occupied", 4, 0, 5,
         [] {
             G().Kont_Tab(12).GekoppeltVon = 30;
             G().Kont_Tab(30).Stat = 3;
         },
         false, 0, 3},
        {"reed, block time 0", 1, 0, 0, [] {}, true, -0.2f, 2},
        {"contact track, block time 0, no back-link", 3, 0, 0, [] {}, false, 0, 3},
        {"contact track, block time 0, back-linked free", 3, 0, 0, [] { G().Kont_Tab(12).GekoppeltVon = 30; },
         true, -0.2f, 3},
        {"schedule control", 3, 1, 5, [] { G().Kont_Tab(12).AutoFrei = -1; }, true, 4.8f, 3},
        {"other control", 3, 2, 5, [] {}, false, 0, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Auftraege_Init();
        G().Fpl_Betrieb = f.fpl;
        Kont_Satz& k = belegt(12, f.art);
        k.Sperrzeit = f.sperrzeit;
        G().Kont_Tab(30) = Kont_Satz{};
        kontakt(30);
        f.vorher();
        laufen(12);
        const auto e = ereignisse();
        if (f.freiEreignis) {
            ASSERT_EQ(e.size(), 1u);
            EXPECT_EQ(std::get<0>(e[0]), 12);
            EXPECT_EQ(std::get<1>(e[0]), 2);
            EXPECT_NEAR(std::get<2>(e[0]), t + f.verzug, 0.002f);
        } else {
            EXPECT_TRUE(e.empty());
        }
        // The end of the block time is written in every case, including those that file no FREE
        // event.
        EXPECT_NEAR(G().Kont_Tab(12).SperrEnde, t + f.sperrzeit - 0.2f, 0.002f);
        EXPECT_EQ(G().Kont_Tab(12).Stat, f.stat);
    }
}

TEST_F(ContactActivitiesTest, CoupledContactAndLockedContactEvents)
{
    Kont_Satz& k = belegt(12, 1);
    k.KoppelKont = 20;
    // The coupled contact's OCCUPIED event comes 5 - 0.2 = 4.8 s after t; the 3 s set here for
    // contact 20 must not show up in that time.
    kontakt(20).Sperrzeit = 3;
    laufen(12);
    auto e = ereignisse();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(std::get<0>(e[0]), 20);
    EXPECT_EQ(std::get<1>(e[0]), 3);
    EXPECT_NEAR(std::get<2>(e[0]), t + 4.8f, 0.002f);

    // Locked by an accessory while its activities run (the lock came after
    // the gates, as a switching of its own block does).
    Auftraege_Init();
    Kont_Satz& l = belegt(14, 3);
    l.KoppelKont = 20;
    G().Mag_Tab(9).Art = 10;
    G().Mag_Tab(9).Stellung = 2;
    // Accessory 9 at position 2 locks contact 14, and the block of 14 switches it to just that
    // position. The contact therefore passes the gates unlocked and is locked by the time the
    // post-part runs.
    G().Mag_SperrKont(0, 9) = 14;
    l.Belegt.MagArtikel = 9;
    l.Belegt.MagStellung = 2;
    laufen(14);
    e = ereignisse();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(std::get<0>(e[1]), 14);
    // The event comes 7.8 s after t, 3 s later than for an unlocked contact. SperrEnde keeps the
    // accessory's lock value and is not overwritten with a time, or the lock would run out.
    EXPECT_NEAR(std::get<2>(e[1]), t + 5.0f + 3.0f - 0.2f, 0.002f);
    EXPECT_EQ(G().Kont_Tab(14).SperrEnde, SperrEnde_Magnet);
}

TEST_F(ContactActivitiesTest, TrackingHandsTheLocoOver)
{
    // Rule: contact 12 is reached from contact 11.
    G().LokV_Tab(0, 0, 12) = 11;
    belegt(12).OhneVerfolgung = 0;
    kontakt(11).Loco = 7;
    laufen(12);
    EXPECT_EQ(G().Kont_Tab(12).Loco, 7);
    // The loco is moved, not copied: contact 11 goes back to -1, the value for no loco, so loco 7
    // stands on one contact only.
    EXPECT_EQ(G().Kont_Tab(11).Loco, -1);
    EXPECT_EQ(G().Kont_Tab(11).OhneVerfolgung, 0);
}

TEST_F(ContactActivitiesTest, ErrorRetryRunsAgainAbortGoesToThePostPart)
{
    Kont_Satz& k = belegt(12);
    k.Belegt.MarkerNr = 101; // beyond Marker_Tab
    k.Belegt.MarkerWert = 1;
    // The answers are used up in this order. Retry runs the block again, which fails on the same
    // marker; Abort then leaves the block, so no loco activity starts, but the post-part still
    // files its event and resets FSt_SchZ.
    port.answerMsgBox(vb::vbRetry);
    port.answerMsgBox(vb::vbAbort);
    laufen(12);
    EXPECT_TRUE(port.last().prompt.contains(QStringLiteral("Int/Co/T(7)")));
    EXPECT_TRUE(lok.empty());
    EXPECT_EQ(ereignisse().size(), 1u);
    EXPECT_EQ(G().FSt_SchZ, 0.0f);
    // Ignore goes on with the next item.
    Auftraege_Init();
    belegt(13).Belegt.MarkerNr = 101;
    port.answerMsgBox(vb::vbIgnore);
    laufen(13);
    EXPECT_EQ(lok.size(), 1u);
}

// These tests call the item functions directly with a block of their own, so no gates, check
// contact or post-part take part.
class BlockItemsTest : public ContactActivitiesTest {};

TEST_F(BlockItemsTest, AccessoryItem)
{
    // magNr is the number left in E().MagNr, which is set even when nothing is switched, as for
    // position 0 or a reserved accessory. Zaehler_MagNr is set only when the switching took place,
    // since the counter check must not run for a refused one.
    struct Fall {
        const char* name;
        int16_t artikel, stellung;
        std::function<void()> vorher;
        int16_t magNr;
        bool geschaltet;
    };
    const std::vector<Fall> faelle = {
        {"position 0 switches nothing but names the accessory", 9, 0, [] {}, 9, false},
        {"none", -1, 2, [] {}, 0, false},
        {"accessory 0", 0, 2, [] {}, 0, false},
        {"reserved", 9, 3, [] { G().Mag_Tab(9).Reserviert = -1; }, 9, false},
        {"reserved, switch also when reserved", 9, 3,
         [] {
             G().Mag_Tab(9).Reserviert = -1;
             G().Mag_Tab(9).AuchReserviert = -1;
         },
         9, true},
        {"plain", 9, 3, [] {}, 9, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        E().MagNr = 0;
        E().Zaehler_MagNr = 0;
        Mag_Satz& m = G().Mag_Tab(9);
        m = Mag_Satz{};
        m.Art = 6;
        m.Stellung = 2;
        f.vorher();
        Kont_Aktion a;
        a.MagArtikel = f.artikel;
        a.MagStellung = f.stellung;
        Akt_Magnet(a, Block::Belegt);
        EXPECT_EQ(E().MagNr, f.magNr);
        EXPECT_EQ(G().Mag_Tab(9).Stellung, f.geschaltet ? f.stellung : 2);
        EXPECT_EQ(E().Zaehler_MagNr, f.geschaltet ? 9 : 0);
    }
    // The FREE run does not name the accessory for the counter check.
    E().Zaehler_MagNr = 0;
    Kont_Aktion a;
    a.MagArtikel = 9;
    a.MagStellung = 4;
    Akt_Magnet(a, Block::Frei);
    EXPECT_EQ(G().Mag_Tab(9).Stellung, 4);
    EXPECT_EQ(E().Zaehler_MagNr, 0);
}

TEST_F(BlockItemsTest, CoupledAccessoryIsFiledAndANegativeOneOnlyDrawn)
{
    Auftraege_Init();
    Mag_Satz& m = G().Mag_Tab(9);
    m.Art = 6;
    m.KoppelMag = 11;
    G().Mag_Tab(11).Art = 6;
    Kont_Aktion a;
    a.MagArtikel = 9;
    a.MagStellung = 3;
    Akt_Magnet(a, Block::Belegt);
    EXPECT_EQ(G().Schaltauftrag_Tab(1).MagNr, 11);
    EXPECT_EQ(G().Mag_Tab(11).Stellung, 3);
    // Slot 1 still holds the job for 11 from the first run, so it must be emptied before the check
    // that a negative KoppelMag files none.
    Auftraege_Init();
    G().Mag_Tab(9).KoppelMag = -9;
    Akt_Magnet(a, Block::Belegt);
    EXPECT_EQ(G().Schaltauftrag_Tab(1).MagNr, 0);
}

TEST_F(BlockItemsTest, RoutesWithAlternativesAndMarkers)
{
    // Routes 3, 4, 6 share their symbols; route 2 lies below.
    for (int r : {2, 3, 4, 5, 6}) {
        FSt_Satz& h = G().FSt_Kopf(r);
        h.Definiert = -1;
        // Start and target symbols decide which routes are alternatives: 2, 3, 4 and 6 run from 10
        // to 20, while 5 starts at 99 and is passed over.
        h.StartX = r == 5 ? 99 : 10;
        h.ZielX = 20;
        h.AnzEl = 1;
        FSt_El_Satz& e = G().FSt_Elemente(1, r);
        e.MagNr = static_cast<int16_t>(10 + r);
        e.Art = 6;
        e.SollStellung = 3;
        G().Mag_Tab(10 + r).Art = 6;
    }
    G().Mag_Tab(13).Reserviert = -1; // route 3 is refused
    // Route 3 is refused because its accessory 13 is reserved. The search goes upwards and stops
    // at the first route it can set, so 4 becomes active, 6 is left alone and the lower 2 is never
    // tried.
    Akt_Fahrstrasse(3, 9);
    EXPECT_EQ(G().FSt_Kopf(4).Aktiv, -1);
    EXPECT_EQ(G().FSt_Kopf(6).Aktiv, 0);
    EXPECT_EQ(G().FSt_Kopf(2).Aktiv, 0);
    // Next time 4 is active too: 6 is set, never 5 (other symbols).
    Akt_Fahrstrasse(3, 3);
    EXPECT_EQ(G().FSt_Kopf(6).Aktiv, -1);
    EXPECT_EQ(G().FSt_Kopf(5).Aktiv, 0);
    // Release (8) never searches.
    Akt_Fahrstrasse(6, 8);
    EXPECT_EQ(G().FSt_Kopf(6).Aktiv, 0);
    EXPECT_EQ(G().FSt_Kopf(4).Aktiv, -1);

    // Marker 5 filled with 5 names route 5 in the same block; erased last.
    Kont_Aktion a;
    a.MarkerNr = 5;
    a.MarkerWert = 5;
    a.MarkerFSt = 5;
    a.MarkerFStAktion = 3;
    a.MarkerLoeschen = 5;
    // The order matters: the route item reads the number that the first call has just stored, and
    // erasing before it would leave 0, which names no route.
    Akt_Marker_Setzen(a);
    Akt_Marker_Fahrstrasse(a);
    Akt_Marker_Loeschen(a);
    EXPECT_EQ(G().FSt_Kopf(5).Aktiv, -1);
    EXPECT_EQ(G().Marker_Tab(5), 0);
    // A marker value of 0 or beyond the route table is skipped.
    for (int16_t wert : {int16_t(0), static_cast<int16_t>(G().MaxFst + 1)}) {
        G().Marker_Tab(7) = wert;
        Kont_Aktion b;
        b.MarkerFSt = 7;
        b.MarkerFStAktion = 3;
        Akt_Marker_Fahrstrasse(b);
    }
    EXPECT_EQ(G().FSt_Kopf(0).Aktiv, 0);
}

} // namespace
} // namespace kvl::engine_test
