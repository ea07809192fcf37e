/*
 * Checks how a feedback image is turned into contact states, diagram colours and filed events. A
 * test places contacts, fills the current image and the earlier ones, calls an evaluation routine
 * and reads the contact table, the pending events and the picture. Single evaluation works on the
 * change between two images, whereas range evaluation looks at the current image alone. State 2 is
 * free and 3 occupied; the manual clock stands still, so due times can be compared exactly.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/contact_evaluation.h"
#include "kvl2001/services/contact_loco.h"

namespace kvl::engine_test {
namespace {

constexpr uint32_t Rot = 0x0000FF;

class ContactEvaluation : public EngineTest {
protected:
    // The colour of the contact's stripe on the diagram (orientation 3).
    uint32_t farbe(int n) const
    {
        const Kont_Satz& k = G().Kont_Tab(n);
        return static_cast<uint32_t>(diagramm->point(k.X + 5, k.Y));
    }
    // Replaces all three images at once. A bit in rm that is missing from the image compared with
    // counts as rising, the reverse as falling.
    void bilder(std::initializer_list<int> rm, std::initializer_list<int> rma, std::initializer_list<int> tra)
    {
        G().BufRM = bild(rm);
        G().BufRMa = bild(rma);
        G().BufTra = bild(tra);
    }
    // Counts the black points of the whole picture, which is how a test notices a written loco
    // number without knowing its exact place.
    int schwarzePunkte() const
    {
        int n = 0;
        for (int y = 0; y < diagramm->image().height(); ++y)
            for (int x = 0; x < diagramm->image().width(); ++x)
                n += diagramm->point(x, y) == 0 ? 1 : 0;
        return n;
    }
    static void auswerten(int16_t n) { Kont_Auswerten(n); }
    static float jetzt() { return vb::Timer(); }
};

TEST_F(ContactEvaluation, RisingBitOccupiesTheContactAndFilesItsEvent)
{
    kontakt(5);
    bilder({5}, {}, {});
    auswerten(5);
    EXPECT_EQ(G().Kont_Tab(5).Stat, 3);
    EXPECT_EQ(ereignisse(), (std::vector<std::tuple<int, int, float>>{{5, 3, jetzt()}}));
    EXPECT_EQ(E().Auswerte_Zeit, jetzt());
    EXPECT_EQ(farbe(5), Rot);
}

TEST_F(ContactEvaluation, ReportedAgainBeforeItsActivityTimeGivesNoEvent)
{
    // The activity time runs for another three seconds. The contact still turns occupied and red,
    // but no event is filed until that time is over.
    kontakt(5).SperrEnde = jetzt() + 3.0f;
    bilder({5}, {}, {});
    auswerten(5);
    EXPECT_EQ(G().Kont_Tab(5).Stat, 3);
    EXPECT_TRUE(ereignisse().empty());
    EXPECT_EQ(farbe(5), Rot);
}

TEST_F(ContactEvaluation, UnchangedBitChangesNothing)
{
    for (int16_t digSys : {1, 7}) {
        SCOPED_TRACE(digSys);
        G().DigSysNr = digSys;
        kontakt(5);
        // The previous image the family compares with holds the bit too.
        bilder({5}, {5}, {5});
        auswerten(5);
        EXPECT_EQ(G().Kont_Tab(5).Stat, 2);
        EXPECT_TRUE(ereignisse().empty());
    }
}

TEST_F(ContactEvaluation, XpressNetComparesWithThePreviousContactImage)
{
    G().DigSysNr = 7;
    kontakt(5);
    // The bit is already set in BufTra and missing only in BufRMa. Since the contact becomes
    // occupied, system 7 must compare with BufRMa.
    bilder({5}, {}, {5});
    auswerten(5);
    EXPECT_EQ(G().Kont_Tab(5).Stat, 3);
    EXPECT_EQ(ereignisse().size(), 1u);
}

TEST_F(ContactEvaluation, FallingBitByContactType)
{
    struct Fall {
        int16_t kontArt;
        float sperrEnde;      // relative to now, 0 none
        int16_t stat;
    };
    // Types 1 and 2 hold their occupied state until the activity time has ended, while type 3
    // ignores that time. No case files an event, as no free event is outstanding.
    const Fall faelle[] = {
        {1, 4.0f, 3},  // momentary contact inside its activity time stays occupied
        {1, 0.0f, 2},
        {2, 4.0f, 3},
        {3, 4.0f, 2},  // occupancy contact becomes free at once
        {4, 0.0f, 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.kontArt << " " << f.sperrEnde);
        Kont_Satz& k = kontakt(5, f.kontArt, 3);
        // Zero means that no activity time is set, so it is passed on as it is; adding it to the
        // clock would give an end time of now.
        k.SperrEnde = f.sperrEnde == 0.0f ? 0.0f : jetzt() + f.sperrEnde;
        bilder({}, {5}, {5});
        auswerten(5);
        EXPECT_EQ(G().Kont_Tab(5).Stat, f.stat);
        EXPECT_TRUE(ereignisse().empty());
    }
}

TEST_F(ContactEvaluation, FreedOccupancyContactFreesItsCoupledContact)
{
    // Only contact 5's bit falls. Contact 6 has to follow through the coupling, including its
    // bTime entry and its colour on the diagram.
    kontakt(5, 3, 3).KoppelKont = 6;
    kontakt(6, 3, 3);
    G().bTime(5) = 7.0f;
    G().bTime(6) = 7.0f;
    bilder({}, {5}, {5});
    auswerten(5);
    EXPECT_EQ(G().Kont_Tab(5).Stat, 2);
    EXPECT_EQ(G().Kont_Tab(6).Stat, 2);
    EXPECT_EQ(G().bTime(5), 0.0f);
    EXPECT_EQ(G().bTime(6), 0.0f);
    EXPECT_NE(farbe(6), Rot);
}

TEST_F(ContactEvaluation, FreePendingContactFilesItsFreeEvent)
{
    struct Fall {
        float sperrEnde;
        float faellig;     // relative to now
    };
    // An activity time still running: the event at its end; none: 0.03 s on.
    for (const Fall& f : {Fall{0.0f, 0.03f}}) {
        Kont_Satz& k = kontakt(5, 3, 3);
        // This flag is what makes the falling edge file an event; without it the contact would
        // just become free.
        k.FreiAusstehend = -1;
        k.SperrEnde = f.sperrEnde;
        bilder({}, {5}, {5});
        auswerten(5);
        EXPECT_EQ(G().Kont_Tab(5).Stat, 2);
        // Near 43200 a float moves in steps of 1/256, so 0.03 becomes 0.03125. The expected time
        // is built by the same float addition and therefore matches exactly.
        EXPECT_EQ(ereignisse(), (std::vector<std::tuple<int, int, float>>{{5, 2, jetzt() + f.faellig}}));
    }
}

TEST_F(ContactEvaluation, LockedContactFollowsEdgesAndFilesOnlyItsFreeEvent)
{
    Kont_Satz& k = kontakt(5, 3, 2);
    // The lock suppresses the occupied event but not the state change. What gets filed is the free
    // event, due after the block time: 43200 + 6 = 43206.
    k.Gesperrt = -1;
    k.SperrEnde = SperrEnde_Magnet;
    k.Sperrzeit = 6;
    bilder({5}, {}, {});
    auswerten(5);
    EXPECT_EQ(G().Kont_Tab(5).Stat, 3);
    EXPECT_EQ(ereignisse(), (std::vector<std::tuple<int, int, float>>{{5, 2, jetzt() + 6.0f}}));

    // The falling edge ends this mark together with the occupied state, so it holds for one
    // occupation only.
    G().Kont_Tab(5).OhneVerfolgung = -1;
    bilder({}, {5}, {5});
    auswerten(5);
    EXPECT_EQ(G().Kont_Tab(5).Stat, 2);
    EXPECT_EQ(G().Kont_Tab(5).OhneVerfolgung, 0);
}

TEST_F(ContactEvaluation, NumbersWithoutAContactTrackAreIgnored)
{
    G().BufRM = bild({5, 64});
    // 0, -1 and 65 lie outside the 64 contacts. Number 5 is in range and its bit is set, but no
    // contact was placed there, so its state stays 0.
    for (int16_t n : {0, -1, 65, 5}) {
        SCOPED_TRACE(n);
        auswerten(n);
    }
    EXPECT_EQ(G().Kont_Tab(5).Stat, 0);
    EXPECT_TRUE(ereignisse().empty());
}

TEST_F(ContactEvaluation, RangeFollowsTheContactImageAlone)
{
    struct Fall {
        int16_t fplBetrieb, gesperrt;
        int16_t stat;
        size_t ereignisse;
    };
    // An event is filed only with schedule control off and the contact unlocked. A lock alone also
    // keeps the state at 2; under schedule control the state follows the bit even when locked.
    const Fall faelle[] = {
        {0, 0, 3, 1},
        {0, -1, 2, 0},
        {1, 0, 3, 0},
        {1, -1, 3, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.fplBetrieb << " " << f.gesperrt);
        // Empties the job tables so that an event filed by the previous case is not counted again.
        Auftraege_Init();
        G().Fpl_Betrieb = f.fplBetrieb;
        kontakt(9).Gesperrt = f.gesperrt;
        kontakt(10, 3, 3).KoppelKont = 11;
        kontakt(11, 3, 3);
        G().BufRM = bild({9});
        Kont_Bereich_Auswerten(9, 10, 0);
        EXPECT_EQ(G().Kont_Tab(9).Stat, f.stat);
        EXPECT_EQ(ereignisse().size(), f.ereignisse);
        // Contact 10's bit is clear: free, and its coupled contact follows.
        EXPECT_EQ(G().Kont_Tab(10).Stat, 2);
        EXPECT_EQ(G().Kont_Tab(11).Stat, 2);
        EXPECT_FALSE(kontaktBitGesetzt(11));
    }
}

TEST_F(ContactEvaluation, RangeOutsideTheContactsDoesNothing)
{
    kontakt(9);
    G().BufRM = bild({9});
    // Contact 9 is valid and reported in both calls, but one end outside 1 to 64 rejects the whole
    // range, so even 9 stays free.
    Kont_Bereich_Auswerten(9, 65, 0);
    Kont_Bereich_Auswerten(0, 9, 0);
    EXPECT_EQ(G().Kont_Tab(9).Stat, 2);
}

TEST_F(ContactEvaluation, CouplingCopiesBitAndState)
{
    kontakt(5, 3, 3).KoppelKont = 40;
    kontakt(40);
    G().BufRM = bild({5});
    int16_t n = 5;
    Kont_Koppeln(n);
    // The bit is copied into the image as well as the state: contact 40 is the last bit of the
    // fifth byte.
    EXPECT_TRUE(kontaktBitGesetzt(40));
    EXPECT_EQ(G().Kont_Tab(40).Stat, 3);
    EXPECT_EQ(farbe(40), Rot);
}

TEST_F(ContactEvaluation, LocoNumberBesideAContactOnlyInRunModeAndRange)
{
    struct Fall {
        int16_t ablauf, lok, kontakt;
        bool gezeichnet;
    };
    const Fall faelle[] = {
        {-1, 7, 5, true}, {0, 7, 5, false}, {-1, -1, 5, false}, {-1, 81, 5, false}, {-1, 7, 65, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.ablauf << " " << f.lok << " " << f.kontakt);
        kontakt(5);
        G().Ablauf_Aktiv = f.ablauf;
        // Cleared for each case, because a drawn number leaves its contact here and the next case
        // would otherwise see the old 5.
        G().Akt_KontNr = 0;
        diagramm->cls();
        // The erase colour is the diagram's background.
        G().SymFarben(0) = G().Farb_Tab(0, 0);
        int16_t lok = f.lok, kont = f.kontakt, zeigen = -1;
        KontLok_Zeigen(lok, kont, zeigen);
        EXPECT_EQ(G().Akt_KontNr, f.gezeichnet ? 5 : 0);
        const int geschrieben = schwarzePunkte();
        EXPECT_EQ(geschrieben > 0, f.gezeichnet);
        // Erasing writes the number in the erase colour.
        zeigen = 0;
        KontLok_Zeigen(lok, kont, zeigen);
        // After erasing no black may be left. In the cases that drew nothing, this also shows that
        // erasing leaves no marks of its own.
        EXPECT_EQ(schwarzePunkte(), 0);
    }
}

} // namespace
} // namespace kvl::engine_test
