// Loco information: first-generation answers and busy notices, double
// headers, the version-3 answers to a request and the function state.

#include "xpressnet_fixture.h"

namespace kvl::testing {
namespace {

// Feeds loco answers to the receiver and checks the loco's table entry, the panel controls and the
// calls recorded by the hooks. Those calls cover the direction arrows, the throttle display, the
// loco bar, the loco selection and the refresh timer.
class LocoInfo : public XpressNetTest {
protected:
    void SetUp() override
    {
        XpressNetTest::SetUp();
        auto& g = G();
        g.MaxLok = 400;
        g.Lok_Tab.redim(g.MaxLok);
        // The entries start with values an answer has to change: direction -1, step mode unknown
        // (-1), no double-header partner (-10000) and a top step of 28, which shorter step modes
        // must lower.
        for (int i = 0; i <= g.MaxLok; ++i) {
            Lok_Satz& l = g.Lok_Tab(i);
            l.Fahrtrichtung = -1;
            l.StufenCode = l.StufenCodeZentrale = -1;
            l.DoppelLok = -10000;
            l.MaxStufe = 28;
        }
        g.Lok0_Nr = 0;
        LinkHooks& h = linkHooks();
        h.Richtungspfeile_Lok = [this](int16_t& l, int16_t& r) { pfeile.emplace_back(l, r); };
        h.Fahrpult_Anzeigen = [this](int16_t& s) { fahrpult.push_back(s); };
        h.Lokleiste_Stand = [this](int16_t& l, int16_t& s, int16_t& r) { leiste.push_back({l, s, r}); };
        h.Lok_Waehlen = [this](int16_t l) { gewaehlt.push_back(l); };
        h.PrLok_Timer = [this](int16_t l) { auffrischen.push_back(l); };
    }
    Lok_Satz& lok(int n) { return G().Lok_Tab(n); }
    // Version-3 answers carry no loco number, so the receiver credits them to the number kept
    // here; -1 means that no request is open.
    void anfrage(int n) { G().Lenz_LokAnfrage = static_cast<int16_t>(n); }

    std::vector<std::pair<int, int>> pfeile;
    std::vector<int> fahrpult;
    std::vector<std::vector<int>> leiste;
    std::vector<int> gewaehlt;
    std::vector<int> auffrischen;
};

TEST_F(LocoInfo, VersionTwoAnswerSetsStepModeDirectionSpeedAndFunctions)
{
    lenzStation(8, 2);
    L().Antwort_Status = -1;
    // In 0x45 bit 6 means forward, bit 5 (clear) is the light and the low bits give step 5. The
    // byte 05 holds the functions, and 01 selects 27 steps, which also lowers MaxStufe from 28.
    ankommen(hexBytes("84 09 45 05 01 CC"));
    Lenz_Input();
    const Lok_Satz& l = lok(9);
    EXPECT_EQ(l.Fahrtrichtung, 1);
    EXPECT_EQ(l.Licht, 0);
    EXPECT_EQ(l.Fahrstufe, 5);
    EXPECT_EQ(l.Fkt1_4, 5);  // F1 and F3
    EXPECT_EQ(l.Fahrstufen, 27);
    EXPECT_EQ(l.StufenCode, 1);
    EXPECT_EQ(l.StufenCodeZentrale, 1);
    EXPECT_EQ(l.MaxStufe, 27);
    EXPECT_EQ(pfeile, (std::vector<std::pair<int, int>>{{9, 1}}));
    EXPECT_EQ(L().Antwort_Status, 0);
    // The panel is not touched for a loco that is not the current one.
    EXPECT_TRUE(fahrpult.empty());
    EXPECT_TRUE(leiste.empty());
}

TEST_F(LocoInfo, VersionOneAnswerForTheCurrentLocoRefreshesThePanel)
{
    lenzStation(8, 1);
    auto& g = G();
    g.AktLokNr = 5;
    g.Sprache = QStringLiteral("D");
    // The panel counts as showing a loco by this caption, not by AktLokNr alone; the second half
    // of the test changes just the caption to reach the loco bar instead.
    frmKVL().lblLokNr.setCaption(QStringLiteral("5"));
    empfangen("83 05 47 03");
    const Lok_Satz& l = lok(5);
    EXPECT_EQ(l.Fahrtrichtung, 1);
    EXPECT_EQ(l.Fahrstufe, 7);
    EXPECT_EQ(l.Fkt1_4, 3);
    EXPECT_EQ(l.Fahrstufen, 14);
    EXPECT_EQ(l.StufenCode, 0);
    EXPECT_EQ(l.MaxStufe, 14);
    EXPECT_EQ(frmKVL().picUmschalt.picture(), frmAbl().imgUmschaltD_v.picture());
    EXPECT_EQ(frmKVL().picLicht.tag(), QStringLiteral("0"));
    EXPECT_EQ(frmKVL().picLicht.picture(), frmAbl().imgLicht_off.picture());
    EXPECT_EQ(g.AktGeschw, 7);
    EXPECT_EQ(g.Geschw_Merker, 7);
    EXPECT_EQ(fahrpult, std::vector<int>({7}));
    // Shown in the loco bar only: its button follows.
    frmKVL().lblLokNr.setCaption(QStringLiteral("6"));
    g.Sprache = QStringLiteral("E");
    // 0x22 has bit 6 clear and bit 5 set: reverse, light on, step 2. The loco bar gets loco, step
    // and direction, {5, 2, -1}.
    empfangen("83 05 22 00");
    EXPECT_EQ(frmKVL().picUmschalt.picture(), frmAbl().imgUmschaltE_r.picture());
    EXPECT_EQ(frmKVL().picLicht.tag(), QStringLiteral("1"));
    EXPECT_EQ(leiste, (std::vector<std::vector<int>>{{5, 2, -1}}));
}

TEST_F(LocoInfo, FirstGenerationAnswersThatAreNotForThisStation)
{
    lenzStation(8, 2);
    empfangen("83 05 47 03");  // a version-1 header from a version-2 station
    // Only the limit drops to 80; the table keeps its 400 entries, so entry 81 can still be read
    // to show that it was not written.
    G().MaxLok = 80;
    empfangen("84 51 47 03 00");  // loco 81
    EXPECT_EQ(lok(5).Fahrstufe, 0);
    EXPECT_EQ(lok(81).Fahrstufe, 0);
    EXPECT_TRUE(pfeile.empty());
}

TEST_F(LocoInfo, BusyNoticeWarnsAndForgetsTheStepModeUnlessItAnsweredARequest)
{
    lenzStation(8, 2);
    G().AktLokNr = 5;
    // With 0xA2 in the send buffer the notice counts as the answer to a request, and its step mode
    // (02, 28 steps) is kept. With 0x52, an accessory command, the mode is reset to -1, though the
    // frame is the same.
    G().Lenz_Buf(0) = 0xA2;
    empfangen("A4 05 04 00 02");
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QStringLiteral("Lok-Nr.  5 bei anderem Fahrgerät!"));
    EXPECT_EQ(frmKVL().slbLokBez.foreColor(), alarm());
    EXPECT_EQ(lok(5).StufenCode, 2);
    EXPECT_EQ(lok(5).Fahrstufen, 28);
    G().Lenz_Buf(0) = 0x52;
    empfangen("A4 05 04 00 02");
    EXPECT_EQ(lok(5).StufenCode, -1);
    EXPECT_EQ(lok(5).StufenCodeZentrale, -1);
}

TEST_F(LocoInfo, DoubleHeaderNoticeForTheCurrentLoco)
{
    lenzStation(8, 2);
    G().AktLokNr = 7;
    lok(7).StufenCode = 2;
    // The second byte decides: 04 leaves the step mode alone, while 05 brings the warning and
    // resets the mode to -1.
    empfangen("C5 04 07 00 00 00");
    EXPECT_EQ(lok(7).StufenCode, 2);
    empfangen("C5 05 07 00 00 00");
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QStringLiteral("Lok-Nr.  7 bei anderem Fahrgerät!"));
    EXPECT_EQ(lok(7).StufenCode, -1);
}

TEST_F(LocoInfo, VersionThreeAnswerBelongsToTheRequestedLoco)
{
    lenzStation(8, 3);
    anfrage(300);
    // 0x97 is forward (bit 7) with low nibble 7 and bit 4 set. In 28-step mode the nibble counts
    // in twos from 2 and bit 4 adds one: (7 - 2) * 2 + 1 + 1 = 12. The 0x10 after it is the light.
    ankommen(hexBytes("E4 02 97 10 00 61"));
    Lenz_Input();
    const Lok_Satz& l = lok(300);
    EXPECT_EQ(l.Fahrstufen, 28);
    EXPECT_EQ(l.StufenCode, 2);
    EXPECT_EQ(l.StufenCodeZentrale, 2);
    EXPECT_EQ(l.Fahrtrichtung, 1);
    EXPECT_EQ(l.Fahrstufe, 12);
    EXPECT_EQ(l.Licht, -1);
    EXPECT_EQ(G().Lenz_LokAnfrage, -1);
    EXPECT_EQ(pfeile, (std::vector<std::pair<int, int>>{{300, 1}}));
    // A further answer without a request changes nothing.
    ankommen(hexBytes("E4 0C 33 00 00 DB"));
    Lenz_Input();
    EXPECT_EQ(lok(300).Fahrstufen, 28);
    anfrage(300);
    // 0x0C joins the busy bit 0x08, which brings the warning, with mode 4 for 126 steps. 0x33 is
    // 51 and gives step 50, because the value 1 is not a step.
    ankommen(hexBytes("E4 0C 33 00 00 DB"));
    Lenz_Input();
    EXPECT_EQ(lok(300).Fahrstufen, 126);
    EXPECT_EQ(lok(300).StufenCode, 3);
    EXPECT_EQ(lok(300).Fahrtrichtung, -1);
    EXPECT_EQ(lok(300).Fahrstufe, 50);
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QStringLiteral("Lok-Nr. 300 bei anderem Fahrgerät!"));
}

TEST_F(LocoInfo, FunctionBytesFillTheirWords)
{
    lenzStation(8, 3);
    anfrage(3);
    // 0x1B carries F1 to F4 in its low nibble (0x0B) and the light in bit 4. 0xA5 splits into F5
    // to F8 (5) and F9 to F12 (0x0A).
    empfangen("E4 02 80 1B A5");
    EXPECT_EQ(lok(3).Fkt1_4, 0x0B);
    EXPECT_EQ(lok(3).Fkt5_8, 0x05);
    EXPECT_EQ(lok(3).Fkt9_12, 0x0A);
    // The function-state form keeps the request open.
    anfrage(3);
    empfangen("E4 52 0C 00 00");
    EXPECT_EQ(lok(3).Fkt13_16, 0x0C);
    EXPECT_EQ(G().Lenz_LokAnfrage, 3);
    // Without an open request the function state has no loco to go to, so loco 3 keeps 0x0C.
    G().Lenz_LokAnfrage = -1;
    empfangen("E3 52 03 00");
    EXPECT_EQ(lok(3).Fkt13_16, 0x0C);
}

TEST_F(LocoInfo, DoubleHeaderPartnersAreSetAndClearedInPairs)
{
    lenzStation(8, 3);
    anfrage(3);
    // The last two bytes name the partner, 7, and the link is entered on both sides.
    empfangen("E6 02 85 11 00 00 07");
    EXPECT_EQ(lok(3).DoppelLok, 7);
    EXPECT_EQ(lok(7).DoppelLok, 3);
    anfrage(3);
    // An answer without partner bytes ends the double header, and loco 7 must be released along
    // with loco 3; otherwise it would still point to a loco that has left it.
    empfangen("E4 02 85 11 00");
    EXPECT_EQ(lok(3).DoppelLok, -10000);
    EXPECT_EQ(lok(7).DoppelLok, -10000);
    // A partner no table holds is dropped; the answer itself still counts.
    anfrage(3);
    // The two top bits of the high byte mark a long address: 0xC7 0x00 is 7 * 256 = 1792, above
    // MaxLok 400.
    empfangen("E6 02 85 11 00 C7 00");  // 1792
    EXPECT_EQ(lok(3).DoppelLok, -10000);
    EXPECT_EQ(G().Lenz_LokAnfrage, -1);
}

TEST_F(LocoInfo, MultiUnitAnswerForThePanelsLocoSelectsItAgain)
{
    lenzStation(8, 3);
    frmKVL().lblLokNr.setCaption(QStringLiteral("12"));
    frmKVL().slbLokBez.setCaption(QStringLiteral("Lok 12"));
    // The frame does not contain 44; the caption takes the multi-unit number from this field,
    // which the answer must leave as it is.
    lok(12).DoppelLok = 44;
    anfrage(12);
    empfangen("E5 02 85 11 00 00");
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QStringLiteral("Lok 12 (MTR=44)"));
    EXPECT_EQ(G().AktLokNr, 12);
    EXPECT_EQ(gewaehlt, std::vector<int>({12}));
    EXPECT_EQ(lok(12).DoppelLok, 44);
}

TEST_F(LocoInfo, BusyNoticeOfVersionThreeTurnsTheRefreshOn)
{
    lenzStation(8, 3);
    G().AktLokNr = 300;
    // 0xC1 0x2C is 1 * 256 + 44 = 300. Abfragen -1 marks the loco for the refresh, and the
    // recorded timer call shows that it was started for this loco.
    ankommen(hexBytes("E3 40 C1 2C 4E"));
    Lenz_Input();
    EXPECT_EQ(lok(300).Abfragen, -1);
    EXPECT_EQ(auffrischen, std::vector<int>({300}));
    EXPECT_EQ(frmKVL().slbLokBez.caption(), QStringLiteral("Lok-Nr. 300 bei anderem Fahrgerät!"));
    // No loco has a high byte of 1 to 191; nor is one above MaxLok refreshed.
    empfangen("E3 40 05 2C");
    G().MaxLok = 80;
    empfangen("E3 40 C1 02");
    EXPECT_EQ(auffrischen, std::vector<int>({300}));
    // A version-2 station has no such frames.
    L().Lenz_Version = 2;
    G().MaxLok = 400;
    empfangen("E3 40 00 09");
    EXPECT_EQ(lok(9).Abfragen, 0);
}

} // namespace
} // namespace kvl::testing
