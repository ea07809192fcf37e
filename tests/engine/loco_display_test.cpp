/*
 * Checks what the loco display code writes into the controls of the main form: the driving panel
 * of the chosen loco, the bar with one button per loco, and the jobs for direction arrows. The
 * tests set loco records and global state, call one display function, and read captions, values
 * and pictures back. Locos 3 and 7 have bar buttons while loco 9 has none, which gives the tests a
 * loco for the panel alone.
 */
#include "engine_fixture.h"

#include "kvl2001/engine/loco_display.h"
#include "kvl2001/forms/frm_abl.h"

namespace kvl::engine_test {
namespace {

class LocoDisplay : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FrmKVL& f = frmKVL();
        f.sevLok[0].setCaption(QStringLiteral("3"));
        // Index 1 of the control arrays has to be loaded before the tests read it. The button's
        // caption is what ties it to loco 7, and the picture with the same index belongs to that
        // loco.
        f.sevLok.load(1).setCaption(QStringLiteral("7"));
        f.prbLok.load(1);
        f.slbGSLok.load(1);
        f.imgLDummy.load(1).setPicture(QStringLiteral("lok7.bmp"));
        for (int l : {3, 7, 9}) {
            G().Lok_Tab(l).Fahrstufen = 14;
            G().Lok_Tab(l).Fahrtrichtung = 1;
        }
    }
    // The step is this helper's own copy, so a value that the panel corrects is lost here; a test
    // that wants to see it calls Fahrpult_Anzeigen directly.
    static void pult(int16_t lok, int16_t stufe)
    {
        G().AktLokNr = lok;
        Fahrpult_Anzeigen(stufe);
    }
};

// Going from 126 steps to 14 with the slider at 100, the value must fall to 14 while the maximum
// is still 126. The reverse order would leave the value above its maximum for a moment.
TEST_F(LocoDisplay, SliderRangeFollowsTheStepCountAndLowersValuesFirst)
{
    FrmKVL& f = frmKVL();
    G().Lok_Tab(9).Fahrstufen = 126;
    pult(9, 100);
    EXPECT_EQ(f.sliGSHebel.max(), 126);
    EXPECT_EQ(f.sliGSHebel.extra(QStringLiteral("TickFrequency")).toInt(), 10);
    EXPECT_EQ(f.prbGSAnz.value(), 100);
    // Back to 14 steps: the values are lowered before the maximum changes.
    std::vector<std::pair<int, int>> folge;
    // Records value and maximum together at each change, so the first entry shows which of the two
    // moved first.
    f.sliGSHebel.listen([&](vb::Control& c, vb::Prop p) {
        if (p == vb::Prop::Value || p == vb::Prop::Max)
            folge.emplace_back(c.value(), c.max());
    });
    pult(7, -1);
    EXPECT_EQ(folge.front(), (std::pair<int, int>{14, 126}));
    EXPECT_EQ(f.sliGSHebel.max(), 14);
    EXPECT_EQ(f.sliGSHebel.extra(QStringLiteral("TickFrequency")).toInt(), 1);
}

// Counts that are not valid drop to the next lower valid one, 15 to 14 and 200 to 126, while 5,
// below the smallest, rises to 14. The corrected count is also written to the loco's record.
TEST_F(LocoDisplay, InvalidStepCountsAreShownAndStoredAsValidOnes)
{
    struct Fall {
        int16_t stufen;
        int16_t gueltig;
    };
    for (const Fall& c : {Fall{15, 14}, Fall{200, 126}, Fall{5, 14}, Fall{27, 27}, Fall{28, 28}}) {
        SCOPED_TRACE(c.stufen);
        G().Lok_Tab(9).Fahrstufen = c.stufen;
        pult(9, 0);
        EXPECT_EQ(G().Lok_Tab(9).Fahrstufen, c.gueltig);
        EXPECT_EQ(frmKVL().sliGSHebel.max(), c.gueltig);
    }
}

TEST_F(LocoDisplay, ASpeedAboveTheMaximumIsLoweredAndHandedBack)
{
    // A named variable, because the panel lowers it in place from 20 to the maximum of 14.
    int16_t stufe = 20;
    G().AktLokNr = 7;
    Fahrpult_Anzeigen(stufe);
    EXPECT_EQ(stufe, 14);
    FrmKVL& f = frmKVL();
    EXPECT_EQ(f.lblGeschw.caption(), QStringLiteral("14"));
    EXPECT_EQ(f.picStop.picture(), frmAbl().imgStop_off.picture());
    // The panel refreshes the loco's bar button too.
    EXPECT_EQ(f.slbGSLok[1].caption(), QStringLiteral("14"));
}

TEST_F(LocoDisplay, PanelButtonsShowLightDirectionAndStop)
{
    FrmKVL& f = frmKVL();
    const FrmAbl& a = frmAbl();
    G().Lok_Tab(7).Licht = -1;
    G().Lok_Tab(7).Fahrtrichtung = -1;
    pult(7, 0);
    EXPECT_EQ(f.picLicht.tag(), QStringLiteral("1"));
    EXPECT_EQ(f.picLicht.picture(), a.imgLicht_on.picture());
    EXPECT_EQ(f.picUmschalt.picture(), a.imgUmschaltD_r.picture());
    EXPECT_EQ(f.picStop.picture(), a.imgStop_on.picture());
    G().Lok_Tab(7).Licht = 0;
    G().Lok_Tab(7).Fahrtrichtung = 1;
    G().Sprache = QStringLiteral("E");
    pult(7, 3);
    EXPECT_EQ(f.picLicht.tag(), QStringLiteral("0"));
    EXPECT_EQ(f.picUmschalt.picture(), a.imgUmschaltE_v.picture());
    // Loco 0's number always shows the light on.
    G().Lok0_Nr = 7;
    // The loco's own light is still 0 here, so the tag 1 can only come from Lok0_Nr.
    pult(7, 3);
    EXPECT_EQ(f.picLicht.tag(), QStringLiteral("1"));
}

// In reverse the bar fills from the other end: its value is the maximum less the step, 14 - 3 =
// 11, and a standing loco gives 14. At step 0 the caption shows the direction, < or >, instead of
// a number. The back colour depends on the direction alone.
TEST_F(LocoDisplay, LocoBarShowsSpeedAndDirection)
{
    struct Fall {
        int16_t stufe;
        int16_t richtung;
        int wert;
        const char* text;
        uint32_t hinten;
    };
    const Fall faelle[] = {{3, -1, 11, "3", 255}, {0, -1, 14, "<", 255}, {0, 1, 0, ">", 12632256},
                           {5, 1, 5, "5", 12632256}};
    FrmKVL& f = frmKVL();
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.text);
        int16_t l = 7, s = c.stufe, r = c.richtung;
        Lokleiste_Stand(l, s, r);
        EXPECT_EQ(f.prbLok[1].max(), 14);
        EXPECT_EQ(f.prbLok[1].value(), c.wert);
        EXPECT_EQ(f.slbGSLok[1].caption(), QString::fromLatin1(c.text));
        EXPECT_EQ(f.prbLok[1].backColor(), c.hinten);
    }
    // A loco without a button changes nothing.
    const QString vorher = f.slbGSLok[0].caption();
    // Loco 9 matches no caption, so button 1 keeps the 5 of the last case.
    int16_t l = 9, s = 4, r = 1;
    Lokleiste_Stand(l, s, r);
    EXPECT_EQ(f.slbGSLok[0].caption(), vorher);
    EXPECT_EQ(f.slbGSLok[1].caption(), QStringLiteral("5"));
}

TEST_F(LocoDisplay, ChoosingALocoShowsItsNumberPictureNameAndSpeed)
{
    int namen = 0;
    linkHooks().Lokbez_anzeigen = [&] { ++namen; };
    G().Lok_Tab(7).Fahrstufe = 6;
    FrmKVL& f = frmKVL();
    Lok_Waehlen(7);
    EXPECT_EQ(f.lblLokNr.caption(), QStringLiteral("7"));
    EXPECT_EQ(f.imgLokBild.picture(), QStringLiteral("lok7.bmp"));
    EXPECT_EQ(G().AktGeschw, 6);
    EXPECT_EQ(f.lblGeschw.caption(), QStringLiteral("6"));
    EXPECT_EQ(namen, 1);
    // Without a bar button there is no picture to take over, and the one of loco 7 must not
    // remain.
    Lok_Waehlen(9);
    EXPECT_EQ(f.imgLokBild.picture(), QString());
}

// For the new direction -1 an arrow has to stand at 3. Arrow 4 and the fifteen from 20 to 34 stand
// at 2 and get jobs; arrow 5 is already there and arrow 6 follows loco 8.
TEST_F(LocoDisplay, ArrowsOfTheLocoThatShowTheOldDirectionGetAJob)
{
    Glob& g = G();
    auto pfeil = [&](int a, int16_t lok, int16_t stellung) {
        g.Mag_Tab(a).Art = 14;
        g.Mag_Tab(a).RichtungsLok = lok;
        g.Mag_Tab(a).Stellung = stellung;
    };
    pfeil(0, 7, 2); // the edit buffer never gets a job
    pfeil(4, 7, 2);
    pfeil(5, 7, 3);
    pfeil(6, 8, 2);
    for (int a = 20; a < 35; ++a) // more arrows than a fixed list would hold
        pfeil(a, 7, 2);
    // The loco still has the old direction when the function is called. Once its record says -1,
    // as further down, the same call files nothing.
    g.Lok_Tab(7).Fahrtrichtung = 1;
    int16_t l = 7, r = -1;
    Richtungspfeile_Lok(l, r);
    std::vector<std::pair<int, int>> jobs;
    // Jobs fill the rows from 1 without gaps, so the first empty row ends the list.
    for (int i = 1; i <= g.MaxMag && !jobRowEmpty(g.Schaltauftrag_Tab(i).Zeit); ++i)
        jobs.emplace_back(g.Schaltauftrag_Tab(i).MagNr, g.Schaltauftrag_Tab(i).SollStellung);
    std::vector<std::pair<int, int>> soll = {{4, 3}};
    for (int a = 20; a < 35; ++a)
        soll.emplace_back(a, 3);
    EXPECT_EQ(jobs, soll);
    EXPECT_EQ(g.Schaltauftrag_Tab(1).Zaehlen, -1);
    // Already reverse: nothing to do; a loco beyond the table that no arrow
    // follows neither.
    Auftraege_Init();
    g.Lok_Tab(7).Fahrtrichtung = -1;
    Richtungspfeile_Lok(l, r);
    int16_t fremd = static_cast<int16_t>(g.MaxLok + 50);
    Richtungspfeile_Lok(fremd, r);
    EXPECT_TRUE(jobRowEmpty(g.Schaltauftrag_Tab(1).Zeit));
}

} // namespace
} // namespace kvl::engine_test
