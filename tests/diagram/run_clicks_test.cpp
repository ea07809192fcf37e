// Clicks on the diagram in run mode: what each click switches, files,
// collects, arms or triggers, and what it refuses.

#include "editor_fixture.h"

#include "kvl2001/diagram/diagram_handlers.h"
#include "kvl2001/diagram/run_clicks.h"
#include "kvl2001/link/link_data.h"
#include "platform/vb_clock.h"

#include <vector>

namespace kvl::editor_test {
namespace {

// Sends clicks through the diagram's mouse handler, which passes them to Klick_Ablauf by the hook
// that SetUp sets. What a click does is then read from the job tables, the chain, the armed
// contacts in ED() and the captions, while the other hooks only record their calls. A click needs
// the loco bar shown and a layout present, and SetUp provides both. The clock is fixed at ten
// o'clock, so job times can be compared exactly.
constexpr uint32_t kRot = 0x0000FF;
constexpr uint32_t kGruen = 0x00FF00;
constexpr uint32_t kGelb = 0x00FFFF;

class RunClickTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // A test may call SetUp again for each row, so the recorders have to be emptied here and
        // not just by construction.
        meldungen.clear();
        belegung.clear();
        ketten = 0;
        FrmKVL& f = frmKVL();
        f.slbAblaufMeldung.setCaption(QString());
        f.picTools[2].setVisible(false);
        f.picTools[3].setVisible(true);
        f.picAuslKette.setVisible(false);
        G().AnlageVorhanden = -1;
        EditorHooks& h = editorHooks();
        h.Klick_Ablauf = Klick_Ablauf;
        h.Anz_Sch = [this](int16_t n, int16_t s) { meldungen.push_back({n, s}); };
        h.frmKBel_Zeigen = [this] { belegung.push_back(ED().Akt_KontNr); };
        // Firing the chain is only counted here, so the chained accessories get no jobs and just
        // the last click's job is left.
        f.picAuslKette.onClick([this] { ++ketten; });
    }
    void klick(int16_t knopf, float x, float y)
    {
        int16_t shift = 0;
        picGlBild_MouseDown(knopf, shift, x, y);
    }
    // Pending switching jobs (accessory, state).
    std::vector<std::pair<int16_t, int16_t>> auftraege() const
    {
        std::vector<std::pair<int16_t, int16_t>> a;
        const auto& t = G().Schaltauftrag_Tab;
        // A slot counts as pending only with a real time, not below zero, and an accessory number.
        for (int i = 1; i <= t.ubound(); ++i)
            if (t(i).Zeit != EmptyJobTime && t(i).Zeit >= 0 && t(i).MagNr != 0)
                a.push_back({t(i).MagNr, t(i).SollStellung});
        return a;
    }
    bool kontaktEreignis(int16_t k) const
    {
        const auto& t = G().Zeitauftrag_Tab;
        for (int i = 1; i <= t.ubound(); ++i)
            if (t(i).KontNr == k && t(i).Zeit != EmptyJobTime)
                return true;
        return false;
    }
    Mag_Satz& weiche(int n, int32_t x, int32_t y, int16_t art = 6)
    {
        Mag_Satz& m = magnet(n, art, x, y);
        m.Stellung = 2;
        m.Schaltdauer = 100;
        return m;
    }
    vb::Control& bez() { return frmKVL().lblMagnBez; }

    vb::ScopedManualClock uhr{QDateTime(QDate(2026, 12, 12), QTime(10, 0, 0))};
    std::vector<std::pair<int16_t, int16_t>> meldungen;
    std::vector<int16_t> belegung;
    int ketten = 0;
};

TEST_F(RunClickTest, ButtonsRequestStatesWithinEightPixels)
{
    struct Fall {
        int16_t art;
        int32_t x; // the turnout's x; its y is 96
        int16_t knopf;
        float klickX, klickY; // snapped to the grid before the search
        int16_t stellung;     // 0: nothing filed
        uint32_t farbe;
    };
    // Left asks for state 3, right for 2 and middle for 4. Kind 6 has no state 4, so its middle
    // click files nothing, while kinds 8, 10 and 27 take it.
    const Fall faelle[] = {
        {6, 104, vb::vbLeftButton, 110, 101, 3, kRot},  // snapped (112, 104): 8 off in x and y
        {6, 104, vb::vbRightButton, 96, 88, 2, kGruen}, // (96, 88)
        {6, 103, vb::vbLeftButton, 110, 101, 0, 0},     // 9 off in x
        {6, 104, vb::vbMiddleButton, 104, 96, 0, 0},
        {8, 104, vb::vbMiddleButton, 104, 96, 4, kGelb},
        {10, 104, vb::vbMiddleButton, 104, 96, 4, kGelb},
        {27, 104, vb::vbMiddleButton, 104, 96, 4, kGelb},
    };
    for (const Fall& f : faelle) {
        RunClickTest::SetUp();
        weiche(5, f.x, 96, f.art);
        klick(f.knopf, f.klickX, f.klickY);
        if (f.stellung == 0) {
            EXPECT_TRUE(auftraege().empty()) << f.art << " " << f.knopf;
            EXPECT_EQ(G().Mag_Tab(5).Stellung, 2);
            continue;
        }
        EXPECT_EQ(auftraege(), (std::vector<std::pair<int16_t, int16_t>>{{5, f.stellung}})) << f.art;
        EXPECT_EQ(G().Mag_Tab(5).Stellung, f.stellung);
        EXPECT_EQ(bez().foreColor(), f.farbe);
        EXPECT_EQ(meldungen, (std::vector<std::pair<int16_t, int16_t>>{{5, f.stellung}}));
        // Seconds since midnight: 10 * 3600 = 36000.
        EXPECT_FLOAT_EQ(G().Schaltauftrag_Tab(1).Zeit, 36000.0f) << "due now";
        EXPECT_EQ(G().Schaltauftrag_Tab(1).Zaehlen, -1);
    }
}

TEST_F(RunClickTest, ReservedTurnoutIsRefusedUnlessAllowed)
{
    Mag_Satz& m = weiche(5, 104, 96);
    m.Reserviert = -1;
    // Armed beforehand to show that a refused click disarms it.
    ED().Kont_Gewaehlt_L = 7;
    klick(vb::vbLeftButton, 104, 96);
    EXPECT_TRUE(auftraege().empty());
    EXPECT_EQ(bez().caption(), QStringLiteral("Magnetartikel-Nr. 5 verriegelt (für manuelles Schalten)!"));
    EXPECT_EQ(bez().foreColor(), kRot);
    EXPECT_EQ(port.beeps(), 1);
    EXPECT_EQ(ED().Kont_Gewaehlt_L, 0);

    // m still refers to the table entry, which stays reserved; this flag alone lets manual
    // switching through.
    m.AuchReserviert = -1;
    klick(vb::vbLeftButton, 104, 96);
    EXPECT_EQ(auftraege().size(), 1u);
}

TEST_F(RunClickTest, WithPowerOffAccessoriesAndSoundsAreSkipped)
{
    weiche(5, 104, 96);
    // Same place as the turnout, so it shows that the search goes on to contacts when accessories
    // are passed over.
    kontakt(9, 3, 104, 96);
    Wav_Satz& w = G().Wav_Tab(3);
    w.Nr = 3;
    w.X = 200;
    w.Y = 96;
    w.WavDatei = QStringLiteral("pfiff.wav");
    G().Betriebs_Flags[1] = -1;
    klick(vb::vbLeftButton, 104, 96);
    EXPECT_TRUE(auftraege().empty());
    EXPECT_EQ(ED().Kont_Gewaehlt_L, 9) << "the contact below is armed instead";
    klick(vb::vbLeftButton, 200, 96);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QString());

    G().Betriebs_Flags[1] = 0;
    klick(vb::vbLeftButton, 200, 96);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Sound/Geräusch-Nr. 3 ausgelöst!"));
}

TEST_F(RunClickTest, ChainCollectsEachAccessoryOnceAndFiresWhenFull)
{
    frmKVL().picAuslKette.setVisible(true);
    // Spaced 16 apart, twice the reach of a click, so each click finds one turnout.
    for (int n = 1; n <= 21; ++n)
        weiche(n, 16 * n, 200);
    for (int n = 1; n <= 20; ++n) {
        klick(vb::vbRightButton, float(16 * n), 200);
        // Turnout 3 is at 16 * 3 = 48. The left button asks for 3, but its entry keeps the 2 of
        // the first click and no second entry appears.
        if (n == 3)
            klick(vb::vbLeftButton, 48, 200); // recorded once
    }
    EXPECT_EQ(G().Schaltkette(3).SollStellung, 2);
    EXPECT_EQ(G().Schaltkette(20).MagNr, 20);
    EXPECT_EQ(bez().caption(), QStringLiteral("Nr. 20, Auslösung über Kette"));
    EXPECT_TRUE(auftraege().empty());
    EXPECT_EQ(ketten, 0);

    // Differs from the 2 a right click would ask for. The chain is full at 20, so click 21 fires
    // and empties it, and turnout 21 gets a job of its own with this stored 3.
    G().Mag_Tab(21).Stellung = 3;
    klick(vb::vbRightButton, 336, 200);
    EXPECT_EQ(ketten, 1);
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(G().Schaltkette(i), Kette_Satz{}) << i;
    EXPECT_EQ(auftraege(), (std::vector<std::pair<int16_t, int16_t>>{{21, 3}})) << "with its stored state";
}

TEST_F(RunClickTest, SingleMagnetMayBeChainedTwice)
{
    frmKVL().picAuslKette.setVisible(true);
    // Kind 5 is exempt from the once-only rule, so both states are kept in click order.
    weiche(4, 104, 96, 5);
    klick(vb::vbLeftButton, 104, 96);
    klick(vb::vbRightButton, 104, 96);
    EXPECT_EQ(G().Schaltkette(1), (Kette_Satz{4, 3}));
    EXPECT_EQ(G().Schaltkette(2), (Kette_Satz{4, 2}));
}

TEST_F(RunClickTest, ContactsAreArmedPerButtonAndActOnTheSecondClick)
{
    kontakt(9, 3, 104, 96).Typ = 24;
    weiche(5, 200, 96);
    symbol(1, 17, 300, 96);

    klick(vb::vbLeftButton, 104, 96);
    EXPECT_FALSE(kontaktEreignis(9));
    klick(vb::vbRightButton, 104, 96); // arms it for the right button only
    klick(vb::vbLeftButton, 200, 96);  // a switching keeps the armed contacts
    // Second left click on an armed contact: it triggers the event and clears the armed contacts
    // of both buttons.
    klick(vb::vbLeftButton, 104, 96);
    EXPECT_TRUE(kontaktEreignis(9));
    EXPECT_EQ(ED().Kont_Gewaehlt_L, 0);
    EXPECT_EQ(ED().Kont_Gewaehlt_R, 0);
    EXPECT_EQ(L().RM_Erhalten, -1);

    // The first right click only arms again, since both were cleared; the second opens the
    // occupancy window.
    klick(vb::vbRightButton, 104, 96);
    klick(vb::vbRightButton, 104, 96);
    EXPECT_EQ(belegung, std::vector<int16_t>{9});
    EXPECT_EQ(G().HilfeID, 92);

    klick(vb::vbLeftButton, 104, 96);
    klick(vb::vbLeftButton, 300, 96); // a route symbol clears both
    EXPECT_EQ(ED().Kont_Gewaehlt_L, 0);
    EXPECT_EQ(G().Sym_Art, 17);
    EXPECT_EQ(G().Sym_X, 300);
}

TEST_F(RunClickTest, TheWholeSymbolSwitchesNothingItsPartsSwitchAtOnce)
{
    Mag_Satz& m = weiche(3, 104, 96, 5);
    m.Typ = 37;
    m.Stellung = 3;
    // Accessory 3 has its second part at 2 * 3 = 6.
    Mag_Teil_Satz& gruen = G().Mag_Teil_Tab(6);
    gruen.X = 200;
    gruen.Y = 96;
    gruen.Typ = 39;
    gruen.Art = 5;
    gruen.Grundstellung = 2;
    gruen.Stellung = 2;
    gruen.Code = QStringLiteral("ME9");

    // Shows that a click on the whole symbol disarms contacts too, though it switches nothing.
    ED().Kont_Gewaehlt_R = 4;
    klick(vb::vbLeftButton, 104, 96);
    EXPECT_TRUE(auftraege().empty());
    EXPECT_EQ(G().Mag_Tab(3).Stellung, 3);
    EXPECT_EQ(bez().caption(), QStringLiteral("Nr. 3r"));
    EXPECT_EQ(bez().foreColor(), kRot);
    EXPECT_EQ(ED().Kont_Gewaehlt_R, 0);
    EXPECT_TRUE(meldungen.empty());

    klick(vb::vbLeftButton, 200, 96);
    // The part's values go into the accessory's record, so the record now has the part's place and
    // state 2.
    EXPECT_EQ(G().Mag_Tab(3).X, 200) << "the part is loaded";
    EXPECT_EQ(G().Mag_Tab(3).Stellung, 2);
    EXPECT_EQ(ED().Maus_Gedrueckt, -1);
    EXPECT_TRUE(auftraege().empty()) << "switched at once, not by a job";
    EXPECT_EQ(bez().foreColor(), kGruen);
    EXPECT_EQ(bez().caption(), QStringLiteral("Nr. 3"));
    EXPECT_EQ(meldungen, (std::vector<std::pair<int16_t, int16_t>>{{3, 2}}));
}

TEST_F(RunClickTest, ClickOnNothingHidesTheWindowsOverTheDiagram)
{
    frmKBel().show();
    frmUhr().show();
    frmLok().show();
    vb::Control info(QStringLiteral("frmInfo"));
    // info is local, and the hook hands out its address, so it must outlive every click made here.
    editorHooks().Info_Fenster = [&info] { return &info; };
    klick(vb::vbLeftButton, 300, 200);
    EXPECT_FALSE(frmKBel().visible());
    EXPECT_FALSE(frmUhr().visible());
    EXPECT_FALSE(frmLok().visible());
    EXPECT_FALSE(info.visible());
    EXPECT_EQ(ED().Erster_Klick, 0);
    EXPECT_EQ(frmKVL().mousePointer(), vbDefault);
}

TEST_F(RunClickTest, NothingHappensWithoutLocoBarOrLayout)
{
    weiche(5, 104, 96);
    frmKVL().picTools[3].setVisible(false);
    klick(vb::vbLeftButton, 104, 96);
    // Put back so that the second click lacks only the layout.
    frmKVL().picTools[3].setVisible(true);
    G().AnlageVorhanden = 0;
    klick(vb::vbLeftButton, 104, 96);
    EXPECT_TRUE(auftraege().empty());
}

} // namespace
} // namespace kvl::editor_test
