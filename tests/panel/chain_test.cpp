// The switching chain with its due times, clearing in both modes, and the
// accessory message line.

#include "panel_fixture.h"

#include "kvl2001/core/jobs.h"
#include "kvl2001/panel/chain.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

// Drives the chain and clear handlers of the main window directly and reads the outcome from the
// shared state behind G() and from the captions. Recorded entries sit in Schaltkette; firing turns
// them into rows of Schaltauftrag_Tab, each with a due time. The clear button acts on the chain
// or, while Fpl_Aktiv is set, on the wait of the schedule slot shown. The message tests bypass the
// buttons and call frmAbl_Anz_Sch for one accessory at a time.
class ChainTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        auto& g = G();
        for (int a = 1; a <= 20 && a <= g.MaxMag; ++a)
            g.Mag_Tab(a).Art = 6;
        Auftraege_Init();
    }
    // Writes the (accessory, position) pairs straight into the chain from slot 1 on, in place of
    // recording clicks. Slots behind the list keep what they held, and the list must fit the
    // chain, as nothing checks its length here.
    void aufnehmen(std::initializer_list<std::pair<int, int>> eintraege)
    {
        int i = 1;
        for (auto [a, s] : eintraege)
            G().Schaltkette(i++) = Kette_Satz{static_cast<int16_t>(a), static_cast<int16_t>(s)};
    }
    // Gives the pending rows in table order, not sorted by time, with due times relative to t0.
    std::vector<std::pair<int, float>> faellig(float t0)
    {
        std::vector<std::pair<int, float>> out;
        const auto& t = G().Schaltauftrag_Tab;
        for (int i = 1; i <= t.ubound(); ++i)
            if (jobRowPending(t(i).Zeit) && t(i).MagNr != 0)
                out.push_back({t(i).MagNr, t(i).Zeit - t0});
        return out;
    }
    // The position is handed over in a local variable because the call changes it; the value it
    // holds afterwards is the result.
    int16_t anzSch(int nr, int s)
    {
        int16_t n = static_cast<int16_t>(nr), st = static_cast<int16_t>(s);
        frmAbl_Anz_Sch(n, st);
        return st;
    }
};

TEST_F(ChainTest, FiringFilesEachEntryAfterThePreviousSwitchingTime)
{
    // With the clock standing still, t0 and the times filed by the click share one base, so the
    // differences can be compared closely.
    vb::ScopedManualClock uhr;
    auto& g = G();
    frmKVL_picKette_Click();
    EXPECT_TRUE(frmKVL().picAuslKette.visible());
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Schaltungen durch Auslösung der Kette"));
    // The expected gaps fit half a second plus Schaltdauer in milliseconds: 0.5 + 0.2 = 0.7 after
    // accessory 12 and 0.5 + 0.1 = 0.6 after 14, which puts 15 at 1.3 s.
    g.Mag_Tab(12).Schaltdauer = 200;
    g.Mag_Tab(14).Schaltdauer = 100;
    g.Mag_Tab(14).Reserviert = -1;
    aufnehmen({{12, 2}, {14, 3}, {15, 3}});
    const float t0 = vb::Timer();
    frmKVL_picAuslKette_Click();
    const auto jobs = faellig(t0);
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].first, 12);
    EXPECT_NEAR(jobs[0].second, 0.0f, 1e-3);
    // The held accessory 14 is skipped but its time still counts.
    EXPECT_EQ(jobs[1].first, 15);
    EXPECT_NEAR(jobs[1].second, 0.7f + 0.6f, 1e-3);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Kette ausgelöst mit 2 Schaltungen"));
    // Firing empties the chain but leaves chain mode on; it takes the second click on picKette to
    // hide the fire button.
    EXPECT_EQ(g.Schaltkette(1).MagNr, 0);
    EXPECT_TRUE(frmKVL().picAuslKette.visible());
    frmKVL_picKette_Click();
    EXPECT_FALSE(frmKVL().picAuslKette.visible());
}

TEST_F(ChainTest, ClearRemovesTheLastEntryWithoutSchedules)
{
    auto& g = G();
    frmKVL_picKette_Click();
    struct Fall {
        int eintraege;
        int bleiben;
    };
    // Covers a partly filled chain, a single entry, an empty chain and a full one, which the click
    // leaves at 20 entries.
    for (Fall f : {Fall{3, 2}, Fall{1, 0}, Fall{0, 0}, Fall{20, 20}}) {
        // Rewrites all 20 slots so that nothing of the previous case remains behind the new
        // entries.
        for (int i = 1; i <= 20; ++i)
            g.Schaltkette(i) = Kette_Satz{static_cast<int16_t>(i <= f.eintraege ? i : 0), 2};
        frmKVL_picAuftragLoe_Click();
        int n = 0;
        // The test for n < 20 comes first so that slot 21 is not read when the chain is full.
        while (n < 20 && g.Schaltkette(n + 1).MagNr != 0)
            ++n;
        EXPECT_EQ(n, f.bleiben) << f.eintraege;
    }
}

TEST_F(ChainTest, ClearEndsTheWaitOfTheShownSlot)
{
    vb::ScopedManualClock uhr;
    auto& g = G();
    g.Fpl_Aktiv = -1;
    // The scroll bar counts the slots downwards from zero: its value -2 stands for slot 2, whose
    // records are prepared below.
    frmKVL().vsbFplName.setMin(-9);
    frmKVL().vsbFplName.setValue(-2);
    g.FplZeilen(5).Befehl = 'Z';
    // The command letter of the line a slot waits at decides what clearing does: 'Z' ends the wait
    // and reports the time waited (12.4 s as 12), 'Y' is left waiting, and 'K' ends with a text
    // without a time.
    g.Fpl_Tab(2).WarteZeile = 5;
    g.Fpl_VerzStart(2) = vb::Timer();
    uhr->advance(12.4);
    frmKVL_picAuftragLoe_Click();
    EXPECT_EQ(g.Fpl_Wartet(2), -1);
    EXPECT_EQ(g.Fpl_TraceZusatz(2), QStringLiteral(">>>1Lösch nach ca. 12 Sekunde(n)<<<"));
    // Reset so that the next click shows by itself whether it sets the flag again.
    g.Fpl_Wartet(2) = 0;
    g.FplZeilen(5).Befehl = 'Y';
    frmKVL_picAuftragLoe_Click();
    EXPECT_EQ(g.Fpl_Wartet(2), 0);
    g.FplZeilen(5).Befehl = 'K';
    frmKVL_picAuftragLoe_Click();
    EXPECT_EQ(g.Fpl_TraceZusatz(2), QStringLiteral(">>>1Lösch<<<"));
}

TEST_F(ChainTest, AccessoryMessagePerKindStateAndInversion)
{
    struct Fall {
        const char* sprache;
        int16_t art, grund, stellung;
        int32_t wert, max, start, min;
        const char* endung;
    };
    // For the counter, kind 27, the message shows the count after the step: 5 gives 6, while 9 + 1
    // reaches the maximum and reads 10 -> 0. Backwards, 1 - 1 reaches the minimum 0 and goes on to
    // the start value 4. Kind 20 has no text for its position, so just the exclamation mark
    // remains.
    const Fall faelle[] = {
        {"D", 6, 2, 2, 0, 0, 0, 0, "GERADEAUS !"},
        {"D", 6, -2, 3, 0, 0, 0, 0, "INV. ABZWEIGUNG !"},
        {"E", 9, -2, 4, 0, 0, 0, 0, "INV. 2. DIVERGING !"},
        {"D", 8, 2, 3, 0, 0, 0, 0, "ABZWEIGUNG LINKS / ROT !"},
        {"E", 8, -3, 4, 0, 0, 0, 0, "DIVERGING LEFT / YELLOW !"},
        {"D", 10, 2, 4, 0, 0, 0, 0, "LANGSAMFAHRT / HP2 !"},
        {"E", 12, 2, 4, 0, 0, 0, 0, "FREE FOR SHUNTING /SH1 !"},
        {"D", 13, 2, 3, 0, 0, 0, 0, "ZUGHALT ERWARTEN / VR0 !"},
        {"E", 14, 2, 4, 0, 0, 0, 0, "ORANGE !"},
        {"D", 27, 2, 2, 9, 10, 0, 0, "VORWÄRTS-ZÄHLEN (10 -> 0) !"},
        {"D", 27, 2, 2, 5, 10, 0, 0, "VORWÄRTS-ZÄHLEN (6) !"},
        {"E", 27, 2, 3, 1, 10, 4, 0, "COUNT BACKWARD (0 -> 4) !"},
        {"E", 27, 2, 4, 1, 10, 4, 0, "RESET COUNTER TO START VALUE (4) !"},
        {"D", 20, 2, 2, 0, 0, 0, 0, " !"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.endung);
        // The language has to be chosen before the call and before the expected text is built,
        // since both take their words from the current texts.
        if (QLatin1String(f.sprache) == QLatin1String("E"))
            Texte_Englisch();
        else
            Texte_Deutsch();
        auto& g = G();
        Mag_Satz& m = g.Mag_Tab(7);
        m.Art = f.art;
        m.Grundstellung = f.grund;
        m.Zaehlerstand = f.wert;
        m.ZaehlerMax = f.max;
        m.ZaehlerStart = f.start;
        m.ZaehlerMin = f.min;
        // The position goes in negated and has to come back positive.
        EXPECT_EQ(anzSch(7, -f.stellung), f.stellung);
        const QString erwartet = g.Sym_Namen(f.art) + QStringLiteral("  ==> ") + QString::fromUtf8(f.endung);
        EXPECT_EQ(frmKVL().lblMagnBez.caption(), Txt().Nr + QStringLiteral(" 7  ") + erwartet);
    }
}

TEST_F(ChainTest, SingleMagnetPartMessage)
{
    auto& g = G();
    g.Mag_Tab(4).Art = 5;
    g.Mag_Teil_Tab(7).Art = 5;
    anzSch(4, 3);
    EXPECT_EQ(frmKVL().lblMagnBez.caption(), QStringLiteral("Nr. 4  Einzel-Magnet (1. Teil / rot) ausgelöst!"));
    // A marker text: if it is still there after the call with position 5, that call wrote no
    // message.
    frmKVL().lblMagnBez.setCaption(QStringLiteral("x"));
    anzSch(4, 5);
    EXPECT_EQ(frmKVL().lblMagnBez.caption(), QStringLiteral("x"));
}

} // namespace
} // namespace kvl::testing
