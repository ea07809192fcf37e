// The loco function panel: keys for the loco's functions, serial and
// parallel presses with their texts and the function jobs they file.

#include "panel_fixture.h"

#include "kvl2001/core/jobs.h"

#include "kvl2001/diagram/editor_data.h"
#include "kvl2001/panel/function_panel.h"
#include "kvl2001/texts/texts.h"
#include "platform/vb_clock.h"

namespace kvl::testing {
namespace {

// Opens the function panel for loco 20, which has five functions, and checks its keys, texts and
// filed jobs. SetUp prepares the loco record, the key pictures and an initialised job table before
// oeffnen clicks the panel open. Presses go through the click handler, and auftraege reads their
// result from the job table: n switches function n on, -n switches it off.
class FunctionPanelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        auto& g = G();
        g.Ablauf_Aktiv = -1;
        LokAuftrag_Init();
        g.Lok_FktBild.redim(16, g.MaxLok);
        Lok_Satz& l = g.Lok_Tab(20);
        l.AnzFkt = 5;
        for (int n = 1; n <= 5; ++n)
            g.Lok_FktBild(n, 20) = 1;
        // Picture 1 gives a key its own numbered image, so F1 shows sevFunktZ[1]. F2 gets 7 and so
        // shows sevFunkt[7], which lets the test tell both sources apart.
        g.Lok_FktBild(2, 20) = 7;
        g.AktLokNr = 20;
    }
    // The function jobs filed for loco 20, in order.
    std::vector<int> auftraege()
    {
        std::vector<int> out;
        const auto& t = G().Lok_Auftrag_Tab;
        // Skips rows that are not pending, other locos, the drive jobs 99 and -99, and rows of
        // kind 0. The order is that of the table rows, not of their due times.
        for (int i = 0; i <= t.ubound(); ++i)
            if (jobRowPending(t(i).Zeit) && t(i).LokNr == 20 && t(i).Auftragsart != -99 && t(i).Auftragsart != 99 && t(i).Auftragsart != 0)
                out.push_back(t(i).Auftragsart);
        return out;
    }
    void oeffnen() { frmKVL_picF1_F16_Click(); }
};

TEST_F(FunctionPanelTest, ShowsOneKeyPerFunctionWithItsPicture)
{
    oeffnen();
    FrmAbl& a = frmAbl();
    EXPECT_TRUE(a.picSonderf.visible());
    EXPECT_EQ(a.txtFAdr.text(), QStringLiteral("20"));
    EXPECT_EQ(P().Fkt_Anzeige, -1);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(a.sevfraAusl[n].visible(), n <= 5) << n;
    EXPECT_EQ(a.sevfraAusl[1].tag(), QStringLiteral("1"));
    EXPECT_EQ(a.picAusl[1].picture(), a.sevFunktZ[1].picture());
    EXPECT_EQ(a.sevfraAusl[2].tag(), QStringLiteral("2"));
    EXPECT_EQ(a.picAusl[2].picture(), a.sevFunkt[7].picture());
    EXPECT_EQ(a.lblUeberschr.caption(), QStringLiteral("Parallele Funktionsauslösung"));
    EXPECT_EQ(a.lblFnr.caption(), QStringLiteral("Lok-Nr.:"));
}

TEST_F(FunctionPanelTest, AddressBeyondMaxLokBeepsAndKeepsTheKeys)
{
    oeffnen();
    FrmAbl& a = frmAbl();
    a.txtFAdr.setText(QStringLiteral("500"));
    EXPECT_EQ(port.beeps(), 1);
    // A refused address leaves the last valid one in force, so the keys still belong to loco 20.
    EXPECT_EQ(P().FktAdr, 20);
    EXPECT_TRUE(a.sevfraAusl[5].visible());
    a.txtFAdr.setText(QStringLiteral("-3"));
    // The count runs on from the first refusal, so 2 means one more beep.
    EXPECT_EQ(port.beeps(), 2);
}

TEST_F(FunctionPanelTest, TypedAddressStaysWhileThePanelIsShown)
{
    G().Lok_Tab(30).AnzFkt = 2;
    oeffnen();
    frmAbl().txtFAdr.setText(QStringLiteral("30"));
    // Switches the throttle to another loco; the typed 30 has to survive this while the panel is
    // visible.
    aktuell(21);
    EXPECT_EQ(frmAbl().txtFAdr.text(), QStringLiteral("30"));
    EXPECT_EQ(P().FktAdr, 30);
    frmAbl_sevWeiter_Click();
    EXPECT_FALSE(frmAbl().picSonderf.visible());
    // Hidden, it follows the throttle again.
    aktuell(22);
    EXPECT_EQ(frmAbl().txtFAdr.text(), QStringLiteral("22"));
}

TEST_F(FunctionPanelTest, ParallelKeyShownOnNeedsTwoPressesToSwitchOff)
{
    G().Lok_Tab(20).Fkt1_4 = 8; // F4 on
    oeffnen();
    FrmAbl& a = frmAbl();
    EXPECT_EQ(a.sevfraAusl[4].backColor(), 0x00FFFFu);
    EXPECT_EQ(a.picAusl[4].picture(), a.sevFunktZ[54].picture());
    // F4 is shown as on from the loco's record, yet the first press files 4, switching it on once
    // more; the second files -4 and resets colour and picture.
    frmAbl_picAusl_Click(4);
    EXPECT_EQ(a.lblAusl.caption(), QStringLiteral("F4=EIN  AUSGELÖST !"));
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Funktionsadresse: 20 , F1 ... F5 ausgelöst."));
    frmAbl_picAusl_Click(4);
    EXPECT_EQ(a.lblAusl.caption(), QStringLiteral("F4=AUS  AUSGELÖST !"));
    EXPECT_EQ(a.sevfraAusl[4].backColor(), 0xD8E9ECu);
    EXPECT_EQ(a.picAusl[4].picture(), a.sevFunktZ[4].picture());
    EXPECT_EQ(P().Fkt_Befehl, -4);
    EXPECT_EQ(auftraege(), (std::vector<int>{4, -4}));
}

TEST_F(FunctionPanelTest, SerialPressTriggersAndRestoresTheKey)
{
    Texte_Englisch();
    // Selects serial triggering, under which the key gets its normal picture back after a press.
    G().Lok_Tab(20).SeriellFkt = -1;
    vb::ScopedManualClock uhr;
    oeffnen();
    FrmAbl& a = frmAbl();
    EXPECT_EQ(a.lblUeberschr.caption(), QStringLiteral("Serial function triggering"));
    frmAbl_picAusl_Click(3);
    EXPECT_EQ(frmKVL().slbAblaufMeldung.caption(), QStringLiteral("Function address: 20 ,  F3  triggered."));
    EXPECT_EQ(a.lblAusl.caption(), QString());
    EXPECT_EQ(a.picAusl[3].picture(), a.sevFunktZ[3].picture());
    frmAbl_picAusl_Click(3);
    // Serial decoders take F3 as three pulses of the first function key.
    EXPECT_EQ(auftraege(), (std::vector<int>{1, -1, 1, -1, 1, -1}));
}

} // namespace
} // namespace kvl::testing
