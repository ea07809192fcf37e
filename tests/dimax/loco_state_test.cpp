// Loco states the DIMAX central reports: speed and direction, functions and
// light, and a loco taken or released at another throttle.

#include "dimax_fixture.h"

namespace kvl::testing {
namespace {

// The cases hand frames for loco 5 to Dimax_Input() and compare the loco record with what the four
// hooks recorded. The hooks take their arguments by reference, so the lambdas store the numbers
// themselves as they were at the call. SetUp() blanks the label and ends with panel loco 0, so
// loco 5 is away from the panel until a case calls amPult() or sets LokNr_Gewaehlt.
class LocoState : public DimaxTest {
protected:
    void SetUp() override
    {
        DimaxTest::SetUp();
        dimaxStation();
        frmKVL().slbLokBez.setCaption(QString());
        LinkHooks& h = linkHooks();
        h.Richtungspfeile_Lok = [this](int16_t& n, int16_t& r) { pfeile.push_back({n, r}); };
        h.Fahrpult_Anzeigen = [this](int16_t& s) { fahrpult.push_back(s); };
        h.Lokleiste_Stand = [this](int16_t& n, int16_t& s, int16_t& r) { leiste.push_back({n, s, r}); };
        h.Anz_Fkt = [this] { ++fkt; };
        amPult(0);
    }
    // A speed frame (61) of loco 5 with this data byte 3.
    void fahrt(int b3) { rahmen(0x61, b3); }
    void funktion(int b3) { rahmen(0x62, b3); }
    void rahmen(int kopf, int b3)
    {
        // Byte 1 is the XOR of the header and all data bytes. The high address byte is 0 and drops
        // out, which leaves header, 5 and b3, for example 0x61 ^ 5 ^ 0x8A = 0xEE.
        QByteArray r;
        r.append(char(kopf)).append(char(kopf ^ 5 ^ b3)).append(char(0)).append(char(5)).append(char(b3));
        ankommen(r);
        Dimax_Input();
    }

    std::vector<std::pair<int, int>> pfeile;
    std::vector<int> fahrpult;
    std::vector<std::array<int, 3>> leiste;
    int fkt = 0;
};

TEST_F(LocoState, SpeedByteBySpeedSteps)
{
    struct Fall {
        int16_t stufen;
        int b3;
        int richtung, stufe;
    };
    // Bit 7 gives the direction, 1 when set and -1 when clear. The step fits the low seven bits
    // minus 1 at 14 steps and minus 3 at 28 and 126, held between 0 and the loco's steps: 0x85
    // gives 5 - 1 = 4, 0x8A gives 10 - 3 = 7, and 0x7F at 28 steps gives 124, cut to 28.
    const Fall faelle[] = {
        {14, 0x85, 1, 4}, {14, 0x81, 1, 0}, {14, 0x80, 1, 0}, {14, 0x08, -1, 7},  {14, 0x7F, -1, 14},
        {28, 0x8A, 1, 7}, {28, 0x02, -1, 0}, {28, 0x1F, -1, 28}, {28, 0x7F, -1, 28}, {126, 0xFF, 1, 124},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.stufen << " steps, " << f.b3);
        Lok_Satz& l = lok(5, f.stufen);
        fahrt(f.b3);
        EXPECT_EQ(l.Fahrtrichtung, f.richtung);
        EXPECT_EQ(l.FahrtrichtungAlt, f.richtung);
        EXPECT_EQ(l.Fahrstufe, f.stufe);
        EXPECT_EQ(leiste.back(), (std::array<int, 3>{5, f.stufe, f.richtung}));
    }
}

TEST_F(LocoState, IssueFramesAndArrowsOnlyOnAChange)
{
    Lok_Satz& l = lok(5, 28);
    // The opposite direction is set first, so that 0x8A (bit 7 set) is a change and calls the
    // arrow hook once; the same frame again finds direction 1 and adds nothing.
    l.Fahrtrichtung = -1;
    empfangen("61 EE 00 05 8A");
    EXPECT_EQ(l.Fahrstufe, 7);
    EXPECT_EQ(pfeile, (std::vector<std::pair<int, int>>{{5, 1}}));
    empfangen("61 EE 00 05 8A");
    EXPECT_EQ(pfeile.size(), 1u);
    // The reference l still shows this record after the second lok(5, ...). Step 7 now comes from
    // 8 - 1 at 14 steps, not from 10 - 3 at 28.
    lok(5, 14).Fahrtrichtung = 1;
    empfangen("61 6C 00 05 08");
    EXPECT_EQ(l.Fahrstufe, 7);
    EXPECT_EQ(l.Fahrtrichtung, -1);
    EXPECT_EQ(pfeile.back(), (std::pair<int, int>{5, -1}));
}

TEST_F(LocoState, SpeedOfTheLocoLastChosenGoesToThePanelWithTheTakenMessage)
{
    auto& g = G();
    lok(5, 28);
    // Being the loco last chosen is enough here: the speed goes to the panel and AktLokNr becomes
    // 5, while the button hook is not called.
    g.LokNr_Gewaehlt = 5;
    empfangen("61 EE 00 05 8A");
    EXPECT_EQ(g.AktGeschw, 7);
    EXPECT_EQ(g.AktLokNr, 5);
    EXPECT_EQ(fahrpult, std::vector<int>({7}));
    EXPECT_TRUE(leiste.empty());
    EXPECT_EQ(frmKVL().slbLokBez.caption(),
              QStringLiteral("*** Lok-Nr. 5 bei anderem Fahrgerät oder bereits angemeldet!***"));
    EXPECT_EQ(frmKVL().slbLokBez.foreColor(), alarm());
}

TEST_F(LocoState, FunctionsAndLight)
{
    Lok_Satz& l = lok(5, 28);
    l.Fkt1_4 = 0;
    l.Fkt5_8 = 0x10;  // on keeps a bit above the four functions, off clears it
    l.Fkt9_12 = 15;
    // 0x26 is 0x20 (on) plus function 6, the second of the group 5 to 8, so bit 1 is set: 0x10 |
    // 0x02 = 0x12.
    empfangen("62 41 00 05 26");
    EXPECT_EQ(l.Fkt5_8, 0x12);
    empfangen("62 61 00 05 06");
    EXPECT_EQ(l.Fkt5_8, 0x00);
    // 35 is 32 + 3, function 3 on, which is bit 2 and so the value 4. A plain 3 switches it off
    // again.
    funktion(35);
    EXPECT_EQ(l.Fkt1_4, 4);
    funktion(3);
    EXPECT_EQ(l.Fkt1_4, 0);
    // Function 12 off clears bit 3 of the full group: 15 - 8 = 7.
    funktion(12);
    EXPECT_EQ(l.Fkt9_12, 7);
    // Function 13 off and on (45 = 32 + 13) leaves all four groups as they are, Fkt13_16 included,
    // but both frames still count as button refreshes below.
    funktion(13);
    funktion(45);
    EXPECT_EQ(std::vector<int>({l.Fkt1_4, l.Fkt5_8, l.Fkt9_12, l.Fkt13_16}), std::vector<int>({0, 0, 7, 0}));
    EXPECT_EQ(fkt, 0);
    // Light on is stored as -1. It comes here as 0x81, and as function 0 in the next two frames:
    // 0x20 is on, 0 is off.
    empfangen("62 E6 00 05 81");
    EXPECT_EQ(l.Licht, -1);
    funktion(0x20);
    EXPECT_EQ(l.Licht, -1);
    funktion(0);
    EXPECT_EQ(l.Licht, 0);
    // Every frame refreshed the loco's button.
    EXPECT_EQ(leiste.size(), 10u);
    // With the function panel shown, it is shown again.
    frmAbl().picSonderf.setVisible(true);
    funktion(33);
    EXPECT_EQ(fkt, 1);
    frmAbl().picSonderf.setVisible(false);
    funktion(33);
    EXPECT_EQ(fkt, 1);
}

TEST_F(LocoState, FunctionOfThePanelLocoShowsTheTakenMessageInItsColour)
{
    lok(5, 28);
    amPult(5);
    frmKVL().slbLokBez.setForeColor(normal());
    funktion(33);
    EXPECT_EQ(G().AktLokNr, 5);
    EXPECT_EQ(fahrpult.size(), 1u);
    EXPECT_EQ(frmKVL().slbLokBez.caption(),
              QStringLiteral("*** Lok-Nr. 5 bei anderem Fahrgerät oder bereits angemeldet!***"));
    // Unlike a speed frame, a function frame writes the message without changing the colour, so
    // the one set before the frame must still be there.
    EXPECT_EQ(frmKVL().slbLokBez.foreColor(), normal());
}

TEST_F(LocoState, UndefinedOrUnknownLocosAreDropped)
{
    auto& g = G();
    Lok_Satz& l = lok(5, 28);
    l.Definiert = 0;
    fahrt(0x8A);
    funktion(33);
    EXPECT_EQ(l.Fahrstufe, 0);
    EXPECT_EQ(l.Fkt1_4, 0);
    // Loco 5 is defined again but now lies above MaxLok, so this half checks the number limit
    // apart from the defined flag.
    g.MaxLok = 4;
    l.Definiert = -1;
    fahrt(0x8A);
    EXPECT_EQ(l.Fahrstufe, 0);
    EXPECT_TRUE(leiste.empty());
}

TEST_F(LocoState, TakenAndReleasedAtAnotherThrottle)
{
    traceEin();
    amPult(5);
    vb::Control& bez = frmKVL().slbLokBez;
    empfangen("64 21 00 05 40");
    EXPECT_EQ(bez.caption(), QStringLiteral("*** Lok-Nr. 5 bei anderem Fahrgerät abgemeldet***"));
    empfangen("64 71 00 05 10");
    EXPECT_EQ(bez.caption(), QStringLiteral("*** Lok-Nr. 5 bei anderem Fahrgerät oder bereits angemeldet!***"));
    // The label is blanked so that any text written for data byte 0x80 would show.
    bez.setCaption(QString());
    empfangen("64 E1 00 05 80");
    EXPECT_EQ(bez.caption(), QString());
    empfangen("64 41 00 05 20");
    // Data byte 0x20 has no handling but a trace line, which names the header in decimal: 0x64 =
    // 100.
    EXPECT_EQ(traceZeilen().last(), QStringLiteral("Befehl: 100 = noch keine Input-Routine!"));
    // Another loco on the panel: nothing shown.
    amPult(7);
    empfangen("64 61 00 05 00");
    EXPECT_EQ(bez.caption(), QString());
    Texte_Englisch();
    amPult(5);
    empfangen("64 21 00 05 40");
    EXPECT_EQ(bez.caption(), QStringLiteral("*** Loco no. 5 at other command control logoff***"));
}

} // namespace
} // namespace kvl::testing
