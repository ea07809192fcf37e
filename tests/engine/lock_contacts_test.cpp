// Lock contacts of accessories: locking, release with the holder tests, and
// the slots that are skipped.

#include "engine/engine_fixture.h"

#include "kvl2001/engine/lock_contacts.h"
#include "kvl2001/link/link_hooks.h"

namespace kvl::engine_test {
namespace {

// Works on the slot table Mag_SperrKont, which lists for each accessory the contacts it locks. The
// tests use slots 0 to 3 for the green side and slot 10 for the red side. A test enters contacts
// in slots, moves the accessory with stellen and looks at the lock state and sometimes at the
// drawn colour.
class LockContactsTest : public EngineTest {
protected:
    Mag_Satz& signal(int n, int16_t stellung)
    {
        Mag_Satz& m = G().Mag_Tab(n);
        m.Art = 10;
        m.Stellung = stellung;
        return m;
    }
    // The position goes into the table before the call, because the release test reads the stored
    // positions of accessories to see whether one of them still holds the contact.
    void stellen(int n, int16_t p)
    {
        G().Mag_Tab(n).Stellung = p;
        Magn_SperrKont_Setzen(static_cast<int16_t>(n), p);
    }
    void frei(int k)
    {
        Kont_Satz& c = kontakt(k);
        c.Gesperrt = 0;
        c.SperrEnde = 0.0f;
    }
    // A lock by an accessory is the flag together with the special end time SperrEnde_Magnet. A
    // contact locked with some other end time does not count here.
    static bool gesperrt(int k)
    {
        const Kont_Satz& c = G().Kont_Tab(k);
        return c.Gesperrt == -1 && c.SperrEnde == SperrEnde_Magnet;
    }
    // Samples the drawing 5 units to the right of the contact's point, so a redraw shows as a
    // change of colour.
    uint32_t farbe(int k) { return static_cast<uint32_t>(diagramm->point(G().Kont_Tab(k).X + 5, G().Kont_Tab(k).Y)); }
};

TEST_F(LockContactsTest, GreenSlotsLockAtTwoAndFourAndReleaseAtThree)
{
    kontakt(40, 3, 3);
    // Slot 0 belongs to the green side: it locks at 2 and 4 and releases at 3.
    G().Mag_SperrKont(0, 12) = 40;
    signal(12, 2);
    const uint32_t frei = farbe(40);
    stellen(12, 2);
    EXPECT_TRUE(gesperrt(40));
    EXPECT_NE(farbe(40), frei); // drawn blocked
    stellen(12, 3);
    EXPECT_FALSE(gesperrt(40));
    EXPECT_EQ(G().Kont_Tab(40).SperrEnde, 0.0f);
    EXPECT_EQ(G().Kont_Tab(40).Stat, Kont_Frei); // free whatever the track says
    stellen(12, 4);
    EXPECT_TRUE(gesperrt(40));
}

TEST_F(LockContactsTest, RedSlotsLockAtThreeAndFourAndReleaseAtTwo)
{
    kontakt(41);
    G().Mag_SperrKont(10, 12) = 41;
    signal(12, 2);
    // Each locking position is followed by 2, so every lock starts from a released contact.
    const std::vector<std::pair<int16_t, bool>> folge = {{3, true}, {2, false}, {4, true}, {2, false}};
    for (auto [p, erwartet] : folge) {
        stellen(12, p);
        EXPECT_EQ(gesperrt(41), erwartet) << p;
    }
}

TEST_F(LockContactsTest, AnotherHolderKeepsTheContactLockedAndUndrawn)
{
    kontakt(40);
    G().Mag_SperrKont(0, 12) = 40;
    G().Mag_SperrKont(3, 13) = 40;
    signal(12, 2);
    signal(13, 2);
    stellen(12, 2);
    stellen(13, 2);
    // Wiping the drawing makes a redraw visible. While accessory 13 still holds the contact the
    // spot has to stay blank; it is drawn once the last holder lets go.
    diagramm->cls();
    const uint32_t leer = farbe(40);
    stellen(12, 3);
    EXPECT_TRUE(gesperrt(40));
    EXPECT_EQ(farbe(40), leer);
    stellen(13, 3);
    EXPECT_FALSE(gesperrt(40));
    EXPECT_NE(farbe(40), leer);
}

TEST_F(LockContactsTest, HolderTestsCountReportedPositionsAndNotTheThirdPosition)
{
    struct Fall {
        int slotHalter;
        int16_t stellungHalter;
        int16_t p;
        bool bleibt;
    };
    const std::vector<Fall> faelle = {
        {0, 8, 3, true},   // 8 counts as green
        {10, 9, 2, true},  // 9 counts as red
        {10, 3, 2, true},
        {0, 4, 3, false},  // the third position holds nothing in the release test
        {10, 4, 2, false},
        {0, 3, 3, false},
        {10, 2, 2, false},
    };
    for (const Fall& f : faelle) {
        frei(40);
        // Contact 40 goes into the slot that position p releases: the green one for 3, the red one
        // for 2.
        G().Mag_SperrKont(0, 12) = f.p == 3 ? 40 : 0;
        G().Mag_SperrKont(10, 12) = f.p == 2 ? 40 : 0;
        // Clears the holder slot of the row before, which would otherwise keep the contact locked
        // in this one.
        for (int s = 0; s < 20; ++s)
            G().Mag_SperrKont(s, 13) = 0;
        G().Mag_SperrKont(f.slotHalter, 13) = 40;
        signal(13, f.stellungHalter);
        signal(12, 4);
        // Position 4 locks both sides, so the contact is locked before f.p tries to release it. In
        // the first row accessory 13 holds it through slot 0 at position 8, so it stays locked; in
        // the row with 13 at position 4 it comes free.
        stellen(12, 4);
        stellen(12, f.p);
        EXPECT_EQ(gesperrt(40), f.bleibt) << f.slotHalter << " " << f.stellungHalter << " " << f.p;
    }
}

TEST_F(LockContactsTest, SkippedSlotsAndKinds)
{
    kontakt(40);
    kontakt(41).Art = 0; // number without a contact track
    G().Mag_SperrKont(0, 12) = 41;
    G().Mag_SperrKont(1, 12) = 65; // beyond Max_KontNr
    // A negative entry is no contact number; contact 40 must not be locked through it.
    G().Mag_SperrKont(2, 12) = -40;
    G().Mag_SperrKont(0, 14) = 40;
    signal(12, 2);
    stellen(12, 2);
    EXPECT_FALSE(gesperrt(41));
    EXPECT_FALSE(gesperrt(40));
    // A counter locks like a signal; kinds 1-4 and 15-26 lock nothing; nor
    // does a position outside 2..4.
    for (auto [art, p, erwartet] : {std::tuple{27, 2, true}, std::tuple{4, 2, false}, std::tuple{15, 2, false},
                                    std::tuple{10, 5, false}, std::tuple{5, 2, true}, std::tuple{14, 4, true}}) {
        // Unlocked before every row, so that a lock left by the row before cannot pass for a
        // result of this one.
        frei(40);
        G().Mag_Tab(14).Art = static_cast<int16_t>(art);
        stellen(14, static_cast<int16_t>(p));
        EXPECT_EQ(gesperrt(40), erwartet) << art << " " << p;
    }
}

TEST_F(LockContactsTest, AccessoryBeyondTheTableGoesToTheTrap)
{
    // The answer has to be queued before the call, since the error trap asks through a message
    // box.
    port.answerMsgBox(vb::vbAbort);
    Magn_SperrKont_Setzen(static_cast<int16_t>(G().MaxMag + 1), 2);
    EXPECT_TRUE(port.last().prompt.contains(QStringLiteral("Int/Co/S(6)")));
    // A slot naming a contact beyond the table, even with a highest contact
    // number above it, is passed over without a fault; the next slot still
    // locks its contact.
    kontakt(40);
    // Raising Max_KontNr to this number gets the slot past a check against the highest contact, so
    // the table's own bound has to catch it.
    const int jenseits = G().Kont_Tab.ubound() + 1;
    G().Max_KontNr = static_cast<int16_t>(jenseits);
    G().Mag_SperrKont(0, 12) = static_cast<int16_t>(jenseits);
    G().Mag_SperrKont(1, 12) = 40;
    signal(12, 2);
    // The count is taken after the earlier fault, so an unchanged count means that this call
    // raised no message box.
    const size_t boxen = port.asked().size();
    stellen(12, 2);
    EXPECT_EQ(port.asked().size(), boxen);
    EXPECT_TRUE(gesperrt(40));
}

TEST_F(LockContactsTest, ReceiversReachTheLocksThroughTheLinkHook)
{
    kontakt(40);
    G().Mag_SperrKont(0, 12) = 40;
    signal(12, 2);
    // Asserted first, because calling an empty std::function would throw instead of giving a
    // readable failure.
    ASSERT_TRUE(linkHooks().Magn_SperrKont_Setzen);
    linkHooks().Magn_SperrKont_Setzen(12, 2);
    EXPECT_TRUE(gesperrt(40));
}

} // namespace
} // namespace kvl::engine_test
