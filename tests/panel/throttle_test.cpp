// The throttle: slider, stop, light, direction and loco step, with the
// frames a 6050 station receives.

#include "panel_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/files/files_data.h"
#include "kvl2001/panel/throttle.h"

#include <algorithm>

namespace kvl::testing {
namespace {

class ThrottleTest : public PanelTest {};

// Each row gets its own 6050 station, puts loco 20 on a starting step, moves the slider and calls
// the scroll handler directly. The second byte of a frame is the loco address, 0x14 = 20, and the
// low half of the first is the step, so "0A 14" is loco 20 at step 10.
TEST_F(ThrottleTest, SliderSendsTheStepItSnapsTo)
{
    struct Fall {
        const char* was;
        int16_t minFS, maxFS, vorher, regler, nothalt;
        int16_t stufe;
        std::vector<QString> frames;
        int16_t ziel;
    };
    // A slider value below MinFS snaps by direction. With MinFS 4 and the slider on 2, a loco
    // standing at 0 jumps up to 4, while one running at 6 drops to 0. Above MaxFS the step is cut,
    // 13 to 10.
    const Fall faelle[] = {
        {"below MinFS coming from below", 4, 14, 0, 2, 0, 4, hexList({"04 14"}), 0},
        {"below MinFS coming from above", 4, 14, 6, 2, 0, 0, hexList({"00 14"}), 0},
        {"beyond MaxFS", 1, 10, 3, 13, 0, 10, hexList({"0A 14"}), 0},
        {"during NOTHALT becomes the target", 1, 14, 0, 7, -1, 7, hexList({"07 14"}), 7},
        {"same step sends nothing", 1, 14, 5, 5, 0, 5, {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        station6050();
        auto& g = G();
        Lok_Satz& l = g.Lok_Tab(20);
        l.MinStufe = f.minFS;
        l.MaxStufe = f.maxFS;
        l.Zielstufe = 0;
        aktuell(20);
        l.Fahrstufe = f.vorher;
        // Set by hand together with the loco's own step, so that the panel and the table agree on
        // where the slider comes from.
        g.AktGeschw = f.vorher;
        g.Nothalt_aktiv = f.nothalt;
        // Drops what the set-up sent, so the frame list holds only what the slider caused.
        sim->clear();
        frmKVL().sliGSHebel.setValue(f.regler);
        frmKVL_sliGSHebel_Scroll();
        EXPECT_EQ(gesendet(), f.frames);
        EXPECT_EQ(g.Lok_Tab(20).Fahrstufe, f.stufe);
        EXPECT_EQ(g.Lok_Tab(20).Reglerstufe, f.stufe);
        EXPECT_EQ(frmKVL().sliGSHebel.value(), f.stufe);
        EXPECT_EQ(frmKVL().lblGeschw.caption(), QString::number(f.stufe));
        EXPECT_EQ(g.Lok_Tab(20).Zielstufe, f.ziel);
        // The handler's nesting counter must be back at 0, or later scrolls would count as nested.
        EXPECT_EQ(P().Hebel_Tiefe, 0);
        // Cleared before the next row, whose station6050() and aktuell() run before it sets the
        // flag itself. The station and the port go too, so each row connects anew.
        g.Nothalt_aktiv = 0;
        sim.reset();
        frmKVL().trfCom.setPortOpen(false);
    }
}

TEST_F(ThrottleTest, SliderDoesNothingWithPowerOffAndOnlyResyncsWhenNestedTooDeep)
{
    station6050();
    aktuell(20);
    // Flags hold -1 for true. With this one set, moving the slider to 6 must leave the loco's step
    // at 0.
    G().Betriebs_Flags[1] = -1;
    frmKVL().sliGSHebel.setValue(6);
    frmKVL_sliGSHebel_Scroll();
    EXPECT_EQ(G().Lok_Tab(20).Fahrstufe, 0);
    G().Betriebs_Flags[1] = 0;
    // A depth of 4 stands for a handler already nested in itself. The call then only puts the
    // slider back from 6 to AktGeschw, 2, sends nothing and leaves the counter as it found it.
    P().Hebel_Tiefe = 4;
    G().AktGeschw = 2;
    frmKVL_sliGSHebel_Scroll();
    EXPECT_EQ(frmKVL().sliGSHebel.value(), 2);
    EXPECT_EQ(P().Hebel_Tiefe, 4);
    EXPECT_TRUE(gesendet().empty());
}

TEST_F(ThrottleTest, StopSendsTheEmergencyStepAndLightOnLocoZeroSendsNothing)
{
    station6050();
    aktuell(20);
    G().Lok_Tab(20).Fahrstufe = 8;
    // NOTHALT with a target step of 8 is the state in which a stop has something to clear: the
    // target must fall to 0, or the loco would still have a step to go back to.
    G().Nothalt_aktiv = -1;
    G().Lok_Tab(20).Zielstufe = 8;
    frmKVL_picStop_Click();
    EXPECT_EQ(gesendet().size(), 1u);
    EXPECT_EQ(G().Lok_Tab(20).Zielstufe, 0);
    EXPECT_EQ(G().Lok_Tab(20).Reglerstufe, 0);
    EXPECT_EQ(frmKVL().picStop.picture(), frmAbl().imgStop_on.picture());
    G().Nothalt_aktiv = 0;

    sim->clear();
    // On loco 0 the click still flips the button's tag from "0" to "1" and leaves the button
    // enabled, but no frame goes out.
    aktuell(0);
    frmKVL().picLicht.setTag(QStringLiteral("0"));
    frmKVL_picLicht_Click();
    EXPECT_EQ(frmKVL().picLicht.tag(), QStringLiteral("1"));
    EXPECT_TRUE(gesendet().empty());
    EXPECT_TRUE(frmKVL().picLicht.enabled());
}

// Light adds 0x10 to the first byte, so step 5 gives 0x15 with light and 0x05 without. The second
// click starts from the state the first one left, and the running step has to survive both.
TEST_F(ThrottleTest, LightTogglesAndSendsTheRunningStep)
{
    station6050();
    aktuell(20);
    G().Lok_Tab(20).Fahrstufe = 5;
    frmKVL().picLicht.setTag(QStringLiteral("0"));
    sim->clear();
    frmKVL_picLicht_Click();
    EXPECT_EQ(gesendet(), hexList({"15 14"}));
    EXPECT_EQ(G().Lok_Tab(20).Licht, -1);
    sim->clear();
    frmKVL_picLicht_Click();
    EXPECT_EQ(gesendet(), hexList({"05 14"}));
    EXPECT_EQ(G().Lok_Tab(20).Licht, 0);
}

TEST_F(ThrottleTest, LocoStepWrapsPerFamily)
{
    // digSys 1 is the 6050 and 3 is XpressNet; knopf 1 steps down and 2 steps up. datenDa -1
    // switches on the skipping of undefined locos, and definiert names the single loco that counts
    // as defined.
    struct Fall {
        const char* was;
        int16_t digSys, von, knopf, datenDa, definiert;
        int16_t nach;
    };
    // The 6050 rows wrap between 1 and MaxLok, the XpressNet rows take in 0 as well: left from 1
    // gives 120 on the one and 0 on the other. With datenDa 0 the neighbour is taken even though
    // it is undefined.
    const Fall faelle[] = {
        {"6050 left from 1", 1, 1, 1, 0, 0, 120},
        {"XpressNet left from 1", 3, 1, 1, 0, 0, 0},
        {"6050 right from MaxLok", 1, 120, 2, 0, 0, 1},
        {"XpressNet right from MaxLok", 3, 120, 2, 0, 0, 0},
        {"skips undefined upwards", 3, 5, 2, -1, 9, 9},
        {"skips undefined downwards", 3, 12, 1, -1, 9, 9},
        {"nothing defined upwards wraps to 0", 3, 100, 2, -1, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& g = G();
        g.DigSysNr = f.digSys;
        for (int i = 0; i <= g.MaxLok; ++i)
            g.Lok_Tab(i).Definiert = i == f.definiert ? -1 : 0;
        FD().LokVorhanden = f.datenDa;
        g.AktLokNr = f.von;
        frmKVL().picLokWahl.setTag(QStringLiteral("False"));
        frmKVL_picLokWahl_MouseDown(f.knopf);
        EXPECT_EQ(g.AktLokNr, f.nach);
        EXPECT_EQ(frmKVL().lblLokNr.caption(), QString::number(f.nach));
        // The loco that was left is marked to be queried, whichever way the step went.
        EXPECT_EQ(g.Lok_Tab(f.von).Abfragen, -1);
        EXPECT_EQ(frmKVL().picLokWahl.tag(), QStringLiteral("False"));
    }
}

TEST_F(ThrottleTest, LocoStepSkipsUndefinedLocosAfterAWrapToo)
{
    // MaxLok 10; a list with holes (2, 3, 7, 9 defined) and one with only
    // loco 5. A wrap of the step is followed by the skip; a second wrap
    // during the skip stops at MaxLok, 1 or 0.
    const std::vector<int> mitLuecken{2, 3, 7, 9};
    const std::vector<int> nurFuenf{5};
    struct Fall {
        const char* was;
        const std::vector<int>* definiert;
        int16_t digSys, von, knopf;
        int16_t nach;
    };
    // Right from 9 on XpressNet passes the undefined 10, wraps and stops at 0, though 0 is
    // undefined too; the search does not go round again to 2. With only loco 5 defined, a press
    // from 5 therefore lands on an end of the range, and the next press finds 5 again.
    const Fall faelle[] = {
        {"XpressNet right over a hole", &mitLuecken, 3, 3, 2, 7},
        {"XpressNet left over a hole", &mitLuecken, 3, 7, 1, 3},
        {"XpressNet right from MaxLok wraps to 0, then skips", &mitLuecken, 3, 10, 2, 2},
        {"XpressNet left below 0 wraps to MaxLok, then skips", &mitLuecken, 3, 0, 1, 9},
        {"XpressNet right: second wrap in the skip stops at 0", &mitLuecken, 3, 9, 2, 0},
        {"XpressNet left: second wrap in the skip stops at MaxLok", &mitLuecken, 3, 2, 1, 10},
        {"6050 left from 1 wraps to MaxLok, then skips", &mitLuecken, 1, 1, 1, 9},
        {"6050 right from MaxLok wraps to 1, then skips", &mitLuecken, 1, 10, 2, 2},
        {"6050 right: second wrap in the skip stops at 1", &mitLuecken, 1, 9, 2, 1},
        {"6050 left: second wrap in the skip stops at MaxLok", &mitLuecken, 1, 2, 1, 10},
        {"only 5: XpressNet right from 5 stops at 0", &nurFuenf, 3, 5, 2, 0},
        {"only 5: XpressNet right from 0 finds 5", &nurFuenf, 3, 0, 2, 5},
        {"only 5: XpressNet right from MaxLok finds 5", &nurFuenf, 3, 10, 2, 5},
        {"only 5: XpressNet left from 5 stops at MaxLok", &nurFuenf, 3, 5, 1, 10},
        {"only 5: XpressNet left from MaxLok finds 5", &nurFuenf, 3, 10, 1, 5},
        {"only 5: XpressNet left from 0 finds 5", &nurFuenf, 3, 0, 1, 5},
        {"only 5: 6050 left from 1 finds 5", &nurFuenf, 1, 1, 1, 5},
        {"only 5: 6050 right from MaxLok finds 5", &nurFuenf, 1, 10, 2, 5},
        {"only 5: 6050 right from 5 stops at 1", &nurFuenf, 1, 5, 2, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& g = G();
        g.MaxLok = 10;
        g.DigSysNr = f.digSys;
        // Runs to the table's upper bound, not to MaxLok, so no entry above 10 keeps a mark from
        // before.
        for (int i = 0; i <= g.Lok_Tab.ubound(); ++i)
            g.Lok_Tab(i).Definiert =
                std::find(f.definiert->begin(), f.definiert->end(), i) != f.definiert->end() ? -1 : 0;
        FD().LokVorhanden = -1;
        g.AktLokNr = f.von;
        frmKVL().picLokWahl.setTag(QStringLiteral("False"));
        frmKVL_picLokWahl_MouseDown(f.knopf);
        EXPECT_EQ(g.AktLokNr, f.nach);
    }
}

TEST_F(ThrottleTest, NewLocoGetsFourteenStepsAndStandardMarksColourTheHighest)
{
    // A step count of 0 marks a loco not yet set up. Making it the current one must fill in 14
    // steps and set both step code flags.
    auto& g = G();
    g.Lok_Tab(33).Fahrstufen = 0;
    g.Lok_Tab(33).StdLangsam = 6;
    g.Lok_Tab(33).StdMittel = 6;
    g.Lok_Tab(33).StdHoch = 9;
    aktuell(33);
    EXPECT_EQ(g.AktLokNr, 33);
    EXPECT_EQ(g.Lok_Tab(33).Fahrstufen, 14);
    EXPECT_EQ(g.Lok_Tab(33).StufenCode, -1);
    EXPECT_EQ(g.Lok_Tab(33).StufenCodeZentrale, -1);
    // The slow and medium standards are both 6, so two marks match this caption. Only the higher
    // one, index 2, gets 0x00C000; index 1 stays in the plain colour, as does index 3, whose
    // standard is 9.
    frmKVL().lblGeschw.setCaption(QStringLiteral("6"));
    EXPECT_EQ(frmKVL().picStndGS[2].backColor(), 0x00C000u);
    EXPECT_EQ(frmKVL().picStndGS[1].backColor(), 0xFFFF00u);
    EXPECT_EQ(frmKVL().picStndGS[3].backColor(), 0xFFFF00u);
    // A number that is not accepted leaves the current loco at 33.
    aktuell(500);
    EXPECT_EQ(g.AktLokNr, 33);
}

// On the 6050 either button reverses the loco. On XpressNet the left button acts only while the
// loco runs forward (1) and the right one only in reverse (-1), so pressing for the direction it
// already has queues no job.
TEST_F(ThrottleTest, DirectionButtonPerFamily)
{
    struct Fall {
        const char* was;
        int16_t digSys, richtung, knopf;
        bool befehl;
    };
    const Fall faelle[] = {
        {"6050 toggles on any button", 1, 1, 2, true},
        {"6050 with the left button too", 1, -1, 1, true},
        {"XpressNet left while forward", 3, 1, 1, true},
        {"XpressNet left while reverse does nothing", 3, -1, 1, false},
        {"XpressNet right while reverse", 3, -1, 2, true},
        {"XpressNet right while forward does nothing", 3, 1, 2, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto& g = G();
        g.DigSysNr = f.digSys;
        // Empties the job table, or a job from the row before would be taken for this one's.
        LokAuftrag_Init();
        g.AktLokNr = 20;
        Lok_Satz& l = g.Lok_Tab(20);
        l.Fahrtrichtung = f.richtung;
        l.Fahrstufe = 5;
        l.Abfragen = 0;
        l.StufenCode = 0;
        l.StufenCodeZentrale = 0;
        frmKVL_picUmschalt_MouseUp(f.knopf);
        bool auftrag = false;
        // Rows count from 1, and the smaller of the two limits keeps the scan inside the table.
        for (int i = 1; i <= std::min<int>(g.AnzLokAuftrag, g.Lok_Auftrag_Tab.ubound()); ++i)
            auftrag = auftrag || (jobRowPending(g.Lok_Auftrag_Tab(i).Zeit) && g.Lok_Auftrag_Tab(i).LokNr == 20);
        EXPECT_EQ(auftrag, f.befehl);
    }
    // A locked panel changes nothing.
    LokAuftrag_Init();
    // The 6050 takes any button, so only the disabled picLokWahl can hold this click back.
    G().DigSysNr = 1;
    G().Lok_Tab(20).Reglerstufe = 0;
    frmKVL().picLokWahl.setEnabled(false);
    frmKVL_picUmschalt_MouseUp(1);
    EXPECT_EQ(G().Lok_Tab(20).Reglerstufe, 0);
}

} // namespace
} // namespace kvl::testing
