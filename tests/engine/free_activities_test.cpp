/*
 * Drives the FREE block of a contact, first by calling Kont_Aktivitaeten_Frei directly and then
 * through the job table and the timer handler. The fixture gives contact 12 a block whose visible
 * effect is a marker, so a test resets the marker, sets up a condition, triggers the block and
 * reads the marker back. A true result from the call means that the block was deferred to a check
 * contact; a block that runs and one that is gated off both give false. The deferral tests share
 * contact 14 as the check contact, whose occupation later releases the waiting block.
 */
#include "engine_fixture.h"

#include "kvl2001/drawing/contact_drawing.h"
#include "kvl2001/engine/free_activities.h"
#include "kvl2001/engine/run_cycle.h"
#include "kvl2001/files/files_data.h"

namespace kvl::engine_test {
namespace {

// Contact 12's FREE block sets marker 5 to 3, which shows that it ran.
class FreeActivities : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        G().DigSysNr = 7;
        Kont_Satz& k = kontakt(12);
        // -1 marks the block as still owed. It has to stay -1 for as long as the block is deferred
        // and falls to 0 once the block has run.
        k.FreiAusstehend = -1;
        k.Frei.MarkerNr = 5;
        k.Frei.MarkerWert = 3;
        // With -1 in the loco, accessory and route numbers, the marker is the one item of the
        // block that names a target.
        k.Frei.LokNr = -1;
        k.Frei.MagArtikel = -1;
        k.Frei.FStNr1 = -1;
        k.Frei.FStNr2 = -1;
        kontakt(14);
    }
    static bool lief() { return G().Marker_Tab(5) == 3; }
    static void zuruecksetzen() { G().Marker_Tab(5) = 0; }
};

TEST_F(FreeActivities, GatesKeepTheBlockFromRunning)
{
    struct Fall {
        const char* name;
        std::function<void()> setzen;
        bool laeuft;
    };
    const std::vector<Fall> faelle = {
        {"plain", [] {}, true},
        {"activity time ahead", [] { G().Kont_Tab(12).SperrEnde = vb::Timer() + 5.0f; }, false},
        {"locked", [] { G().Kont_Tab(12).Gesperrt = -1; }, false},
        {"schedule control", [] { G().Fpl_Betrieb = 1; }, false},
        {"special loco missing", [] {
             G().Kont_Tab(12).AnzSpezLok = 1;
             G().Kont_Tab(12).SpezLok(1) = 4;
         }, false},
        {"special loco present", [] {
             G().Kont_Tab(12).AnzSpezLok = 1;
             G().Kont_Tab(12).SpezLok(1) = 4;
             G().Kont_Tab(12).Loco = 4;
         }, true},
    };
    // The rows share one fixture, so the gates are put back before setzen applies the row's own
    // condition. Without this the lock of one row would still hold in the next, and a row
    // expecting true would fail for the wrong reason.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        G().Fpl_Betrieb = 0;
        kontakt(12).Frei.MarkerNr = 5;
        G().Kont_Tab(12).Frei.MarkerWert = 3;
        G().Kont_Tab(12).AnzSpezLok = 0;
        G().Kont_Tab(12).SperrEnde = 0.0f;
        G().Kont_Tab(12).Gesperrt = 0;
        zuruecksetzen();
        f.setzen();
        // A non-zero start value shows that the call clears FSt_SchZ even when a gate keeps the
        // block from running.
        G().FSt_SchZ = 7.0f;
        EXPECT_FALSE(Kont_Aktivitaeten_Frei(12, 0));
        EXPECT_EQ(lief(), f.laeuft);
        EXPECT_EQ(G().FSt_SchZ, 0.0f);
    }
    // Outside the contact range nothing happens.
    EXPECT_FALSE(Kont_Aktivitaeten_Frei(0, 0));
    EXPECT_FALSE(Kont_Aktivitaeten_Frei(static_cast<int16_t>(G().Max_KontNr + 1), 0));
}

TEST_F(FreeActivities, ClockContactsRunAlsoUnderScheduleControlButNotWhenLocked)
{
    const int16_t start = static_cast<int16_t>(G().Max_KontNr - 2);
    const int16_t stop = static_cast<int16_t>(G().Max_KontNr - 1);
    kontakt(start);
    kontakt(stop);
    G().Fpl_Betrieb = 1;
    G().Zeitraffer = 1;
    // Zeroed so that the later comparison shows the start contact setting the model time. That
    // comparison is exact, so it needs the clock to read the same inside the call and after it.
    FD().Modellzeit = 0.0f;
    EXPECT_FALSE(Kont_Aktivitaeten_Frei(start, 0));
    EXPECT_EQ(G().Uhr_Laeuft, -1);
    EXPECT_TRUE(frmKVL().trmModellZeit.enabled());
    EXPECT_EQ(FD().UhrSt_Wiederh, 1);
    EXPECT_EQ(FD().Modellzeit, vb::Timer());
    // Schedule control does not stop the clock contacts, but a lock does: the clock keeps running
    // until the stop contact is unlocked and called again.
    G().Kont_Tab(stop).Gesperrt = -1;
    Kont_Aktivitaeten_Frei(stop, 0);
    EXPECT_EQ(G().Uhr_Laeuft, -1);
    G().Kont_Tab(stop).Gesperrt = 0;
    Kont_Aktivitaeten_Frei(stop, 0);
    EXPECT_EQ(G().Uhr_Laeuft, 0);
    EXPECT_FALSE(frmKVL().trmModellZeit.enabled());
}

TEST_F(FreeActivities, UnmetCheckContactDefersAndModeFourSkipsTheCheck)
{
    Kont_Satz& k = G().Kont_Tab(12);
    // Contact 14 is not occupied, so the condition is unmet. The call notes 12 as the waiting
    // contact in the extra record of 14, together with the loco condition -3.
    k.WarteKont = 14;
    k.WarteLok = -3;
    EXPECT_TRUE(Kont_Aktivitaeten_Frei(12, 0));
    EXPECT_FALSE(lief());
    EXPECT_EQ(G().Kont_Zusatz(14).WartenderKont, 12);
    EXPECT_EQ(G().Kont_Zusatz(14).WarteLok, -3);
    EXPECT_FALSE(Kont_Aktivitaeten_Frei(12, 4));
    EXPECT_TRUE(lief());
}

TEST_F(FreeActivities, ADeferredBlockRunsOnceWhenItsCheckContactIsOccupied)
{
    Kont_Satz& k = G().Kont_Tab(12);
    k.WarteKont = 14;
    k.WarteLok = -3;
    int16_t kont = 12, stat = Kont_Frei;
    float zeit = vb::Timer();
    // The entry is due at the current time, so the very next timer pass takes it, finds contact 14
    // free and leaves the block owed.
    Zeitauftrag_Eintragen(kont, stat, zeit);
    frmKVL_trmTimer1_Timer();
    EXPECT_FALSE(lief());
    EXPECT_EQ(G().Kont_Tab(12).FreiAusstehend, -1);
    // The drawing of the free contact does not run it either.
    int16_t n = 12, s = 2;
    Kont_Zeichnen(n, s);
    EXPECT_FALSE(lief());
    EXPECT_EQ(G().Kont_Tab(12).FreiAusstehend, -1);
    // The check contact becomes occupied: the waiting entry runs the block.
    kont = 14;
    stat = Kont_Belegt;
    Zeitauftrag_Eintragen(kont, stat, zeit);
    frmKVL_trmTimer1_Timer();
    EXPECT_TRUE(lief());
    EXPECT_EQ(G().Kont_Tab(12).FreiAusstehend, 0);
    // With the marker cleared, a second run would show up as 3 again after the redraw and the
    // further pass.
    zuruecksetzen();
    Kont_Zeichnen(n, s);
    frmKVL_trmTimer1_Timer();
    EXPECT_FALSE(lief());
}

TEST_F(FreeActivities, TheLocoCommandStartsNowWithoutARoute)
{
    Glob& g = G();
    Kont_Aktion& a = g.Kont_Tab(12).Frei;
    // Without a route set the loco item starts at FSt_SchZ 0, now.
    a.LokNr = 7;
    a.Geschw = 4.0f;
    a.Licht = 0;
    a.Funktion = -99;
    g.Lok_Tab(7).MinStufe = 1;
    g.Lok_Tab(7).MaxStufe = 14;
    g.Lok_Tab(7).Fahrtrichtung = 1;
    g.Lok_Tab(7).StufenCode = 0;
    g.Lok_Tab(7).StufenCodeZentrale = 0;
    // If this 50 were still in place when the loco job is filed, its time would not equal the
    // current time.
    g.FSt_SchZ = 50.0f;
    Kont_Aktivitaeten_Frei(12, 0);
    EXPECT_TRUE(lief());
    // The first loco job is due now (FSt_SchZ was 0 when it was filed).
    EXPECT_EQ(g.Lok_Auftrag_Tab(1).LokNr, 7);
    EXPECT_EQ(g.Lok_Auftrag_Tab(1).Zeit, vb::Timer());
    EXPECT_EQ(g.FSt_SchZ, 0.0f);
}

} // namespace
} // namespace kvl::engine_test
